// The frame every bonus game shares: the two prize rules, the payout (wallet, payback statistic, the spin's
// win, the ledger, once), the entry and exit fades timed to the frame, the win summary and the single call
// back to the dispatcher, and the shuffle of fixed prize sets.
#include <gtest/gtest.h>

#include "BonusFixture.h"
#include "engine/Button.h"
#include "engine/Random.h"
#include "reels/BonusGameWinNum.h"

namespace {
using C = CardType;
}

class BonusGameFrameTest : public BonusTest {};

TEST_F(BonusGameFrameTest, PrizesAreTotalBetOrLineBetMultiples) {
    ASSERT_TRUE(Open("New2FishmanTheNightingale"));
    struct Case {
        int64_t bet;
        int lines;
        int64_t value;
        BonusGameFrame::PrizeRule rule;
        int64_t coins;
    };
    using R = BonusGameFrame::PrizeRule;
    const Case cases[] = {{1000, 15, 7, R::TotalBet, 7000}, {1000, 15, 7, R::LineBet, 466},
                          {25, 50, 3, R::LineBet, 1},       {25, 1, 3, R::LineBet, 75},
                          {30000, 15, 250, R::LineBet, 500000}, {1000, 0, 7, R::LineBet, 0}};
    for (const Case& c : cases) {
        MC()->BetCoinsNow = c.bet;
        MC()->RewardLinesNumber = c.lines;
        EXPECT_EQ(BonusGameFrame::GetRealReward(c.value, c.rule), c.coins) << c.bet << " " << c.lines << " " << c.value;
    }
}

TEST_F(BonusGameFrameTest, APlayFadesInPaysOnceShowsItsTotalAndHandsBackOnce) {
    ASSERT_TRUE(Open("New2FishmanTheNightingale"));
    MakeToolkit();
    GameObject* summaryObject = GameObject::Create("Summary");
    auto* summary = summaryObject->AddComponent<BonusGameWinNum>();
    summary->OK = GameObject::Create("OK", summaryObject)->AddComponent<Button>();
    TestBonusGame* game = MakeGame("Nightingale", true);
    game->prizeRule = BonusGameFrame::PrizeRule::LineBet;
    game->closeDelay = 3.5f;
    dispatcher->BonusFather = game->gameObject;
    engine().RunFrames(1);
    Random::Script().PushFloat(0.5f);  // no diamond chest at the end
    RewardPhase({SpinWinLine(C::Bonus, 3)});
    const int64_t coins = Data()->TotalCoins();
    const int64_t wonBefore = MachineController::totalWin;
    MC()->WinCoinsNow = 40;

    dispatcher->StartSpecailState();
    EXPECT_EQ(game->plays, 1);
    EXPECT_FALSE(game->RewardFather->activeSelf());
    engine().RunFrames(59);
    EXPECT_FALSE(game->RewardFather->activeSelf());
    engine().RunFrames(1);  // the midpoint of the entry fade
    EXPECT_TRUE(game->RewardFather->activeSelf());

    game->AllWinCoins = 5000;
    game->Decide({0, 0, 0});
    game->Decide({0, 0, 0});
    EXPECT_EQ(Data()->TotalCoins(), coins + 5000);
    EXPECT_EQ(MachineController::totalWin, wonBefore + 5000);
    EXPECT_EQ(MC()->WinCoinsNow, 5040);
    EXPECT_EQ(DataManager::instance->RunTotal(CoinFlow::BonusWin), 5000);

    // CloseAll 3.5 s after the decision opens the summary; its OK hides the game with the fade.
    engine().RunFor(3.45f);
    EXPECT_EQ(summary->CloseCall, nullptr);
    engine().RunFor(0.1f);
    ASSERT_NE(summary->CloseCall, nullptr);
    summary->OK->Click();
    engine().RunFrames(60);
    EXPECT_FALSE(game->gameObject->activeSelf());
    EXPECT_EQ(MC()->StateOfSpin(), SpinStates::ShowFreeSpinWinAndRewardTransitions);
    engine().RunFrames(60);  // faded out: the dispatcher goes on, and nothing else is due
    EXPECT_EQ(MC()->StateOfSpin(), SpinStates::Idle);
    summary->OK->Click();
    game->OutRewardTransitions();
    engine().RunFor(2.5f);
    EXPECT_EQ(MC()->StateOfSpin(), SpinStates::Idle);
    EXPECT_EQ(Data()->TotalCoins(), coins + 5000);
}

TEST_F(BonusGameFrameTest, AGameWithoutAFadeShowsAndHidesAtOnce) {
    ASSERT_TRUE(Open("New1VamoTrodOnTheLoaf"));
    TestBonusGame* game = MakeGame("ChestPick");
    dispatcher->BonusFather = game->gameObject;
    Random::Script().PushFloat(0.5f);
    RewardPhase({SpinWinLine(C::Bonus, 3)});
    dispatcher->StartSpecailState();
    EXPECT_TRUE(game->RewardFather->activeSelf());
    game->AllWinCoins = 1200;
    game->Decide({0, 0, 0}, false);
    engine().RunFor(2.05f);  // no summary in this scene: the game closes straight away
    EXPECT_FALSE(game->gameObject->activeSelf());
    EXPECT_EQ(MC()->StateOfSpin(), SpinStates::Idle);
}

TEST_F(BonusGameFrameTest, FixedPrizesAreOrderedByOneRandomBytePerValue) {
    ScriptedRandom& bytes = Random::Script();
    for (uint8_t b : {200, 10, 10, 99, 0}) bytes.PushByte(b);
    std::vector<int> prizes{5, 10, 20, 30, 50};
    BonusGameFrame::ShuffleByBytes(prizes);
    EXPECT_EQ(prizes, (std::vector<int>{50, 10, 20, 30, 5}));
}

TEST_F(BonusGameFrameTest, ANegativeTotalIsRefusedAndLogged) {
    ASSERT_TRUE(Open("New2FishmanTheTinSoldier"));
    const int64_t coins = Data()->TotalCoins();
    LogCapture log;
    BonusGameFrame::PayTotal(-5);
    EXPECT_EQ(Data()->TotalCoins(), coins);
    EXPECT_TRUE(log.Contains("a negative total is not paid: -5"));
    EXPECT_EQ(DataManager::instance->RunTotal(CoinFlow::BonusWin), 0);
}
