/*
 * Opens the panel that shows a bonus total, closes it with OK or by a direct call, and counts what
 * each close sets off. The fixture wires the panel by hand and puts counters behind its two static
 * hooks, for the rate form and the advert. A scripted random draw settles whether a total offers
 * the rate form. With an AnimTool in the scene the plane grows and shrinks over time; without one
 * it shows and hides at once.
 */
#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "engine/Button.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "reels/BonusGameWinNum.h"
#include "services/AnimTool.h"

namespace {

class BonusGameWinNumTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        AddClips({"Sound/Clip/animCoin", "Sound/Clip/bonusBigwin"});
        GameObject* holder = GameObject::Create("BonusGameWinNum");
        // The holder stays inactive until the fields below are set, so what runs on activation
        // finds a fully wired panel.
        holder->SetActive(false);
        panel = holder->AddComponent<BonusGameWinNum>();
        panel->Mask = GameObject::Create("Mask", holder);
        panel->Mask->SetActive(false);
        panel->BonusGameWinNumPlane = GameObject::Create("Plane", holder);
        panel->BonusGameWinNumPlane->SetActive(false);
        panel->BonusGameWinNumText = GameObject::Create("Total", panel->BonusGameWinNumPlane)->AddComponent<Text>();
        GameObject* ok = GameObject::Create("OK", panel->BonusGameWinNumPlane);
        panel->OK = ok->AddComponent<Button>();
        holder->SetActive(true);
        engine().RunFrames(1);
        // The hooks are static and capture this fixture, so TearDown has to clear them; left in
        // place, they would point at a destroyed test.
        BonusGameWinNum::OpenLocalRateForm = [this] { ++rateForms; };
        BonusGameWinNum::ShowInterstitial = [this] { ++adverts; };
    }
    void TearDown() override {
        BonusGameWinNum::OpenLocalRateForm = nullptr;
        BonusGameWinNum::ShowInterstitial = nullptr;
        PresentationTest::TearDown();
    }
    void WithToolkit() { GameObject::Create("AnimTool")->AddComponent<AnimTool>(); }

    BonusGameWinNum* panel = nullptr;
    int rateForms = 0;
    int adverts = 0;
};

TEST_F(BonusGameWinNumTest, ShowsTheTotalUntilOkRunsTheCallbackOnce) {
    WithToolkit();
    Random::Script().PushInt(10);
    int closed = 0;
    panel->ShowBonusGameWinNum(1234567, [&] { ++closed; });
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(panel->Mask->activeSelf());
    EXPECT_TRUE(panel->BonusGameWinNumPlane->activeSelf());
    EXPECT_EQ(panel->BonusGameWinNumPlane->localScale, Vector3(0.8f, 0.8f, 0.8f));
    EXPECT_EQ(panel->BonusGameWinNumText->text, "1,234,567");
    EXPECT_TRUE(panel->OK->interactable);
    EXPECT_EQ(Plays("Sound/Clip/animCoin"), 1);
    EXPECT_EQ(Plays("Sound/Clip/bonusBigwin"), 1);
    engine().RunFor(0.5f);
    EXPECT_EQ(panel->BonusGameWinNumPlane->localScale, Vector3(1, 1, 1));

    // The panel is modal: nothing closes it but OK.
    engine().RunFor(10);
    EXPECT_TRUE(panel->BonusGameWinNumPlane->activeSelf());
    EXPECT_EQ(closed, 0);

    panel->OK->Click();
    // The callback and the advert come with the click itself, not after the shrink. OK is already
    // disabled by then, while the mask stays up until the plane is gone.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(adverts, 1);
    EXPECT_FALSE(panel->OK->interactable);
    EXPECT_TRUE(panel->Mask->activeSelf());
    engine().RunFrames(18);  // the panel shrinks for 0.3 s, then goes with its backdrop
    EXPECT_FALSE(panel->BonusGameWinNumPlane->activeSelf());
    EXPECT_FALSE(panel->Mask->activeSelf());
    // The shrink must not leave its end scale on the plane, as the next total would start from it.
    EXPECT_EQ(panel->BonusGameWinNumPlane->localScale, Vector3(1, 1, 1));

    // Closing a closed panel does nothing: neither a second click nor a direct close runs the
    // callback or the advert again.
    panel->OK->Click();
    panel->CloseBonusGameWinNum();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(adverts, 1);
}

TEST_F(BonusGameWinNumTest, FortyNineInAHundredTotalsOfferTheRateForm) {
    // The draws 51 to 99 are 49 of the 100 values, so 50 and 51 lie on either side of the limit
    // and two of these four offer the form.
    for (int draw : {0, 50, 51, 99}) {
        Random::Script().PushInt(draw);
        panel->ShowBonusGameWinNum(100, nullptr);
        panel->CloseBonusGameWinNum();
    }
    EXPECT_EQ(rateForms, 2);
}

// The callback shows a new total while the first one is still closing. That close must neither
// hide the plane afterwards nor disable OK or drop the new callback.
TEST_F(BonusGameWinNumTest, ACallbackThatOpensTheNextTotalKeepsThePanelOpen) {
    WithToolkit();
    int freeSpinTotalClosed = 0;
    panel->ShowBonusGameWinNum(500, [&] {
        // The bonus game is over; the machine shows the free-spin total at once.
        panel->ShowBonusGameWinNum(9000, [&] { ++freeSpinTotalClosed; });
    });
    engine().RunFor(1);
    panel->OK->Click();
    // One second is well past the 0.3 s shrink, so a hide left over from the first close would
    // have struck by now.
    engine().RunFor(1);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(panel->BonusGameWinNumPlane->activeSelf());
    EXPECT_TRUE(panel->Mask->activeSelf());
    EXPECT_TRUE(panel->OK->interactable);
    EXPECT_EQ(panel->BonusGameWinNumText->text, "9,000");
    panel->OK->Click();
    EXPECT_EQ(freeSpinTotalClosed, 1);
    engine().RunFor(1);
    EXPECT_FALSE(panel->BonusGameWinNumPlane->activeSelf());
}

TEST_F(BonusGameWinNumTest, WithoutTheToolkitThePanelSimplyShowsAndHides) {
    int closed = 0;
    panel->ShowBonusGameWinNum(42, [&] { ++closed; });
    EXPECT_TRUE(panel->BonusGameWinNumPlane->activeSelf());
    EXPECT_EQ(panel->BonusGameWinNumPlane->localScale, Vector3(1, 1, 1));
    panel->OK->Click();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(panel->BonusGameWinNumPlane->activeSelf());
    EXPECT_FALSE(panel->Mask->activeSelf());
}

}  // namespace
