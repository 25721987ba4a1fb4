// The two games of the Thumbelina machine as the scene builds them, started by the dispatcher: the frog
// treasure game (five picks, pieces, the treasure step, paid at the fifth pick) and the wheel walk (throws,
// laps, the end rules, paid at the last stop); their scene-data checks, their autoplay choices, and that
// both follow the rules the simulator plays.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "BonusFixture.h"
#include "base/Xoshiro256.h"
#include "bonus/New4ThumbelinaBonusA.h"
#include "bonus/New4ThumbelinaBonusB.h"
#include "core/BoardWalkRules.h"
#include "core/TreasureGameRules.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "reels/BonusGameWinNum.h"
#include "scenes/BonusScenes.h"
#include "scenes/SceneKit.h"
#include "engine/Canvas.h"
#include "services/MyExtension.h"

namespace {
using C = CardType;

// Draws for the rules' Play functions, remembered so the same numbers can be fed to the component.
struct RecordingRng {
    explicit RecordingRng(uint64_t seed) : gen(seed) {}
    uint32_t Below(uint32_t n) {
        const auto v = static_cast<uint32_t>(gen.Next() % n);
        draws.push_back(v);
        return v;
    }
    Xoshiro256 gen;
    std::vector<uint32_t> draws;
};
}  // namespace

class ThumbelinaBonusTest : public BonusTest {
protected:
    static constexpr int64_t kBet = 1500;  // with 15 lines: a line bet of 100
    static constexpr int kLines = 15;

    void SetUp() override {
        BonusTest::SetUp();
        OpenBareMachine("New4HexbreaThumbelina", nullptr, [this](MachineSceneParts& parts) {
            BuildMachineHud(parts);
            fadeImage = SceneKit::Plate(parts.root, "BonusFade", Color::white(), {0, 0}, kCanvasSize);
            fadeImage->gameObject->SetActive(false);
            objectA = BuildNew4ThumbelinaBonusA(parts.overlay, fadeImage);
            objectB = BuildNew4ThumbelinaBonusB(parts.overlay, fadeImage);
        });
        ASSERT_NE(MC(), nullptr);
        dispatcher = SpecialRewardController::instance;
        ASSERT_NE(dispatcher, nullptr);
        dispatcher->BonusFather = objectA;
        dispatcher->BonusBFather = objectB;
        gameA = objectA->GetComponent<New4ThumbelinaBonusA>();
        gameB = objectB->GetComponent<New4ThumbelinaBonusB>();
        MakeToolkit();
        GameObject* summaryObject = GameObject::Create("Summary");
        summary = summaryObject->AddComponent<BonusGameWinNum>();
        summary->OK = GameObject::Create("OK", summaryObject)->AddComponent<Button>();
        summary->BonusGameWinNumText = GameObject::Create("Total", summaryObject)->AddComponent<Text>();
        MC()->BetCoinsNow = kBet;
        MC()->RewardLinesNumber = kLines;
        coinsBefore = Data()->TotalCoins();
    }

    // Bytes that keep a list in its order (the prize values as the table gives them, the pieces under
    // frogs 0..4), for both shuffles of the treasure game's start.
    static void ScriptIdentityShuffles(ScriptedRandom& draws) {
        for (int list = 0; list < 2; ++list)
            for (int i = 0; i < New4ThumbelinaBonusA::kFrogs; ++i) draws.PushByte(uint8_t(i));
    }

    // The dispatcher starts game A for a BonusA line of `symbols`; the fade brings the pond in.
    void StartA(int symbols) {
        RewardPhase({SpinWinLine(C::BonusA, symbols)});
        dispatcher->StartSpecailState();
        ASSERT_TRUE(objectA->activeSelf());
        engine().RunFrames(60);
        ASSERT_TRUE(gameA->RewardFather->activeInHierarchy());
    }
    void StartB() {
        RewardPhase({SpinWinLine(C::BonusB, 2)});
        dispatcher->StartSpecailState();
        ASSERT_TRUE(objectB->activeSelf());
        engine().RunFrames(60);
        ASSERT_TRUE(gameB->RewardFather->activeInHierarchy());
    }

    // One throw of the wheel, waited out to its settle.
    void Throw() {
        gameB->GoButton->Click();
        ASSERT_TRUE(RunUntil([&] { return gameB->AutoPlayChoiceCount() == 1 || gameB->IsDecided(); }, 10));
    }

