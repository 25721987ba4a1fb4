// The Snow Queen's two bonus games on their machine, started by the dispatcher: the treasure game's picks
// and pieces, paid at the fifth pick; the board walk's throws, paid when the ending throw is made; the scene
// data's check; the autoplay choices; and the rules' whole-game functions agreeing with the games.
#include <gtest/gtest.h>

#include <vector>

#include "BonusFixture.h"
#include "base/Xoshiro256.h"
#include "bonus/New4TheSnowQueenBonusA.h"
#include "bonus/New4TheSnowQueenBonusB.h"
#include "core/BoardWalkRules.h"
#include "core/TreasureGameRules.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "reels/BonusGameWinNum.h"
#include "scenes/BonusScenes.h"

namespace {
using C = CardType;

// A generator that remembers what it answered, to replay the same game on the game stream.
struct RecordingRng {
    Xoshiro256 gen;
    std::vector<uint32_t> draws;
    uint32_t Below(uint32_t n) {
        draws.push_back(gen.Below(n));
        return draws.back();
    }
};
}  // namespace

class SnowQueenBonusTest : public BonusTest {
protected:
    void OpenSnowQueen() {
        OpenBareMachine("New4HexbreaTheSnowQueen", nullptr, [this](MachineSceneParts& parts) {
            BuildMachineHud(parts);
            GameObject* f = GameObject::Create("BonusFade", parts.overlay);
            Image* fade = f->AddComponent<Image>();
            f->SetActive(false);
            a = BuildNew4TheSnowQueenBonusA(parts.overlay, fade)->GetComponent<New4TheSnowQueenBonusA>();
            b = BuildNew4TheSnowQueenBonusB(parts.overlay, fade)->GetComponent<New4TheSnowQueenBonusB>();
        });
        dispatcher = SpecialRewardController::instance;
        ASSERT_TRUE(dispatcher && a && b);
        dispatcher->BonusFather = a->gameObject;
        dispatcher->BonusBFather = b->gameObject;
        if (!AnimTool::instance) MakeToolkit();
        summary = BonusGameWinNum::instance;
        if (!summary) {
            GameObject* s = GameObject::Create("Summary");
            summary = s->AddComponent<BonusGameWinNum>();
            summary->OK = GameObject::Create("OK", s)->AddComponent<Button>();
        }
        MC()->BetCoinsNow = 1500;
        MC()->RewardLinesNumber = 15;  // a line bet of 100
        engine().RunFrames(1);
    }

    // Rung 4 with bytes for the prizes and then the pieces (rising bytes keep the lists in order).
    void StartTreasure(int bonusANum, std::vector<uint8_t> bytes = {}) {
        ScriptedRandom& script = Random::Script();
        if (bytes.empty())
            for (int list = 0; list < 2; ++list)
                for (uint8_t v = 0; v < 13; ++v) bytes.push_back(v);
        for (uint8_t v : bytes) script.PushByte(v);
        script.PushFloat(0.5f);  // no diamond chest at the end of the phase
        RewardPhase({SpinWinLine(C::BonusA, bonusANum)});
        dispatcher->StartSpecailState();
        engine().RunFrames(60);  // the midpoint of the entry fade
    }
    void StartWalk() {
        script_ = &Random::Script();
        RewardPhase({SpinWinLine(C::BonusB, 2)});
        dispatcher->StartSpecailState();
        engine().RunFrames(60);
    }
    // One throw, played until the walker has stopped.
    void Throw(int steps) {
        script_->PushInt(steps);
        ASSERT_EQ(b->AutoPlayChoiceCount(), 1);
        b->AutoPlayChoose(0);
        for (int f = 0; f < 60 * 20 && b->AutoPlayChoiceCount() == 0 && !b->Paid(); ++f) engine().RunFrames(1);
        if (b->Paid()) {
            script_->PushFloat(0.5f);  // no diamond chest when the walk hands back
            engine().RunFor(12.0f);
        }
    }

    New4TheSnowQueenBonusA* a = nullptr;
    New4TheSnowQueenBonusB* b = nullptr;
    BonusGameWinNum* summary = nullptr;
    ScriptedRandom* script_ = nullptr;
};

TEST_F(SnowQueenBonusTest, TheBuiltGamesHoldTheirSceneData) {
    OpenSnowQueen();
    EXPECT_EQ(a->CheckSceneData(), "");
    EXPECT_EQ(b->CheckSceneData(), "");
    EXPECT_FALSE(a->gameObject->activeSelf());
    EXPECT_FALSE(b->gameObject->activeSelf());
}

