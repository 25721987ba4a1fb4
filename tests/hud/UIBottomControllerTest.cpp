// The bottom bar in a whole machine scene: the bet caption at the maximum, the daily bet, the win and
// free-spin texts, the buttons held off through a spin, the line count restored from the profile, and the
// level-up planes with their rewards (paid once, never lost).
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/PlayerPrefs.h"

class UIBottomControllerTest : public HudTest {
protected:
    // Earn the level after `from` with one bet's experience, then show it as the experience bar does.
    void LevelUpFrom(int from) {
        Data()->SetPlayerLevel(from);
        Data()->SetPlayerExp(0);
        Data()->AddExp(Data()->ExpToLevelUp());
        Data()->PlayerLevelUp();
    }
};

TEST_F(UIBottomControllerTest, TheBetReadsMaxBetOnlyAtTheLastBetOfTheList) {
    ASSERT_TRUE(OpenMachine("New3atkTheSnowMan"));
    // Level 1: bets 10 and 25; a fresh profile starts on index 1, the maximum.
    EXPECT_EQ(Bottom()->BetCoinsText->text, "25");
    EXPECT_EQ(Bottom()->txtBetTip->text, "MAX BET");
    EXPECT_TRUE(Bottom()->objBetTip->activeSelf());
    EXPECT_FALSE(Bottom()->AddBet->gameObject->activeSelf());
    Tap(Bottom()->ReduceBet);
    EXPECT_EQ(Bottom()->BetCoinsText->text, "10");
    EXPECT_EQ(Bottom()->txtBetTip->text, "TOTAL BET");
    EXPECT_FALSE(Bottom()->objBetTip->activeSelf());
    EXPECT_TRUE(Bottom()->AddBet->gameObject->activeSelf());
    EXPECT_FALSE(Bottom()->ReduceBet->gameObject->activeSelf());
}

TEST_F(UIBottomControllerTest, DailyFreeSpinsShowTheirOwnBet) {
    ASSERT_TRUE(OpenMachine("New1VamoTheElfOfTheRose"));
    Data()->dailyFreespinCount = 20;
    Bottom()->ShowBetValue(MC()->BetCoinsNow);
    EXPECT_EQ(Bottom()->BetCoinsText->text, "100");
    EXPECT_FALSE(Bottom()->objBetTip->activeSelf());
}

TEST_F(UIBottomControllerTest, TheWinShowsTheSpinOrTheRunningFreeSpinTotal) {
    ASSERT_TRUE(OpenMachine("New3atkTheLittleMermaid"));
    MC()->WinCoinsNow = 1234;
    MC()->FreeSpinWinCoins = 98765;
    MC()->LastFreeSpinTime = -1;
    MC()->Dele_OnSpinWinAnim.Raise();
    EXPECT_EQ(Bottom()->WinCoinsText->text, "1,234");
    Bottom()->ResetWinCoinText();
    EXPECT_EQ(Bottom()->WinCoinsText->text, "0");
    MC()->LastFreeSpinTime = 4;
    MC()->Dele_OnSpinWinAnim.Raise();
    EXPECT_EQ(Bottom()->WinCoinsText->text, "98,765");
    Bottom()->ResetWinCoinText();  // the series' total stays through its spins
    EXPECT_EQ(Bottom()->WinCoinsText->text, "98,765");

    MC()->FreeSpinTime = 5;
    Bottom()->ShowFreeSpinTime();
    EXPECT_EQ(Bottom()->FreeSpinView->text, "5");
    EXPECT_TRUE(Bottom()->ImagE->gameObject->activeSelf());
    MC()->FreeSpinTime = 0;
    Bottom()->ShowFreeSpinTime();
    EXPECT_EQ(Bottom()->FreeSpinView->text, "");
    EXPECT_FALSE(Bottom()->ImagE->gameObject->activeSelf());
}

TEST_F(UIBottomControllerTest, TheStoredLineCountComesBackAndAStrangeOneLeavesTheLargest) {
    struct Case {
        int64_t stored;
        int expected;
    };
    for (const Case& c : {Case{10, 10}, Case{1, 1}, Case{50, 50}, Case{7, 50}}) {
        SetUp();
        PlayerPrefs::SetInt("New3atkTheSnowManrewardline", c.stored);
        ASSERT_TRUE(OpenMachine("New3atkTheSnowMan"));
        EXPECT_EQ(MC()->RewardLinesNumber, c.expected) << c.stored;
        EXPECT_EQ(static_cast<int>(MC()->RewardLines.size()), c.expected) << c.stored;
        EXPECT_EQ(Bottom()->LineCountText()->text, std::to_string(c.expected)) << c.stored;
        TearDown();
    }
}