    // The summary opens and is closed: the game fades out and hands back.
    void CloseSummary(BonusGameFrame* game) {
        ASSERT_TRUE(RunUntil([&] { return summary->CloseCall != nullptr; }, 15));
        summary->OK->Click();
        engine().RunFor(2.1f);
        EXPECT_FALSE(game->gameObject->activeSelf());
    }

    int64_t Won() { return Data()->TotalCoins() - coinsBefore; }
    bool WheelPointsAt(int nowPos) const {
        const float want = gameB->WheelAngle(nowPos);
        const float diff = std::remainder(gameB->RoundObj->localEulerAngles.z - want, 360.0f);
        return std::fabs(diff) < 0.01f;
    }

    Image* fadeImage = nullptr;
    GameObject* objectA = nullptr;
    GameObject* objectB = nullptr;
    New4ThumbelinaBonusA* gameA = nullptr;
    New4ThumbelinaBonusB* gameB = nullptr;
    BonusGameWinNum* summary = nullptr;
    int64_t coinsBefore = 0;
};

// ---- treasure game ------------------------------------------------------------------------------------

TEST_F(ThumbelinaBonusTest, TheBuiltGamesHoldUpAndStartClosed) {
    EXPECT_EQ(gameA->CheckSceneData(), "");
    EXPECT_EQ(gameB->CheckSceneData(), "");
    EXPECT_FALSE(objectA->activeSelf());
    EXPECT_FALSE(objectB->activeSelf());
    EXPECT_EQ(gameA->RewardTransitions, fadeImage);
    EXPECT_EQ(gameB->RewardTransitions, fadeImage);
}

TEST_F(ThumbelinaBonusTest, FivePicksPayTheirPrizesAndTheTreasureAtTheFifthPick) {
    struct Case {
        int symbols;
        std::vector<int> picks;  // frogs, with the pieces under frogs 0..4 and the values in table order
        int64_t lineBets;        // picks and treasure, in line bets
        int found;
    };
    const Case cases[] = {
        {4, {5, 6, 7, 8, 9}, 15 + 15 + 20 + 25 + 30, 0},
        {4, {0, 5, 6, 7, 8}, 5 + 15 + 15 + 20 + 25 + 15, 1},
        {5, {12, 11, 10, 1, 3}, 190 + 140 + 90 + 20 + 20 + 150, 2},
        {5, {0, 1, 2, 3, 4}, 10 + 20 + 25 + 20 + 25 + 3000, 5},  // every piece: 3,000 line bets on top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lineBets);
        coinsBefore = Data()->TotalCoins();
        const int64_t ledgerBefore = DataManager::instance->RunTotal(CoinFlow::BonusWin);
        ScriptIdentityShuffles(Random::Script());
        StartA(c.symbols);
        EXPECT_EQ(gameA->NowBonusANum, c.symbols);
        EXPECT_EQ(gameA->AutoPlayChoiceCount(), 13);
        for (int frog : c.picks) gameA->Frog[size_t(frog)]->Click();
        // Paid at the fifth pick, before any of the show: the wallet and the ledger hold the whole prize.
        EXPECT_EQ(Won(), c.lineBets * 100);
        EXPECT_EQ(DataManager::instance->RunTotal(CoinFlow::BonusWin) - ledgerBefore, c.lineBets * 100);
        EXPECT_EQ(gameA->AllWinCoins, c.lineBets * 100);
        EXPECT_EQ(int(gameA->FoundTreasure.size()), c.found);
        EXPECT_EQ(gameA->CanOpenNum, 0);
        EXPECT_EQ(gameA->AutoPlayChoiceCount(), 0);
        CloseSummary(gameA);
        EXPECT_EQ(Won(), c.lineBets * 100);  // nothing paid twice
    }
}

TEST_F(ThumbelinaBonusTest, ATapAfterTheFifthPickPicksNothing) {
    ScriptIdentityShuffles(Random::Script());
    StartA(4);
    for (int frog : {5, 6, 7, 8, 9}) gameA->Frog[size_t(frog)]->Click();
    const int64_t won = Won();
    for (Button* frog : gameA->Frog) EXPECT_FALSE(frog->interactable);
    gameA->Frog[10]->Click();
    gameA->Frog[10]->interactable = true;
    gameA->GetReward(10);  // the handler itself refuses, whatever the button says
    gameA->GetReward(5);
    gameA->GetReward(-1);
    gameA->GetReward(13);
    EXPECT_EQ(Won(), won);
    EXPECT_FALSE(gameA->RewardText[10]->gameObject->activeSelf());
    EXPECT_EQ(gameA->CanOpenNum, 0);
}

