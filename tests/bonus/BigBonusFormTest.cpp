// The collect bonus wheel: segment prizes in single precision from the store's coins per dollar, labels on
// the wheel, a spin decided and stored before it turns, paid once on Collect or at the next start.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../profile/ProfileFixture.h"
#include "bonus/ABigBonus.h"
#include "bonus/AllBigBonus.h"
#include "bonus/BigBonusForm.h"
#include "economy/StoreValues.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "offers/RewardTime.h"
#include "offers/UITimeCollect.h"
#include "scenes/TimeCollectScene.h"
#include "services/MyExtension.h"

// Follows the bonus wheel from its prize arithmetic to the coins in the profile. The first two
// tests call the prize and label functions directly; the others build the scene with scripted
// random numbers. There, Open() comes first, OpenWheel() goes through the collect button, Stops()
// queues the winning segments, and running the engine turns the wheels. The stored collect count,
// the next wait and the profile's list of dues carry a decided prize from the spin to its payment,
// so the tests check them after each step.
TEST(AllBigBonusPrizes, AHundredThousandCoinsADollarAndRAHalf) {
    const auto factors = AllBigBonus::Factors(0.5f);
    const struct {
        int segment;
        int64_t prize;
    } cases[] = {{0, 50000},  {1, 50000},  {2, 55000},  {4, 500000}, {5, 500000}, {8, 64900},
                 {9, 64900},  {12, 80000}, {18, 86000}, {19, 350000}};
    for (const auto& c : cases)
        EXPECT_EQ(AllBigBonus::SegmentPrize(factors[c.segment], 100000), c.prize) << "segment " << c.segment;
    // Whole hundreds, even where the product has a remainder.
    EXPECT_EQ(AllBigBonus::SegmentPrize(0.1f, 3333), 300);
}

TEST(AllBigBonusPrizes, PrizesUnderFiveHundredReadAsX) {
    // The switch lies exactly at 500: 499 still reads "X499" and 500 reads plain. 2200 is written
    // out, while 64900 is cut to "64K", not rounded up to 65K.
    const struct {
        int64_t prize;
        const char* label;
    } cases[] = {{400, "X400"}, {2, "X2"}, {499, "X499"}, {500, "500"}, {2200, "2200"}, {64900, "64K"}, {500000, "500K"}};
    for (const auto& c : cases) EXPECT_EQ(ABigBonus::LabelOf(c.prize), c.label) << c.prize;
}

class BigBonusFormTest : public ProfileTest {
protected:
    // The lobby's collect and wheel, the wheel's draw r scripted; the collect stands at the wheel's step.
    void Open(float r = 0.5f) {
        PlayerPrefs::SetInt(UITimeCollect::kCollectCountKey, 4);
        // A moment one second in the past means the wait is over, so the collect is ready as soon
        // as the scene runs.
        PlayerPrefs::SetInt(UITimeCollect::kNextSecondsKey, RewardTime::SecondsNow() - 1);
        // Queued before the scene is built, because the wheels are filled with their prizes during
        // Open() and take their draw then.
        Random::Script().PushFloat(r);
        canvas = GameObject::Create("Canvas");
        // The tree is put together while inactive and switched on once it is complete. The frame
        // run afterwards lets the scene start before its instances are read.
        canvas->SetActive(false);
        canvas->size = kCanvasSize;
        BuildTimeCollect(canvas);
        canvas->SetActive(true);
        engine().RunFrames(1);
        collect = UITimeCollect::instance;
        form = BigBonusForm::instance;
        ASSERT_TRUE(collect && form && form->wheels.size() == 2);
        // The order of the wheels matters: the coin wheel comes first and the multiplier wheel
        // second.
        coins = form->wheels[0];
        bet = form->wheels[1];
    }
    void OpenWheel() {
        // Clicking the button is meaningful only when the wait is over, so readiness is asserted
        // first.
        ASSERT_TRUE(collect->Ready());
        collect->btnCollect->Click();
        ASSERT_TRUE(form->IsOpen());
    }
    // The segments the spin stops on.
    ScriptedRandom& Stops(int coinSegment, int betSegment) {
        ScriptedRandom& script = Random::Script();
        // The coin wheel's segment is drawn before the multiplier's. The script is returned so
        // that a test can queue more numbers and count what is left.
        script.PushInt(coinSegment);
        script.PushInt(betSegment);
        return script;
    }
    // These stay null until Open() has run. coins and bet point at the form's own wheels, so
    // changes made through them are seen by the form.
    GameObject* canvas = nullptr;
    UITimeCollect* collect = nullptr;
    BigBonusForm* form = nullptr;
    AllBigBonus* coins = nullptr;
    AllBigBonus* bet = nullptr;
};

