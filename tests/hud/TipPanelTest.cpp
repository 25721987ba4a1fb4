// The message panels on a copy of the shared interface: defaults for empty texts, the win announcement's
// count and collect button, the pending confirm action, the banner, the accolades, the leave warning and
// the daily free-spin offer.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/Camera.h"

// Shows one message panel after another, steps the engine past its animation and compares texts,
// active flags, scales and positions with what a player should see. The interface tests build
// their panels through Open and call the Show methods directly, so no machine runs. The daily
// offer is the exception: it needs a spin, so that test opens a machine scene and takes the panels
// from there. Waits are chosen a little longer than the animation they cover.
class TipPanelTest : public HudTest {
protected:
    // Builds the interface first and looks the panels up last, with one frame between for the new
    // objects to take their first update.
    TipPanel* Open() {
        MakeUI();
        engine().RunFrames(1);
        return Tips();
    }
};

TEST_F(TipPanelTest, EmptyTextsShowThePanelsOwnDefaults) {
    TipPanel* tips = Open();
    tips->ShowTipPanelWithString("");
    EXPECT_EQ(tips->txtNormalTip->text, "TIP PANEL");
    EXPECT_TRUE(tips->tipPanel->activeSelf());
    EXPECT_TRUE(tips->objMask->activeSelf());
    tips->ShowMiniTipPanelWithString("");
    EXPECT_EQ(tips->txtMiniTip->text, "MINI TIP");
    tips->ShowWinPanelWithString(true, 10, "");
    EXPECT_EQ(tips->txtWinTip->text, "YOU WIN");
    tips->ShowTipPanelWithString("Please check it later");
    EXPECT_EQ(tips->txtNormalTip->text, "Please check it later");
    // The small message goes by itself after 3 s.
    engine().RunFor(3.05f);
    EXPECT_FALSE(tips->miniTipPanel->activeSelf());
}

TEST_F(TipPanelTest, TheOkButtonClosesThePlainMessageAndItsMask) {
    TipPanel* tips = Open();
    tips->ShowTipPanelWithString("Restored Success");
    engine().RunFor(0.6f);
    Tap(tips->tipPanel->FindDeep(TipPanel::kCloseButtonName)->GetComponent<Button>());
    // The mask is already gone when the tap has been handled, while the panel gets another 0.4 s
    // to finish closing.
    EXPECT_FALSE(tips->objMask->activeSelf());
    engine().RunFor(0.4f);
    EXPECT_FALSE(tips->tipPanel->activeSelf());
}

TEST_F(TipPanelTest, AWinOfNothingCountsZeroThroughAllItsStepsThenOffersTheCollectButton) {
    TipPanel* tips = Open();
    // Zero is the edge case: the start already equals the target, so a count that stopped on
    // reaching its amount would show the button too early.
    tips->ShowWinPanelWithString(true, 0, "");
    GameObject* collect = tips->btnWinCollect->gameObject;
    EXPECT_FALSE(collect->activeSelf());
    EXPECT_EQ(tips->txtWinCoins->text, "0");
    // The title grows for 0.5 s and settles in 0.3 s; the count then takes 25 steps of 0.05 s.
    int shownAt = -1;
    // Single frames make shownAt exact. If the button stays hidden for 180 frames, shownAt remains
    // -1 and fails the lower bound below.
    for (int frame = 1; frame <= 180 && shownAt < 0; ++frame) {
        engine().RunFrames(1);
        EXPECT_EQ(tips->txtWinCoins->text, "0");
        if (collect->activeSelf()) shownAt = frame;
    }
    // At 60 frames a second 0.8 s is 48 frames and 1.25 s is 75, so frames 123 to 126 pass; the
    // three spare frames allow for steps that end between two frames.
    EXPECT_GE(shownAt, 48 + 75);  // 0.8 s + 1.25 s
    EXPECT_LE(shownAt, 48 + 75 + 3);
    // Active does not yet mean visible: the button starts at scale zero and has 0.65 s to reach
    // full size before the tap.
    EXPECT_EQ(collect->localScale, Vector3::zero());
    engine().RunFor(0.65f);
    EXPECT_EQ(collect->localScale, Vector3::one());
    Tap(tips->btnWinCollect);
    EXPECT_FALSE(tips->objMask->activeSelf());
}

TEST_F(TipPanelTest, AWinCountsUpToItsAmount) {
    TipPanel* tips = Open();
    tips->ShowWinPanelWithString(true, 123456789, "BIG WIN");
    EXPECT_EQ(tips->txtWinTip->text, "BIG WIN");
    // Title and count need 0.8 + 1.25 = 2.05 s, so at 2.2 s the text must show the exact amount,
    // with no rounding left over from the steps.
    engine().RunFor(2.2f);
    EXPECT_EQ(tips->txtWinCoins->text, "123,456,789");
    EXPECT_TRUE(tips->btnWinCollect->gameObject->activeSelf());
}