TEST_F(ThumbelinaBonusTest, ASecondTapOnAnOpenedFrogIsNoPick) {
    ScriptIdentityShuffles(Random::Script());
    StartA(4);
    gameA->Frog[6]->Click();
    gameA->GetReward(6);
    EXPECT_EQ(gameA->CanOpenNum, 4);
    EXPECT_EQ(gameA->AllWinCoins, 15 * 100);
    EXPECT_EQ(gameA->AutoPlayChoiceCount(), 12);
}

TEST_F(ThumbelinaBonusTest, TheFifthGlowSettlesThenTheTreasureStepThenTheSummary) {
    ScriptIdentityShuffles(Random::Script());
    StartA(5);
    AudioSource::Recording()->Clear();
    for (int frog : {0, 5, 6, 7}) gameA->Frog[size_t(frog)]->Click();
    engine().RunFor(2.5f);
    gameA->Frog[1]->Click();  // the fifth pick, with the second piece
    EXPECT_EQ(gameA->TreasureCoins, 150 * 100);
    engine().RunFor(0.45f);
    EXPECT_TRUE(gameA->Frog[1]->gameObject->activeSelf());
    engine().RunFor(0.1f);  // the glow at its height: the frog is gone, its piece shows in full colour
    EXPECT_FALSE(gameA->Frog[1]->gameObject->activeSelf());
    EXPECT_TRUE(gameA->Treasure[1]->activeSelf());
    EXPECT_EQ(gameA->Treasure[1]->GetComponent<Image>()->color, Color::white());
    EXPECT_FALSE(gameA->RewardText[12]->gameObject->activeSelf());
    engine().RunFor(0.5f);  // the glow has shrunk again: everything is shown
    for (Text* text : gameA->RewardText) EXPECT_TRUE(text->gameObject->activeSelf());
    for (GameObject* piece : gameA->Treasure) EXPECT_TRUE(piece->activeSelf());
    EXPECT_EQ(gameA->Treasure[4]->GetComponent<Image>()->color, Color::grey());  // not found: grey
    EXPECT_EQ(AudioSource::Recording()->CountPlays("Sound/Clip/Scene/DiamondAC"), 2);
    EXPECT_EQ(AudioSource::Recording()->CountPlays("Sound/Clip/Scene/FrogAC"), 3);
    EXPECT_EQ(AudioSource::Recording()->CountPlays("Sound/Clip/Scene/LightAC"), 5);

    // 3.1 s on the found pieces gather; 1 s later the treasure text shows the prize.
    engine().RunFor(4.0f);
    EXPECT_EQ(gameA->txtTrasureReward->text, "");
    engine().RunFor(0.1f);
    EXPECT_EQ(gameA->txtTrasureReward->text, MyExtension::ToValue2(15000));
    const Vector3 above = gameA->txtTrasureReward->gameObject->position() + Vector3(0, AnimTool::kWorldUnit, 0);
    for (GameObject* piece : gameA->FoundTreasure) EXPECT_LT((piece->position() - above).Magnitude(), 0.5f);
    // The summary 4 s after the gathering began, with picks and treasure together.
    engine().RunFor(2.9f);
    EXPECT_EQ(summary->CloseCall, nullptr);
    engine().RunFor(0.1f);
    EXPECT_NE(summary->CloseCall, nullptr);
    EXPECT_EQ(gameA->AllWinCoins, (10 + 30 + 35 + 40 + 20 + 150) * 100);
    EXPECT_EQ(summary->BonusGameWinNumText->text, MyExtension::ToStringN0(gameA->AllWinCoins));
    CloseSummary(gameA);
    EXPECT_EQ(MC()->StateOfSpin(), SpinStates::Idle);
}

TEST_F(ThumbelinaBonusTest, AFoundPieceFliesToTheTrayPlaceOfItsSiblingIndex) {
    ScriptIdentityShuffles(Random::Script());
    StartA(4);
    gameA->Frog[3]->Click();  // piece 3
    engine().RunFor(0.95f);
    EXPECT_GT((gameA->Treasure[3]->position() - gameA->TreasureAnimPos[3]->position()).Magnitude(), 10.0f);
    engine().RunFor(1.1f);
    EXPECT_LT((gameA->Treasure[3]->position() - gameA->TreasureAnimPos[3]->position()).Magnitude(), 0.5f);
    // An empty frog turns edge-on instead.
    gameA->Frog[8]->Click();
    engine().RunFor(0.6f);
    EXPECT_FLOAT_EQ(gameA->Frog[8]->gameObject->localEulerAngles.y, 90.0f);
}

