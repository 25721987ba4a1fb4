// The special-reward dispatcher's ladder on a bare machine: the order of the rungs, rung 1's free spins,
// both games of a New4Hexbrea spin, the coin-grab game of its one machine, the map and the diamond chest
// joining through their hooks, the 1.5 % draw, and the rungs passed while their reward is not there.
#include <gtest/gtest.h>

#include "BonusFixture.h"
#include "bonus/New4TheSnowQueenBonusA.h"
#include "scenes/BonusScenes.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {
using C = CardType;
}

class SpecialRewardTest : public BonusTest {
protected:
    // The map and the chest, joined through the hooks, each calling back when the test says so.
    void JoinMapAndChest(bool mapDue) {
        SpecialRewardController::IsNeedShowMap = [mapDue] { return mapDue; };
        SpecialRewardController::ARoundEnd = [this] { journal.push_back("map"); };
        SpecialRewardController::ShowDiamondPanel = [this](bool open) { journal.push_back(open ? "chest" : "chest closed"); };
    }
    bool Idle() const { return MachineController::curMachine->StateOfSpin() == SpinStates::Idle; }
};

TEST_F(SpecialRewardTest, NoRewardHandsTheMachineBackAtOnce) {
    ASSERT_TRUE(Open("New3atkTheSnowMan"));
    ASSERT_NE(dispatcher, nullptr);
    RewardPhase({});
    dispatcher->StartSpecailState();
    EXPECT_TRUE(Idle());
    EXPECT_EQ(dispatcher->Step, 0);
}

TEST_F(SpecialRewardTest, CheckRewardAnswersTheFirstWinOfAKind) {
    ASSERT_TRUE(Open("New4HexbreaTheSnowQueen"));
    RewardPhase({SpinWinLine(C::BonusB, 3), SpinWinLine(C::BonusA, 4), SpinWinLine(C::BonusA, 5)});
    EXPECT_EQ(dispatcher->CheckReward(C::BonusA), 4);
    EXPECT_EQ(dispatcher->CheckReward(C::BonusB), 3);
    EXPECT_EQ(dispatcher->CheckReward(C::Jackpot), 0);
}

TEST_F(SpecialRewardTest, FreeSpinsOfNew1VamoTakePrecedenceOverItsBonusGame) {
    ASSERT_TRUE(Open("New1VamoTheElfOfTheRose"));
    TestBonusGame* game = MakeGame("ChestPick");
    dispatcher->BonusFather = game->gameObject;
    JoinMapAndChest(true);
    RewardPhase({SpinWinLine(C::FreeSpin, 3), SpinWinLine(C::Bonus, 3)});
    dispatcher->StartSpecailState();
    // The machine goes on at once; nothing else of this spin is offered.
    EXPECT_TRUE(Idle());
    EXPECT_EQ(dispatcher->Step, 1);
    EXPECT_EQ(game->plays, 0);
    EXPECT_TRUE(journal.empty());

    // The first free spin's phase starts at rung 2 and, in the free-spin mode, ends with Step back at 0.
    MC()->NowUseGameMode = GameMode::New1VamoFreeSpin;
    Random::Script().PushFloat(0.5f);
    RewardPhase({SpinWinLine(C::Bonus, 3)});
    dispatcher->StartSpecailState();
    EXPECT_EQ(game->plays, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"map"}));
    EXPECT_EQ(dispatcher->Step, 7);
    dispatcher->StartSpecailState();  // the map is done; the chest is not drawn (0.5)
    EXPECT_TRUE(Idle());
    EXPECT_EQ(dispatcher->Step, 0);
}