TEST_F(BigBonusFormTest, TheWheelsAreFilledAndLabelledWhenTheSceneIsMade) {
    // The level must be set before Open(), since the coins per dollar are fixed when the wheels
    // are filled.
    Data()->SetPlayerLevel(50);
    Open(0.5f);
    const int64_t dollar = StoreValues::GetOneDollarCoins(50);
    EXPECT_EQ(AllBigBonus::oneDollarCoins, dollar);
    // The same r as the one scripted in Open(), so these factors are the ones the wheel used.
    const auto factors = AllBigBonus::Factors(0.5f);
    ASSERT_EQ(coins->allBigBonusList.size(), 20u);
    ASSERT_EQ(bet->allBigBonusList.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        const ABigBonus* s = coins->allBigBonusList[i];
        EXPECT_EQ(s->bonusID, i);
        EXPECT_EQ(coins->allBigBonus.at(i), s);
        EXPECT_EQ(s->bonusValue, AllBigBonus::SegmentPrize(factors[i], dollar)) << i;
        EXPECT_EQ(s->bonusTxt->text, ABigBonus::LabelOf(s->bonusValue));
        // The centre of its arc, on the wheel's circle, turned outward.
        EXPECT_EQ(s->bonusAngel, i * 18 + 9);
        const float rad = float(s->bonusAngel) * 3.14159265f / 180;
        EXPECT_NEAR(s->gameObject->localPosition.x, std::cos(rad) * coins->radius, 0.01f);
        EXPECT_NEAR(s->gameObject->localPosition.y, std::sin(rad) * coins->radius, 0.01f);
        EXPECT_EQ(s->gameObject->localEulerAngles.z, float(s->bonusAngel));
        // The multiplier wheel's segments are small multipliers, read "X2".
        const ABigBonus* m = bet->allBigBonusList[i];
        EXPECT_EQ(m->bonusValue, AllBigBonus::kBetMultipliers[i]);
        EXPECT_EQ(m->bonusTxt->text, "X" + std::to_string(m->bonusValue));
    }
    EXPECT_FALSE(form->panel->activeSelf());
    EXPECT_FALSE(form->IsCanCollect());
}