TEST_F(ThumbelinaBonusTest, TheTreasureGameChecksItsSceneData) {
    struct Case {
        std::function<void(New4ThumbelinaBonusA&)> damage;
        std::string error;
    };
    const Case cases[] = {
        {[](auto& g) { g.TreasureTransform.pop_back(); }, "New4ThumbelinaBonusA.TreasureTransform: 12 entries, 13 expected"},
        {[](auto& g) { g.TreasureTransform[5] = 3; }, "New4ThumbelinaBonusA.TreasureTransform: piece 3 lies under two"},
        {[](auto& g) { g.TreasureTransform[0] = 6; }, "New4ThumbelinaBonusA.TreasureTransform: entry 0 is 6"},
        {[](auto& g) { g.TreasureTransform[4] = 0; }, "New4ThumbelinaBonusA.TreasureTransform: piece 5 lies under no"},
        {[](auto& g) { g.Frog[3] = nullptr; }, "New4ThumbelinaBonusA.Frog: entry 3 is missing"},
        {[](auto& g) { g.Light[7] = g.Light[2]; }, "New4ThumbelinaBonusA.Light: entry 7 repeats"},
        {[](auto& g) { g.RewardText.pop_back(); }, "New4ThumbelinaBonusA.RewardText: 12 entries, 13 expected"},
        {[](auto& g) { g.TreasureAnimPos.pop_back(); }, "New4ThumbelinaBonusA.TreasureAnimPos: 4 entries"},
        {[](auto& g) { g.txtTrasureReward = nullptr; }, "New4ThumbelinaBonusA.txtTrasureReward is missing"},
    };
    for (const Case& c : cases) {
        New4ThumbelinaBonusA copy = *gameA;
        c.damage(copy);
        EXPECT_EQ(copy.CheckSceneData().rfind(c.error, 0), 0u) << copy.CheckSceneData();
    }
}

TEST_F(ThumbelinaBonusTest, ATreasureGameStartedOnABadTableOffersNothingAndHandsBack) {
    gameA->TreasureTransform = {1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0};
    LogCapture log;
    StartA(4);
    EXPECT_TRUE(log.Contains("New4ThumbelinaBonusA.TreasureTransform: entry 5 is 6"));
    EXPECT_EQ(gameA->AutoPlayChoiceCount(), 0);
    gameA->Frog[5]->Click();
    gameA->GetReward(5);
    CloseSummary(gameA);
    EXPECT_EQ(Won(), 0);
    EXPECT_EQ(MC()->StateOfSpin(), SpinStates::Idle);
}

TEST_F(ThumbelinaBonusTest, TheTreasureGamePaysWhatItsRulesPlayGives) {
    for (uint64_t seed : {1u, 7u, 42u, 1234u}) {
        for (int symbols : {4, 5}) {
            SCOPED_TRACE(std::to_string(seed) + " " + std::to_string(symbols));
            RecordingRng rng(seed);
            const int64_t expected = PlayTreasureGame(rng, symbols, kBet, kLines);
            ASSERT_EQ(rng.draws.size(), 26u + kTreasurePicks);
            ScriptedRandom& draws = Random::Script();
            for (size_t i = 0; i < 26; ++i) draws.PushByte(uint8_t(rng.draws[i]));
            coinsBefore = Data()->TotalCoins();
            StartA(symbols);
            // The autoplay driver's choices are the rules' player's: k-th open frog in index order.
            for (size_t i = 26; i < rng.draws.size(); ++i) {
                ASSERT_EQ(gameA->AutoPlayChoiceCount(), int(13 - (i - 26)));
                gameA->AutoPlayChoose(int(rng.draws[i]));
            }
            EXPECT_EQ(Won(), expected);
            CloseSummary(gameA);
        }
    }
}

// ---- wheel walk ---------------------------------------------------------------------------------------