TEST_F(SpecialRewardTest, ASnowQueenSpinPlaysGameAThenGameBThenTheMapThenTheChestDraw) {
    ASSERT_TRUE(Open("New4HexbreaTheSnowQueen"));
    TestBonusGame* gameA = MakeGame("GameA");
    TestBonusGame* gameB = MakeGame("GameB");
    dispatcher->BonusFather = gameA->gameObject;
    dispatcher->BonusBFather = gameB->gameObject;
    JoinMapAndChest(true);
    Random::Script().PushFloat(0.01f);
    RewardPhase({SpinWinLine(C::BonusA, 4), SpinWinLine(C::BonusB, 2)});

    dispatcher->StartSpecailState();
    EXPECT_TRUE(gameA->gameObject->activeSelf());
    EXPECT_EQ(dispatcher->Step, 4);
    EXPECT_EQ(AudioSource::Recording()->CountPlays("Sound/Clip/fastBonus"), 1);
    gameA->OutRewardTransitions();  // game A is over and calls back
    EXPECT_FALSE(gameA->gameObject->activeSelf());
    EXPECT_TRUE(gameB->gameObject->activeSelf());
    EXPECT_EQ(dispatcher->Step, 5);
    gameB->OutRewardTransitions();
    EXPECT_EQ(dispatcher->Step, 7);
    dispatcher->StartSpecailState();  // the map step is done
    EXPECT_EQ(dispatcher->Step, 8);
    EXPECT_EQ(AudioSource::Recording()->CountPlays("Sound/Clip/findDiamondBox"), 1);
    EXPECT_FALSE(Idle());
    dispatcher->StartSpecailState();  // the player leaves the chest
    EXPECT_TRUE(Idle());
    EXPECT_EQ(dispatcher->Step, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"GameA", "GameB", "map", "chest"}));
    // No reward of the phase was repeated.
    EXPECT_EQ(gameA->plays, 1);
    EXPECT_EQ(gameB->plays, 1);
}

TEST_F(SpecialRewardTest, ABonusALineOfThreeStartsNothingAndOneOfFourStartsGameA) {
    ASSERT_TRUE(Open("New4HexbreaThumbelina"));
    TestBonusGame* gameA = MakeGame("GameA");
    dispatcher->BonusFather = gameA->gameObject;
    MC()->SetLines(0);
    // BonusA across the middle row (line 1) on the first three or four reels, nothing else.
    ResultGrid three = Grid({{C::B1, C::BonusA, C::B2}, {C::B3, C::BonusA, C::B4}, {C::B5, C::BonusA, C::A1},
                             {C::A2, C::B1, C::A3}, {C::A4, C::B2, C::B3}});
    ResultGrid four = three;
    four[3] = {C::A2, C::BonusA, C::A3};
    for (const auto& [grid, starts] : {std::pair{three, false}, std::pair{four, true}}) {
        ResultGrid window = grid;
        std::vector<SpinWinLine> wins;
        MC()->JudgeReward(window, wins);
        RewardPhase(wins);
        dispatcher->StartSpecailState();
        EXPECT_EQ(gameA->gameObject->activeSelf(), starts);
        EXPECT_EQ(Idle(), !starts);
    }
}

TEST_F(SpecialRewardTest, TheCoinGrabGameFadesInOnlyOnItsOwnMachine) {
    struct Case {
        const char* machine;
        bool starts;
    };
    for (const Case& c : {Case{"Old18200B7PeaPrincess", false}, Case{"Old18200B7TinderBox", false},
                          Case{"Old18200B7TheUglyDuckling", true}}) {
        SetUp();
        ASSERT_TRUE(Open(c.machine)) << c.machine;
        MakeToolkit();
        GameObject* grab = GameObject::Create("GrabCoin");
        grab->SetActive(false);
        SpecialRewardController::GrabCoinGame = [grab] { return grab; };
        RewardPhase({SpinWinLine(C::Jackpot, 3)});
        dispatcher->StartSpecailState();
        EXPECT_EQ(Idle(), !c.starts) << c.machine;
        if (c.starts) {
            EXPECT_EQ(dispatcher->Step, 6);
            EXPECT_EQ(dispatcher->BonusFather, grab);
            EXPECT_TRUE(dispatcher->imgTransition->gameObject->activeSelf());
            EXPECT_EQ(AudioSource::Recording()->CountPlays("Sound/Clip/fastBonus"), 1);
            // Shown at the midpoint of the fade: the fade in takes 1 s.
            engine().RunFrames(59);
            EXPECT_FALSE(grab->activeSelf());
            engine().RunFrames(1);
            EXPECT_TRUE(grab->activeSelf());
        }
        TearDown();
    }
}

TEST_F(SpecialRewardTest, RungsPassWhileTheirRewardIsNotThere) {
    struct Case {
        const char* machine;
        std::vector<SpinWinLine> wins;
    };
    const Case cases[] = {
        {"New1VamoTrodOnTheLoaf", {SpinWinLine(C::Bonus, 3)}},
        {"New2FishmanTheNightingale", {SpinWinLine(C::Bonus, 4)}},
        {"New4HexbreaThumbelina", {SpinWinLine(C::BonusA, 5), SpinWinLine(C::BonusB, 2)}},
        {"Old18200B7TheUglyDuckling", {SpinWinLine(C::Jackpot, 3)}},
    };
    for (const Case& c : cases) {
        SetUp();
        ASSERT_TRUE(Open(c.machine)) << c.machine;
        RewardPhase(c.wins);
        ScriptedRandom& draws = Random::Script();
        draws.PushFloat(0.0f);
        dispatcher->StartSpecailState();
        EXPECT_TRUE(Idle()) << c.machine;
        EXPECT_EQ(dispatcher->Step, 0) << c.machine;
        // Without a chest there is no draw either.
        EXPECT_EQ(draws.Remaining(), 1u) << c.machine;
        TearDown();
    }
}