TEST_F(SnowQueenBonusTest, AllFivePiecesPayPicksAndTreasureAtTheFifthPick) {
    OpenSnowQueen();
    const int64_t coins = Data()->TotalCoins();
    StartTreasure(5);
    EXPECT_EQ(a->NowBonusANum, 5);
    ASSERT_EQ(a->AutoPlayChoiceCount(), 13);
    for (int pick = 0; pick < 4; ++pick) a->AutoPlayChoose(0);
    EXPECT_EQ(Data()->TotalCoins(), coins);  // nothing is paid before the game is decided
    EXPECT_EQ(a->CanOpenNum, 1);
    a->AutoPlayChoose(0);
    // Prizes 10 + 20 + 25 + 20 + 25 line bets, and 3,000 line bets for the five pieces: paid at once.
    EXPECT_EQ(a->AllWinCoins, 10000 + 300000);
    EXPECT_EQ(Data()->TotalCoins(), coins + 310000);
    EXPECT_EQ(DataManager::instance->RunTotal(CoinFlow::BonusWin), 310000);
    EXPECT_EQ(a->FoundTreasure.size(), 5u);
    EXPECT_EQ(a->AutoPlayChoiceCount(), 0);
    // A further tap picks nothing.
    a->Chests[5]->Click();
    a->GetReward(6);
    EXPECT_EQ(a->AllWinCoins, 310000);
    EXPECT_EQ(Data()->TotalCoins(), coins + 310000);

    engine().RunFor(7.0f);  // the treasure step: 3.1 s, then 4 s to the summary
    EXPECT_EQ(summary->CloseCall, nullptr);
    engine().RunFor(0.2f);
    ASSERT_NE(summary->CloseCall, nullptr);
    summary->OK->Click();
    engine().RunFor(2.5f);
    EXPECT_FALSE(a->gameObject->activeSelf());
    EXPECT_EQ(MC()->StateOfSpin(), SpinStates::Idle);
    EXPECT_EQ(Data()->TotalCoins(), coins + 310000);
}

TEST_F(SnowQueenBonusTest, WithoutPiecesOnlyThePicksArePaidAndTheSummaryFollowsSooner) {
    OpenSnowQueen();
    const int64_t coins = Data()->TotalCoins();
    StartTreasure(4);
    for (int pick = 0; pick < 5; ++pick) a->AutoPlayChoose(5);  // birds 5 to 9: no piece under them
    EXPECT_EQ(Data()->TotalCoins(), coins + (15 + 15 + 20 + 25 + 30) * 100);
    EXPECT_TRUE(a->FoundTreasure.empty());
    engine().RunFor(3.45f);
    EXPECT_EQ(summary->CloseCall, nullptr);
    engine().RunFor(0.1f);
    EXPECT_NE(summary->CloseCall, nullptr);
}

TEST_F(SnowQueenBonusTest, ADamagedTableIsNamedAndTheGameStillStaysInBounds) {
    OpenSnowQueen();
    struct Case {
        void (*damage)(New4TheSnowQueenBonusA&);
        std::string error;
    };
    const Case cases[] = {
        {[](New4TheSnowQueenBonusA& g) { g.TreasureTransform[5] = 1; },
         "New4TheSnowQueenBonusA.TreasureTransform: piece 1 lies under two items"},
        {[](New4TheSnowQueenBonusA& g) { g.TreasureTransform.pop_back(); },
         "New4TheSnowQueenBonusA.TreasureTransform: 12 entries, 13 expected"},
        {[](New4TheSnowQueenBonusA& g) { g.Chests[3] = nullptr; }, "New4TheSnowQueenBonusA.Chests: entry 3 is missing"},
        {[](New4TheSnowQueenBonusA& g) { g.Treasure[4] = nullptr; },
         "New4TheSnowQueenBonusA.Treasure: entry 4 is missing"},
    };
    for (const Case& c : cases) {
        New4TheSnowQueenBonusA copy;
        copy.TreasureTransform = a->TreasureTransform;
        copy.Chests = a->Chests;
        copy.Light = a->Light;
        copy.RewardText = a->RewardText;
        copy.Treasure = a->Treasure;
        copy.Birds = a->Birds;
        copy.RewardFather = a->RewardFather;
        copy.RewardTransitions = a->RewardTransitions;
        c.damage(copy);
        EXPECT_EQ(copy.CheckSceneData(), c.error);
    }
    // Started anyway with a short table and a piece number out of range: five picks, nothing read outside.
    a->TreasureTransform = {9, 2, 3, 4};
    const int64_t coins = Data()->TotalCoins();
    StartTreasure(4, std::vector<uint8_t>(13 + 4, 0));
    for (int pick = 0; pick < 5; ++pick) a->AutoPlayChoose(0);
    EXPECT_TRUE(a->IsDecided());
    EXPECT_EQ(a->FoundTreasure.size(), 3u);
    EXPECT_EQ(Data()->TotalCoins(), coins + (5 + 10 + 12 + 5 + 10) * 100 + 7500);
}