TEST_F(ThumbelinaBonusTest, ThrowsCreditTheStepUnderThePointerTimesTheLap) {
    struct Case {
        std::vector<int> throws;
        std::vector<int32_t> allMultiple;  // after each throw
        int lastNowPos;
        bool ends;
    };
    const Case table[] = {
        {{12}, {16}, 12, true},                           // twelve from the start: the big step, 16 at once
        {{1, 1}, {1, 2}, 2, false},                       // step 0, then step 1; the walk goes on
        {{3, 3}, {1, 2}, 6, false},
        {{10, 12, 1, 1, 9}, {3, 4, 6, 8, 14}, 10, true},  // 21 -> 22 begins lap 2 (1 x 2); step 9 again ends it
        {{5, 12, 6}, {1, 3, 5}, 0, false},                // a throw that ends on step 22 credits it in the new lap
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.throws.size());
        coinsBefore = Data()->TotalCoins();
        ScriptedRandom& draws = Random::Script();
        for (int t : c.throws) draws.PushInt(t);
        StartB();
        for (size_t i = 0; i < c.throws.size(); ++i) {
            Throw();
            EXPECT_EQ(gameB->AllMultiple, c.allMultiple[i]) << "throw " << i;
            EXPECT_TRUE(WheelPointsAt(gameB->NowPos));
        }
        EXPECT_EQ(gameB->NowPos, c.lastNowPos);
        EXPECT_EQ(gameB->IsDecided(), c.ends);
        if (c.ends) {
            EXPECT_EQ(Won(), int64_t(c.allMultiple.back()) * kBet);  // paid at the last stop
            CloseSummary(gameB);
            EXPECT_EQ(Won(), int64_t(c.allMultiple.back()) * kBet);
        } else {
            EXPECT_EQ(Won(), 0);
            EXPECT_EQ(gameB->AutoPlayChoiceCount(), 1);
            // Leave the walk: the next start begins a fresh one.
            objectB->SetActive(false);
            dispatcher->Step = 0;
        }
    }
}

TEST_F(ThumbelinaBonusTest, ANewLapRelabelsTheStepsAsTheWheelMovesOntoStepTwentyTwo) {
    ScriptedRandom& draws = Random::Script();
    for (int t : {11, 12}) draws.PushInt(t);
    StartB();
    Throw();  // NowPos 11: step 10, 4
    gameB->GoButton->Click();
    ASSERT_TRUE(RunUntil([&] { return gameB->NowPos == 22; }, 5));
    EXPECT_EQ(gameB->Round, 1);
    EXPECT_EQ(gameB->RewardText[11]->text, "16");
    ASSERT_TRUE(RunUntil([&] { return gameB->NowPos == 0; }, 1));  // onto step 22
    EXPECT_EQ(gameB->Round, 2);
    EXPECT_EQ(gameB->RewardText[11]->text, "32");
    EXPECT_EQ(gameB->RewardText[22]->text, "2");
    ASSERT_TRUE(RunUntil([&] { return gameB->AutoPlayChoiceCount() == 1; }, 5));
    EXPECT_EQ(gameB->AllMultiple, 4 + 1 * 2);
    EXPECT_TRUE(gameB->BeenHere[22]);
    EXPECT_FALSE(gameB->IsDecided());
}

TEST_F(ThumbelinaBonusTest, AThrowPopsItsNumberThenTurnsTheWheelAStepAQuarterSecond) {
    ScriptedRandom& draws = Random::Script();
    draws.PushInt(4);
    StartB();
    gameB->GoButton->Click();
    gameB->GoButton->Click();  // a second tap during the throw throws nothing
    EXPECT_EQ(draws.Remaining(), 0u);
    EXPECT_EQ(gameB->GoStep, 4);
    EXPECT_EQ(gameB->AutoPlayChoiceCount(), 0);
    engine().RunFor(0.95f);
    EXPECT_EQ(gameB->NowPos, -1);
    EXPECT_EQ(gameB->StepNum->text, "4");
    engine().RunFor(0.1f);
    EXPECT_EQ(gameB->NowPos, 1);
    engine().RunFor(0.25f);
    EXPECT_EQ(gameB->NowPos, 2);
    engine().RunFor(0.6f);  // the fourth step is made; its quarter second runs to 2 s after the tap
    EXPECT_EQ(gameB->NowPos, 4);
    EXPECT_FALSE(gameB->GoButton->interactable);
    engine().RunFor(0.15f);
    EXPECT_TRUE(gameB->GoButton->interactable);
    EXPECT_EQ(gameB->AllMultiple, 1);
    EXPECT_TRUE(gameB->BeenHereObj[3]->activeSelf());
    EXPECT_FALSE(gameB->BeenHereObj[4]->activeSelf());
    EXPECT_TRUE(WheelPointsAt(4));
}