TEST_F(SpecialRewardTest, TheDiamondChestOpensBelowOnePointFivePercent) {
    struct Case {
        float draw;
        bool opens;
    };
    for (const Case& c : {Case{0.0f, true}, Case{0.0149f, true}, Case{0.015f, false}, Case{0.9f, false}}) {
        SetUp();
        journal.clear();
        ASSERT_TRUE(Open("New3atkTheLittleMermaid"));
        JoinMapAndChest(false);
        Random::Script().PushFloat(c.draw);
        RewardPhase({});
        dispatcher->StartSpecailState();
        EXPECT_EQ(journal == std::vector<std::string>{"chest"}, c.opens) << c.draw;
        EXPECT_EQ(Idle(), !c.opens) << c.draw;
        if (c.opens) {
            // Leaving the chest ends the phase without a second draw.
            Random::Script().PushFloat(0.0f);
            dispatcher->StartSpecailState();
            EXPECT_TRUE(Idle());
            EXPECT_EQ(journal.size(), 1u);
        }
        TearDown();
    }
}

TEST_F(SpecialRewardTest, AGameThatCallsBackTwiceCannotStartASpin) {
    ASSERT_TRUE(Open("New2FishmanTheTinSoldier"));
    TestBonusGame* game = MakeGame("MultiPick");
    dispatcher->BonusFather = game->gameObject;
    Random::Script().PushFloat(0.5f);
    RewardPhase({SpinWinLine(C::Bonus, 3)});
    dispatcher->StartSpecailState();
    EXPECT_TRUE(game->gameObject->activeSelf());
    dispatcher->StartSpecailState();
    ASSERT_TRUE(Idle());
    const int64_t coins = Data()->TotalCoins();
    LogCapture log;
    dispatcher->StartSpecailState();
    EXPECT_TRUE(log.Contains("StartSpecailState outside the reward phase (Idle)"));
    engine().RunFrames(5);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(Data()->TotalCoins(), coins);
    EXPECT_EQ(game->plays, 1);
}

TEST_F(SpecialRewardTest, AStepLeftInAnotherSceneDoesNotCarryOver) {
    ASSERT_TRUE(Open("New1VamoTheElfOfTheRose"));
    RewardPhase({SpinWinLine(C::FreeSpin, 3)});
    dispatcher->StartSpecailState();
    EXPECT_EQ(dispatcher->Step, 1);
    ASSERT_TRUE(Open("New1VamoTheElfOfTheRose"));
    EXPECT_EQ(dispatcher->Step, 0);
}

// A bonus game whose scene table is damaged keeps its machine from opening: the machine says which table,
// takes no bet and touches no coin; a sound table opens the machine.
TEST_F(SpecialRewardTest, ADamagedGameTableKeepsTheMachineClosed) {
    for (bool damaged : {true, false}) {
        LogCapture log;
        const int64_t coins = Data()->TotalCoins();
        MachineController* mc = OpenBareMachine("New4HexbreaTheSnowQueen", nullptr, [damaged](MachineSceneParts& parts) {
            BuildMachineHud(parts);
            GameObject* node = parts.overlay->FindDeep("SpecialRewardController");
            auto* dispatcher = node->GetComponent<SpecialRewardController>();
            GameObject* game = BuildNew4TheSnowQueenBonusA(node, dispatcher->imgTransition);
            if (damaged) game->GetComponent<New4TheSnowQueenBonusA>()->TreasureTransform[3] = 1;  // piece 1 twice
            dispatcher->BonusFather = game;
        });
        ASSERT_NE(mc, nullptr);
        EXPECT_EQ(mc->isReady, !damaged);
        EXPECT_EQ(log.Contains("This machine cannot be played: New4TheSnowQueenBonusA.TreasureTransform"), damaged);
        mc->OneSpin();
        engine().RunFrames(5);
        if (damaged) {
            EXPECT_EQ(Data()->TotalCoins(), coins);
        }
    }
}