TEST_F(SnowQueenBonusTest, ThrowsWalkCreditAndEndTheWalk) {
    OpenSnowQueen();
    MC()->BetCoinsNow = 1000;
    struct Case {
        std::vector<int> throws;
        int nowPos;
        int64_t won;  // 0 while the walk goes on
        std::string bigStepLabel;
    };
    const Case cases[] = {
        {{12}, 11, 16000, "16"},              // straight onto the big step
        {{1, 1}, 1, 0, "16"},                 // step 0, step 1: the walk goes on
        {{1, 10, 2, 10, 3}, 2, 0, "32"},      // round the corner, step 2 in lap 2 credits 2
        {{1, 1, 1, 10, 10, 3}, 2, 10000, "32"},  // ... and ends the walk when it was stopped on before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.throws.size());
        const int64_t coins = Data()->TotalCoins();
        StartWalk();
        for (int t : c.throws) Throw(t);
        EXPECT_EQ(b->NowPos, c.nowPos);
        EXPECT_EQ(b->RewardText[11]->text, c.bigStepLabel);
        EXPECT_EQ(Data()->TotalCoins(), coins + c.won);
        if (c.won == 0) {
            EXPECT_EQ(b->AutoPlayChoiceCount(), 1);
            b->gameObject->SetActive(false);  // leave this walk; the next case starts a new one
            MC()->_spinStates = SpinStates::Idle;
            dispatcher->Step = 0;
        } else {
            ASSERT_NE(summary->CloseCall, nullptr);
            summary->OK->Click();
            engine().RunFor(2.5f);
            EXPECT_EQ(MC()->StateOfSpin(), SpinStates::Idle);
        }
    }
}

TEST_F(SnowQueenBonusTest, TheEndingThrowIsPaidWhenItIsMadeAtAnyFrameRate) {
    OpenSnowQueen();
    MC()->BetCoinsNow = 1000;
    std::vector<float> summaryAt;
    for (float dt : {1.0f / 30.0f, 1.0f / 120.0f}) {
        const int64_t coins = Data()->TotalCoins();
        StartWalk();
        script_->PushInt(12);
        script_->PushFloat(0.5f);
        b->AutoPlayChoose(0);
        EXPECT_EQ(Data()->TotalCoins(), coins + 16000);  // before the wheel has stopped
        EXPECT_EQ(b->AutoPlayChoiceCount(), 0);
        b->spinButton->Click();
        float t = 0;
        while (!summary->CloseCall && t < 20) {
            engine().Frame(dt);
            t += dt;
        }
        summaryAt.push_back(t);
        EXPECT_EQ(Data()->TotalCoins(), coins + 16000);
        summary->OK->Click();
        engine().RunFor(2.5f);
        summary->CloseCall = nullptr;
    }
    EXPECT_NEAR(summaryAt[0], summaryAt[1], 1.0f / 30.0f + 1e-3f);
    EXPECT_LT(summaryAt[0], 20.0f);
}

TEST_F(SnowQueenBonusTest, TheRulesWholeGamesAgreeWithTheGames) {
    OpenSnowQueen();
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        RecordingRng treasure{Xoshiro256(seed), {}};
        const int64_t expected = PlayTreasureGame(treasure, 5, 1500, 15);
        const int64_t coins = Data()->TotalCoins();
        std::vector<uint8_t> bytes(treasure.draws.begin(), treasure.draws.begin() + 26);
        // The game shuffles its table as it stands; the rules start from the scene's first order.
        a->TreasureTransform.assign(kDefaultTreasureTransform.begin(), kDefaultTreasureTransform.end());
        StartTreasure(5, bytes);
        for (size_t i = 26; i < treasure.draws.size(); ++i) a->AutoPlayChoose(int(treasure.draws[i]));
        EXPECT_EQ(Data()->TotalCoins() - coins, expected);
        engine().RunFor(7.2f);
        summary->OK->Click();
        engine().RunFor(2.5f);
        summary->CloseCall = nullptr;

        RecordingRng walk{Xoshiro256(seed), {}};
        const int64_t walkExpected = PlayBoardWalk(walk, 1500, BoardWalkVariant::Board);
        const int64_t before = Data()->TotalCoins();
        StartWalk();
        for (uint32_t d : walk.draws) Throw(int(d) + 1);
        EXPECT_TRUE(b->Paid());
        EXPECT_EQ(Data()->TotalCoins() - before, walkExpected);
        if (summary->CloseCall) summary->OK->Click();
        engine().RunFor(2.5f);
        summary->CloseCall = nullptr;
    }
}