TEST_F(ThumbelinaBonusTest, TheStepUnderThePointerIsTheOneTheWheelCredits) {
    // The scene lays the steps out the way the angle formula turns them: at every position the step the
    // walk credits stands closest to the fixed pointer at the top.
    GameObject* pointer = gameB->RewardFather->FindChild("Pointer");
    ASSERT_NE(pointer, nullptr);
    for (int nowPos = 0; nowPos < New4ThumbelinaBonusB::kSteps; ++nowPos) {
        gameB->RoundObj->localEulerAngles.z = gameB->WheelAngle(nowPos);
        int nearest = -1;
        float best = 1e9f;
        for (int s = 0; s < New4ThumbelinaBonusB::kSteps; ++s) {
            const float d = (gameB->RewardText[size_t(s)]->gameObject->position() - pointer->position()).Magnitude();
            if (d < best) best = d, nearest = s;
        }
        EXPECT_EQ(nearest, New4ThumbelinaBonusB::StepUnderPointer(nowPos)) << nowPos;
    }
}

TEST_F(ThumbelinaBonusTest, TheWheelWalkPaysWhatItsRulesPlayGives) {
    for (uint64_t seed : {3u, 11u, 99u, 2024u, 77777u}) {
        SCOPED_TRACE(seed);
        RecordingRng rng(seed);
        const int64_t expected = PlayBoardWalk(rng, kBet, BoardWalkVariant::Wheel);
        ScriptedRandom& draws = Random::Script();
        for (uint32_t d : rng.draws) draws.PushInt(int(d) + 1);
        coinsBefore = Data()->TotalCoins();
        StartB();
        ASSERT_TRUE(RunUntil([&] {
            if (gameB->AutoPlayChoiceCount() > 0) gameB->AutoPlayChoose(0);
            return gameB->IsDecided();
        }, 120));
        EXPECT_EQ(draws.Remaining(), 0u);
        EXPECT_EQ(Won(), expected);
        EXPECT_EQ(gameB->AllWinCoins, expected);
        CloseSummary(gameB);
    }
}

TEST_F(ThumbelinaBonusTest, TheWheelWalkChecksItsSceneData) {
    struct Case {
        std::function<void(New4ThumbelinaBonusB&)> damage;
        std::string error;
    };
    const Case cases[] = {
        {[](auto& g) { g.BeenHereObj.pop_back(); }, "New4ThumbelinaBonusB.BeenHereObj: 22 entries, 23 expected"},
        {[](auto& g) { g.RewardText[4] = nullptr; }, "New4ThumbelinaBonusB.RewardText: entry 4 is missing"},
        {[](auto& g) { g.RoundObj = nullptr; }, "New4ThumbelinaBonusB.RoundObj is missing"},
        {[](auto& g) { g.GoButton = nullptr; }, "New4ThumbelinaBonusB.GoButton is missing"},
        {[](auto& g) { g.HalfStep = 0; }, "New4ThumbelinaBonusB.HalfStep"},
    };
    for (const Case& c : cases) {
        New4ThumbelinaBonusB copy = *gameB;
        c.damage(copy);
        EXPECT_EQ(copy.CheckSceneData().rfind(c.error, 0), 0u) << copy.CheckSceneData();
    }
    // Started anyway on a short list, the walk throws nothing and closes with nothing won.
    gameB->BeenHereObj.pop_back();
    StartB();
    EXPECT_EQ(gameB->AutoPlayChoiceCount(), 0);
    gameB->Go();
    CloseSummary(gameB);
    EXPECT_EQ(Won(), 0);
}

// ---- both games in one spin ---------------------------------------------------------------------------

TEST_F(ThumbelinaBonusTest, OneSpinPlaysTheFrogsThenTheWheelByAutoplayThenHandsBack) {
    Random::Seed(5);
    RewardPhase({SpinWinLine(C::BonusA, 4), SpinWinLine(C::BonusB, 3)});
    dispatcher->StartSpecailState();
    for (BonusGameFrame* game : {static_cast<BonusGameFrame*>(gameA), static_cast<BonusGameFrame*>(gameB)}) {
        ASSERT_TRUE(game->gameObject->activeSelf());
        ASSERT_TRUE(RunUntil([&] {
            if (game->AutoPlayChoiceCount() > 0) game->AutoPlayChoose(game->AutoPlayChoiceCount() - 1);
            return game->IsDecided();
        }, 120));
        EXPECT_GT(game->AllWinCoins, 0);
        CloseSummary(game);
    }
    EXPECT_EQ(Won(), gameA->AllWinCoins + gameB->AllWinCoins);
    EXPECT_EQ(MC()->StateOfSpin(), SpinStates::Idle);
}