TEST_F(TipPanelTest, TheConfirmMessageRunsItsLatestActionOnce) {
    TipPanel* tips = Open();
    int first = 0, second = 0;
    tips->ShowFunTipPanelWithString("Go on?", [&first] { ++first; });
    tips->ShowFunTipPanelWithString("Really go on?", [&second] { ++second; });
    EXPECT_EQ(tips->txtFunTip->text, "Really go on?");
    engine().RunFor(0.6f);
    // No frame runs between the two clicks, so the action must be used up by the first click and
    // not by the panel's closing. The replaced action stays at zero runs.
    tips->btnFunOK->Click();
    tips->btnFunOK->Click();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    engine().RunFor(0.4f);
    EXPECT_FALSE(tips->funTipPanel->activeSelf());
}

TEST_F(TipPanelTest, TheBannerSlidesInAndOutAndKeepsQuietWhenTold) {
    TipPanel* tips = Open();
    GameObject* banner = tips->tipParentRect;
    tips->ShowBannerTip("Developer speed x2", 1.0f);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(tips->txtTip->text, "Developer speed x2");
    engine().RunFor(0.55f);
    EXPECT_EQ(banner->anchoredPosition(), Vector2(0, 0));
    engine().RunFor(1.55f);
    EXPECT_EQ(banner->anchoredPosition(), Vector2(0, 200));
    EXPECT_FALSE(banner->activeSelf());
    // The banner is already inactive here, so the flag must make the next call return without
    // switching it on.
    tips->isCanShowTip = false;
    tips->ShowBannerTip("ignored", 1.0f);
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(TipPanelTest, AnAccoladeBeyondTheLastPopsTheLastOne) {
    TipPanel* tips = Open();
    ASSERT_EQ(tips->accessTrans.size(), 3u);
    for (GameObject* a : tips->accessTrans) EXPECT_EQ(a->localScale, Vector3::zero());
    // With three accolades the largest index is 2, so 7 is brought down to 2; further below, -3 is
    // brought up to 0.
    tips->ShowAccess(0.5f, 7);
    EXPECT_EQ(tips->randAccess, tips->accessTrans.back());
    engine().RunFor(0.52f);
    EXPECT_EQ(tips->randAccess->localScale, Vector3::one() * 0.8f);
    engine().RunFor(0.45f);
    EXPECT_EQ(tips->randAccess->localScale, Vector3::one());
    engine().RunFor(1.0f);
    EXPECT_FLOAT_EQ(tips->randAccess->GetComponent<Image>()->color.a, 0.0f);
    tips->ShowAccess(0, -3);
    EXPECT_EQ(tips->randAccess, tips->accessTrans.front());
}

TEST_F(TipPanelTest, TheLeaveWarningShowsTheMetersSpins) {
    TipPanel* tips = Open();
    SpinSlider* meter = MakeSpinSlider();
    engine().RunFrames(1);
    // The count is written straight into the meter, so the warning has to read it at the moment it
    // is shown.
    meter->spinCount = 7;
    tips->ShowExitSliderTipPanel(true);
    EXPECT_EQ(tips->txtSliderRate->text, "7/30");
    EXPECT_TRUE(tips->objExitSliderTipPanel->activeSelf());
}

TEST_F(TipPanelTest, PressingTheDailyFreeSpinButtonTwiceStartsOneSpin) {
    Data()->SetPlayerLevel(12);
    // Level and spin count are set before the machine opens, because the offer is expected to be
    // up as soon as the scene is.
    Data()->dailyFreespinCount = 20;
    ASSERT_TRUE(OpenMachine("New3atkTheSnowMan"));
    TipPanel* tips = Tips();
    ASSERT_TRUE(tips->objDailyFreespinPanel->activeSelf());
    EXPECT_EQ(tips->txtDailyFreespinCount->text, "FreespinCount: 20");
    EXPECT_EQ(tips->txtDailyFreespinBet->text, "FreespinBet: 100");
    engine().RunFor(0.6f);
    // Three starts arrive in the same frame, two by click and one by direct call. One spin may be
    // taken: 20 becomes 19 in both the machine's counter and the profile's.
    tips->btnDailyFreespin->Click();
    tips->btnDailyFreespin->Click();
    tips->OnBtnStartDailyFreespin();
    EXPECT_FALSE(tips->btnDailyFreespin->interactable);
    ASSERT_TRUE(RunUntil([this] { return MC()->StateOfSpin() == SpinStates::OnSpin; }, 2));
    EXPECT_EQ(MC()->FreeSpinTime, 19);
    EXPECT_EQ(Data()->dailyFreespinCount, 19);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::main()->HasEffect(Camera::EffectKind::RadialBlur));
}