TEST_F(BigBonusFormTest, SpinStoresThePrizeAndTheNextWaitAtOnceAndCollectPaysItOnce) {
    Open(0.5f);
    OpenWheel();
    EXPECT_TRUE(PlayerPrefs::GetInt("collectCount") == 4);  // opening the wheel uses nothing up
    EXPECT_EQ(form->BigBonusBetValue(), 1);
    EXPECT_EQ(form->TotalCollectValue(), 0);
    const int64_t wallet = Data()->TotalCoins();
    ScriptedRandom& script = Stops(8, 9);
    // A third number is left in the script as a detector: if a second press drew again, it would
    // be gone and the count below would not be 1.
    script.PushInt(3);  // what a second decision would take
    form->spinButton->Click();
    const int64_t prize = coins->allBigBonusList[8]->bonusValue;
    // Segment 9 of the multiplier wheel carries a 5.
    const int64_t total = 5 * prize;
    // Decided and stored before anything turns: the due, the step back to 0 and the next wait.
    EXPECT_TRUE(form->IsSpun());
    EXPECT_EQ(form->DecidedTotal(), total);
    EXPECT_EQ(Data()->DueCount(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("collectCount"), 0);
    // 10799 seconds are 2 hours, 59 minutes and 59 seconds, the wait shown by the collect's label
    // at the end of this test.
    EXPECT_EQ(PlayerPrefs::GetInt("nextSeconds"), RewardTime::SecondsNow() + 10799);
    EXPECT_EQ(collect->collectCount, 0);
    EXPECT_FALSE(form->closeButton->gameObject->activeSelf());
    EXPECT_FALSE(form->spinButton->interactable);
    // A second press does nothing more.
    form->spinButton->Click();
    // The button is no longer interactable, so the method is also called directly to show that the
    // spin itself refuses a second decision.
    form->SpinBonus();
    EXPECT_EQ(Data()->DueCount(), 1);
    EXPECT_EQ(script.Remaining(), 1u);
    EXPECT_FALSE(form->IsCanCollect());

    engine().RunFor(coins->spinTime + 0.2f);
    // Each winner stopped under its pointer at the top.
    for (AllBigBonus* wheel : form->wheels) {
        // fmod keeps the sign of its argument, so twenty full turns are added to keep it positive.
        // Segment 8 is centred at 153 degrees; with the wheel at -3663 the sum is 3690, which
        // leaves 90, the top.
        const float top = std::fmod(wheel->bonusRound->localEulerAngles.z + float(wheel->winBigBonus->bonusAngel) + 7200, 360.0f);
        EXPECT_NEAR(top, 90.0f, 0.01f);
    }
    EXPECT_EQ(form->BigBonusCollectValue(), prize);
    EXPECT_EQ(form->BigBonusBetValue(), 5);
    EXPECT_EQ(form->TotalCollectValue(), total);
    EXPECT_EQ(form->totalWinText->text, MyExtension::ToStringN0(total));
    EXPECT_EQ(form->bigBonusBetText->text, "5");
    ASSERT_TRUE(form->IsCanCollect());
    EXPECT_TRUE(form->collectButton->gameObject->activeSelf());

    form->collectButton->Click();
    // Called once more after the click: the due is already settled, so the wallet must grow by the
    // total once.
    form->CollectBonus();
    EXPECT_EQ(Data()->TotalCoins(), wallet + total);
    EXPECT_EQ(Data()->DueCount(), 0);
    // Gives the form time to close, after which the wallet is read again to show that closing pays
    // nothing further.
    engine().RunFor(0.6f);
    EXPECT_FALSE(form->IsOpen());
    EXPECT_FALSE(form->panel->activeSelf());
    EXPECT_EQ(Data()->TotalCoins(), wallet + total);
    EXPECT_FALSE(collect->Ready());
    EXPECT_EQ(collect->txtTimeShow->text, "$33 in  02:59:59");
}

TEST_F(BigBonusFormTest, WithOnlyTheCoinWheelTheTotalIsItsPrize) {
    Open(0.3f);
    form->wheels = {coins};
    bet->gameObject->SetActive(false);
    OpenWheel();
    // One number is enough, because the spin draws for the wheels in the list and only the coin
    // wheel is left there.
    Random::Script().PushInt(4);
    form->SpinBonus();
    engine().RunFor(coins->spinTime + 0.2f);
    // Without a multiplier wheel the bet value stays at 1, which leaves the prize unchanged in the
    // total.
    EXPECT_EQ(form->BigBonusBetValue(), 1);
    EXPECT_EQ(form->BigBonusBonusValue(), 0);
    EXPECT_EQ(form->TotalCollectValue(), coins->allBigBonusList[4]->bonusValue);
}

TEST_F(BigBonusFormTest, ClosingBeforeTheSpinKeepsTheWheelsCollect) {
    Open();
    OpenWheel();
    form->closeButton->Click();
    EXPECT_FALSE(form->IsOpen());
    EXPECT_EQ(PlayerPrefs::GetInt("collectCount"), 4);
    EXPECT_EQ(Data()->DueCount(), 0);
    EXPECT_TRUE(collect->Ready());
    EXPECT_TRUE(collect->btnCollect->gameObject->activeSelf());
    // Offered again, and spun this time.
    OpenWheel();
    Stops(0, 0);
    form->SpinBonus();
    EXPECT_EQ(PlayerPrefs::GetInt("collectCount"), 0);
    // Segment 0 of the multiplier wheel carries a 1, so the total equals the coin prize.
    EXPECT_EQ(form->DecidedTotal(), coins->allBigBonusList[0]->bonusValue);
}

TEST_F(BigBonusFormTest, AProfileThatRefusesTheSpinLeavesItToCome) {
    Open();
    OpenWheel();
    Stops(1, 1);
    // Set after the wheel is open, so that the one failing write falls on the spin.
    PlayerPrefs::Store().FailNextWrites(1);
    form->SpinBonus();
    EXPECT_FALSE(form->IsSpun());
    EXPECT_EQ(Data()->DueCount(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("collectCount"), 4);
    EXPECT_TRUE(form->spinButton->interactable);
    // The same two segments are queued again, so the second spin has its numbers whether or not
    // the refused one used up the first pair.
    Stops(1, 1);
    form->SpinBonus();
    EXPECT_TRUE(form->IsSpun());
}

// The run ends between Spin and Collect: the next start pays the prize, once, and the cycle goes on.
TEST_F(BigBonusFormTest, APrizeSpunButNotCollectedIsPaidAtTheNextStart) {
    Open(0.7f);
    OpenWheel();
    const int64_t wallet = Data()->TotalCoins();
    Stops(19, 9);
    form->SpinBonus();
    // Read now, because the form must not be asked once the run has ended.
    const int64_t total = form->DecidedTotal();
    EXPECT_EQ(total, 5 * coins->allBigBonusList[19]->bonusValue);
    // Killed: nothing of the scene runs again.
    Object::DestroyImmediate(manager);
    // A new manager starts from what was stored. The due written by the spin is all that links it
    // to the prize, since Collect was not pressed.
    manager = GameManager::Create();
    EXPECT_EQ(Data()->TotalCoins(), wallet + total);
    EXPECT_EQ(Data()->DueCount(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("collectCount"), 0);
    // A second restart shows that the payment also removed the due from the store; otherwise the
    // prize would be paid again here.
    Object::DestroyImmediate(manager);
    manager = GameManager::Create();
    EXPECT_EQ(Data()->TotalCoins(), wallet + total);
}