TEST_F(UIBottomControllerTest, BetButtonsStayOffThroughASpinWhateverTheBetListSays) {
    ASSERT_TRUE(OpenMachine("New3atkTheSnowMan"));
    MC()->forcedResult = NoWinGrid();
    MC()->OneSpin();
    ASSERT_TRUE(RunUntil([this] { return MC()->StateOfSpin() == SpinStates::OnSpin; }, 2));
    EXPECT_FALSE(Bottom()->ReduceBet->interactable);
    Bottom()->SetButtonMaxMin(true, true);  // a level-up in the middle of the spin rebuilds the bet list
    EXPECT_FALSE(Bottom()->AddBet->interactable);
    EXPECT_FALSE(Bottom()->ReduceBet->interactable);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(Bottom()->AddBet->interactable);
    EXPECT_TRUE(Bottom()->ReduceBet->interactable);
}

TEST_F(UIBottomControllerTest, EveryFifthLevelOpensTheLargePlaneAnyOtherRunsTheSmallOne) {
    for (int level : {2, 3, 4, 5, 6, 9, 10, 15, 16, 50}) {
        SetUp();
        ASSERT_TRUE(OpenMachine("New3atkTheSnowMan"));
        LevelUpFrom(level - 1);
        const bool large = level % 5 == 0;
        EXPECT_EQ(Bottom()->ExtraLVUPPlane->activeSelf(), large) << level;
        EXPECT_EQ(Bottom()->LVUPPlane->activeSelf(), !large) << level;
        EXPECT_EQ(Bottom()->txtLevel->text, std::to_string(level));
        EXPECT_EQ(Plays(large ? "Sound/Clip/大升级图标出现" : "Sound/Clip/levelUp"), 1) << level;
        TearDown();
    }
}

TEST_F(UIBottomControllerTest, TheSmallPlanePaysItsRewardOnceAboutThreeSecondsIn) {
    ASSERT_TRUE(OpenMachine("New3atkTheSnowMan"));
    const int64_t coins = Data()->TotalCoins();
    LevelUpFrom(1);  // level 2: the reward of level 1 is 333
    EXPECT_EQ(Bottom()->NowLV->text, "2");
    EXPECT_EQ(Bottom()->RewardMoney->text, "333");
    engine().RunFor(3.25f);
    EXPECT_EQ(Data()->TotalCoins(), coins);
    engine().RunFor(0.1f);
    EXPECT_EQ(Data()->TotalCoins(), coins + 333);
    EXPECT_EQ(DataManager::instance->RunTotal(CoinFlow::Reward), 333);
    EXPECT_EQ(Bottom()->LVUPPlane->localPosition.y, Bottom()->levelLocalY);
    engine().RunFor(2.0f);  // it goes down and away
    EXPECT_FALSE(Bottom()->LVUPPlane->activeSelf());
    engine().RunFor(15.0f);
    EXPECT_EQ(Data()->TotalCoins(), coins + 333);
    EXPECT_EQ(DataManager::instance->RunTotal(CoinFlow::Reward), 333);
}

TEST_F(UIBottomControllerTest, TheLargePlanePaysWhenCollectedOrAfterFifteenSeconds) {
    for (bool collect : {true, false}) {
        SetUp();
        ASSERT_TRUE(OpenMachine("New3atkTheSnowMan"));
        const int64_t coins = Data()->TotalCoins();
        LevelUpFrom(9);  // level 10: the reward of level 9 is 333
        engine().RunFor(1.0f);
        EXPECT_EQ(Data()->TotalCoins(), coins);
        if (collect) {
            Tap(Bottom()->btnExtraCollect);
            Bottom()->CloseExtraLevelPlay();  // a second close pays nothing more
        } else {
            engine().RunFor(14.1f);
        }
        EXPECT_EQ(Data()->TotalCoins(), coins + 333) << collect;
        engine().RunFor(16.0f);
        EXPECT_EQ(Data()->TotalCoins(), coins + 333) << collect;
        EXPECT_FALSE(Bottom()->ExtraLVUPPlane->activeSelf());
        EXPECT_EQ(DataManager::instance->RunTotal(CoinFlow::Reward), 333);
        TearDown();
    }
}

TEST_F(UIBottomControllerTest, ARewardIsNeverLostToTheNextLevelUpOrToLeavingTheMachine) {
    ASSERT_TRUE(OpenMachine("New3atkTheSnowMan"));
    const int64_t coins = Data()->TotalCoins();
    LevelUpFrom(1);
    engine().RunFor(1.0f);
    LevelUpFrom(2);  // the second plane cuts the first short: its 333 is paid now
    EXPECT_EQ(Data()->TotalCoins(), coins + 333);
    engine().RunFor(1.0f);
    SceneManager::Register("Elsewhere", [] {});
    SceneManager::LoadScene("Elsewhere");
    engine().RunFrames(1);
    EXPECT_EQ(Data()->TotalCoins(), coins + 666);
    EXPECT_EQ(DataManager::instance->RunTotal(CoinFlow::Reward), 666);
}
