// The spin button in a whole machine scene: a tap spins once, a hold of half a second (to the frame)
// switches auto spin on at the release, the next press switches it off, and SetAutoSpin.
#include <gtest/gtest.h>

#include "HudFixture.h"

class SpinButtonTest : public HudTest {
protected:
    SpinButtonScript* Spin() { return SpinButtonScript::instance; }
    Vector2 Where() { return Input::CenterOf(Spin()->gameObject); }
    bool Looks(const SpritePtr& look) { return Spin()->ThisImage->sprite == look; }
};

TEST_F(SpinButtonTest, ATapSpinsOnceAndNeverEntersAutoSpin) {
    ASSERT_TRUE(OpenMachine("New3atkTheSnowMan"));
    ASSERT_NE(Spin(), nullptr);
    const int64_t coins = Data()->TotalCoins();
    MC()->forcedResult = NoWinGrid();
    Input::QueueTap(Where());
    engine().RunFrames(2);
    EXPECT_TRUE(Looks(Spin()->OnButtonNomal));
    ASSERT_TRUE(RunUntil([this] { return MC()->StateOfSpin() == SpinStates::OnSpin; }, 1));
    ASSERT_TRUE(RunUntilIdle());
    engine().RunFor(2.0f);
    EXPECT_EQ(MC()->totalSpinCount, 1);
    EXPECT_FALSE(MC()->IsAutoSpin);
    EXPECT_FALSE(Spin()->IsHold);
    EXPECT_EQ(Data()->TotalCoins(), coins - MC()->BetCoinsNow);
}

TEST_F(SpinButtonTest, HoldingHalfASecondSwitchesAutoSpinOnAndTheNextPressOff) {
    NoChanceRewards();
    ASSERT_TRUE(OpenMachine("New3atkTheSnowMan"));
    Input::QueuePointerDown(Where());
    engine().RunFrames(1);
    EXPECT_TRUE(Looks(Spin()->OnButtonDown));
    engine().RunFrames(29);
    EXPECT_FALSE(Spin()->IsHold);
    engine().RunFrames(1);  // 0.5 s after the press
    EXPECT_TRUE(Spin()->IsHold);
    EXPECT_TRUE(Looks(Spin()->OnButtonHold));
    EXPECT_EQ(MC()->totalSpinCount, 0);  // nothing spins before the release

    Input::QueuePointerUp(Where());
    engine().RunFrames(1);
    EXPECT_TRUE(MC()->IsAutoSpin);
    EXPECT_TRUE(Looks(Spin()->OnButtonAuto));
    // Spin after spin on its own.
    ASSERT_TRUE(RunUntil([this] { return MC()->totalSpinCount >= 3; }, 60));

    Input::QueuePointerDown(Where());
    engine().RunFrames(1);
    EXPECT_FALSE(MC()->IsAutoSpin);
    EXPECT_FALSE(Spin()->IsHold);
    Input::QueuePointerUp(Where());
    engine().RunFrames(1);
    EXPECT_TRUE(Looks(Spin()->OnButtonNomal));
    ASSERT_TRUE(RunUntilIdle());
    const int spins = MC()->totalSpinCount;
    engine().RunFor(3.0f);
    EXPECT_EQ(MC()->totalSpinCount, spins);
}

TEST_F(SpinButtonTest, SetAutoSpinStartsASpinAndSwitchesTheLook) {
    ASSERT_TRUE(OpenMachine("New3atkTheSnowMan"));
    Spin()->SetAutoSpin(true);
    EXPECT_TRUE(MC()->IsAutoSpin);
    EXPECT_TRUE(Looks(Spin()->OnButtonAuto));
    engine().RunFrames(2);
    EXPECT_EQ(MC()->totalSpinCount, 1);
    Spin()->SetAutoSpin(false);
    EXPECT_FALSE(MC()->IsAutoSpin);
    // The spin it started still runs: the button offers to stop it.
    EXPECT_TRUE(Looks(Spin()->OnButtonStop));
}

// While the reels turn and a press would do nothing (they are landing, or a machine drops its rows one by
// one), SPIN is dimmed; it is itself again once the machine rests.
TEST_F(SpinButtonTest, TheButtonIsDimmedWhileTheReelsTurnAndCannotBeStopped) {
    for (const char* machine : {"New3atkTheSnowMan", "New2FishmanTheTinSoldier"}) {
        SCOPED_TRACE(machine);
        ASSERT_TRUE(OpenMachine(machine));
        MC()->forcedResult = NoWinGrid();
        Input::QueueTap(Where());
        ASSERT_TRUE(RunUntil([this] { return MC()->StateOfSpin() == SpinStates::OnSpin; }, 1));
        engine().RunFrames(1);
        const bool rowByRow = std::string(machine) == "New2FishmanTheTinSoldier";
        EXPECT_EQ(Spin()->Waiting(), rowByRow);
        EXPECT_EQ(Looks(Spin()->OnButtonStop), !rowByRow);
        if (!rowByRow) {
            ASSERT_TRUE(RunUntil([this] { return MC()->StateOfSpin() == SpinStates::OnStop; }, 5));
            engine().RunFrames(1);
            EXPECT_TRUE(Spin()->Waiting());
        }
        EXPECT_EQ(Spin()->ThisImage->color, SpinButtonScript::kWaitingTint);
        ASSERT_TRUE(RunUntilIdle());
        engine().RunFrames(1);
        EXPECT_FALSE(Spin()->Waiting());
        EXPECT_EQ(Spin()->ThisImage->color, Color::white());
    }
}
