// The coin-grab game of the Ugly Duckling machine: the pot (twice the bet, half the bet a touch, truncated),
// the count-down and the 19 seconds in which touches count, coins that fly on hidden once touched, the pot
// paid into the wallet alone at the end of play, the summary 2 s later and the one hand-back through the
// dispatcher's fade; the same game at any frame rate; the autoplay driver's once-a-second touches; and the
// check of the scene data.
#include <gtest/gtest.h>

#include "JournalRows.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "BonusFixture.h"
#include "bonus/FlyCoin.h"
#include "bonus/GrabCoin.h"
#include "core/CoinGrabRules.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "reels/BonusGameWinNum.h"
#include "scenes/BonusScenes.h"
#include "scenes/PresentationBuilders.h"

namespace {
using C = CardType;
constexpr const char* kMachine = "Old18200B7TheUglyDuckling";

struct CountingRng {
    uint32_t Below(uint32_t n) { return n ? uint32_t(calls++ % n) : 0; }
    uint64_t calls = 0;
};

std::vector<nlohmann::json> BonusJournal() { return JournalRows("bonusWin"); }
}  // namespace

class GrabCoinTest : public BonusTest {
protected:
    // The machine with its dispatcher, win summary and the coin-grab game as the scene builds them.
    GrabCoin* OpenGame() {
        OpenBareMachine(kMachine, nullptr, [this](MachineSceneParts& parts) {
            BuildMachineHud(parts);
            BuildWinPresentation(parts);
            gameObject = BuildGrabCoin(parts.overlay, nullptr);
        });
        dispatcher = SpecialRewardController::instance;
        MakeToolkit();
        GameObject* shown = gameObject;
        SpecialRewardController::GrabCoinGame = [shown] { return shown; };
        return gameObject ? gameObject->GetComponent<GrabCoin>() : nullptr;
    }

    // A Jackpot spin's reward phase: rung 6 fades the game in; one second later it is shown.
    void StartGame(int64_t bet) {
        MC()->BetCoinsNow = bet;
        RewardPhase({SpinWinLine(C::Jackpot, 3)});
        dispatcher->StartSpecailState();
        ASSERT_TRUE(RunUntil([this] { return gameObject->activeSelf(); }, 1.1f));
    }
    bool RunUntilGo() {
        return RunUntil([this] { return Grab()->Timer() > 0; }, 4.1f);
    }
    GrabCoin* Grab() { return gameObject->GetComponent<GrabCoin>(); }
    static Button* PressOf(FlyCoin* coin) { return coin->gameObject->GetComponent<Button>(); }
    // A coin placed in the middle of the band, as slow as coins go.
    FlyCoin* CoinInMiddle(int index = 0) {
        FlyCoin* coin = Grab()->listCoins[size_t(index)];
        coin->gameObject->localPosition = {0, 0, 0};
        coin->coinSpeed = 10;
        return coin;
    }
    // Plays like the autoplay driver: a touch (a uniform choice among the coins in sight) whenever one is in
    // sight and a second has passed since the last, frames of `frame` seconds, until the game is over.
    int DriveOnceASecond(float frame, uint32_t seed) {
        int touches = 0;
        double last = -1e9;
        uint64_t draw = seed;
        for (int i = 0; i < int(40.0f / frame) && !Grab()->IsOver(); ++i) {
            const int open = Grab()->AutoPlayChoiceCount();
            if (open > 0 && Time::timeAsDouble - last >= 1.0 - 1e-6) {
                draw = draw * 6364136223846793005ull + 1442695040888963407ull;
                Grab()->AutoPlayChoose(int((draw >> 33) % uint64_t(open)));
                last = Time::timeAsDouble;
                ++touches;
            }
            engine().Frame(frame);
        }
        return touches;
    }

    GameObject* gameObject = nullptr;
};

TEST_F(GrabCoinTest, ThePotIsTwiceTheBetAndHalfTheBetATouch) {
    struct Case {
        int64_t bet;
        int touches;
        int64_t pot;
    };
    const Case cases[] = {{1000, 0, 2000}, {1000, 1, 2500}, {1000, 10, 7000}, {25, 1, 62}, {25, 3, 86}, {1, 2, 2}};
    for (const Case& c : cases) EXPECT_EQ(CoinGrabPot(c.bet, c.touches), c.pot) << c.bet << " " << c.touches;
    EXPECT_EQ(CoinGrabTouchPrize(25), 12);
    EXPECT_EQ(kAutoPlayGrabTouches, 19);
    CountingRng rng;
    EXPECT_EQ(PlayCoinGrab(rng, 1000), 2000 + 19 * 500);
    EXPECT_EQ(rng.calls, 0u);

    // The game pays the same: the touches land on coins in the middle of the band.
    for (const Case& c : cases) {
        SetUp();
        GrabCoin* grab = OpenGame();
        ASSERT_NE(grab, nullptr);
        StartGame(c.bet);
        ASSERT_TRUE(RunUntilGo());
        const int64_t coins = Data()->TotalCoins();
        for (int t = 0; t < c.touches; ++t) PressOf(CoinInMiddle(t))->PointerDown();
        EXPECT_EQ(grab->TotalGrabCoins(), c.pot) << c.bet << " " << c.touches;
        ASSERT_TRUE(RunUntil([grab] { return grab->IsOver(); }, 21.0f));
        EXPECT_EQ(Data()->TotalCoins(), coins + c.pot) << c.bet << " " << c.touches;
        TearDown();
    }
}

TEST_F(GrabCoinTest, CountDownThenNineteenSecondsOfTouchesThenThePotIsPaidAndShown) {
    LogCapture log;
    GrabCoin* grab = OpenGame();
    ASSERT_NE(grab, nullptr);
    EXPECT_EQ(grab->CheckSceneData(), "");
    MC()->WinCoinsNow = 300;
    const int64_t wonBefore = MachineController::totalWin;
    StartGame(1000);
    const int64_t coins = Data()->TotalCoins();
    EXPECT_EQ(grab->txtTimer->text, "20");
    EXPECT_EQ(grab->txtTotalGrabCoins->text, "2,000");
    EXPECT_EQ(grab->txtTip->text, "");
    for (FlyCoin* coin : grab->listCoins) {
        EXPECT_TRUE(coin->gameObject->activeSelf());
        EXPECT_LT(coin->gameObject->localPosition.x, -0.5f * kCanvasWidth);
        EXPECT_LE(std::fabs(coin->gameObject->localPosition.y), GrabCoin::AREA_Y);
        EXPECT_GE(coin->coinSpeed, 10);
        EXPECT_LE(coin->coinSpeed, 19);
    }

    // The count-down: nothing counts, nothing flies, nothing is offered to the autoplay driver.
    FlyCoin* early = CoinInMiddle(0);
    for (const char* tip : {"3", "2", "1"}) {
        ASSERT_TRUE(RunUntil([grab, tip] { return grab->txtTip->text == tip; }, 1.05f)) << tip;
        EXPECT_EQ(grab->AutoPlayChoiceCount(), 0) << tip;
        PressOf(early)->PointerDown();
        PressOf(early)->PointerUp(false);
    }
    EXPECT_EQ(grab->TotalGrabCoins(), 2000);
    EXPECT_TRUE(early->gameObject->activeSelf());
    EXPECT_FLOAT_EQ(early->gameObject->localPosition.x, 0.0f);

    ASSERT_TRUE(RunUntilGo());
    EXPECT_EQ(grab->txtTip->text, "Go");
    EXPECT_EQ(grab->Timer(), 19.0f);
    EXPECT_EQ(grab->txtTimer->text, "19");
    const double go = Time::timeAsDouble;
    ASSERT_TRUE(RunUntil([grab] { return grab->Timer() == 1.0f; }, 18.05f));
    EXPECT_NEAR(Time::timeAsDouble - go, 18.0, 0.02);
    PressOf(CoinInMiddle(1))->PointerDown();  // the last second still counts
    EXPECT_EQ(grab->TotalGrabCoins(), 2500);
    ASSERT_TRUE(RunUntil([grab] { return grab->Timer() == 0.0f; }, 1.05f));
    EXPECT_EQ(grab->txtTimer->text, "0");

    // Clock at 0: a touch adds nothing, the coins stand still, and GameOver comes a second later.
    FlyCoin* late = CoinInMiddle(2);
    PressOf(late)->PointerDown();
    EXPECT_TRUE(late->gameObject->activeSelf());
    EXPECT_EQ(grab->AutoPlayChoiceCount(), 0);
    engine().RunFor(0.5f);
    EXPECT_FLOAT_EQ(late->gameObject->localPosition.x, 0.0f);
    EXPECT_FALSE(grab->IsOver());
    ASSERT_TRUE(RunUntil([grab] { return grab->IsOver(); }, 0.55f));

    // Paid at the end of play, into the wallet only, with its journal row, before any summary.
    EXPECT_EQ(Data()->TotalCoins(), coins + 2500);
    EXPECT_EQ(MachineController::totalWin, wonBefore);
    EXPECT_EQ(MC()->WinCoinsNow, 300);
    const std::vector<nlohmann::json> rows = BonusJournal();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["amount"], 2500);
    EXPECT_EQ(rows[0]["machine"], kMachine);
    BonusGameWinNum* summary = BonusGameWinNum::instance;
    ASSERT_NE(summary, nullptr);
    EXPECT_FALSE(summary->IsOpen());
    engine().RunFor(0.6f);
    for (FlyCoin* coin : grab->listCoins) EXPECT_FLOAT_EQ(coin->gameObject->localScale.x, 0.0f);

    engine().RunFor(1.35f);
    EXPECT_FALSE(summary->IsOpen());
    engine().RunFor(0.1f);
    ASSERT_TRUE(summary->IsOpen());
    EXPECT_EQ(summary->BonusGameWinNumText->text, "2,500");

    // OK: the dispatcher's fade; the game hides at its midpoint and hands back at its end, once.
    ScriptedRandom& draws = Random::Script();
    draws.PushInt(0);       // no rate prompt
    draws.PushFloat(0.5f);  // no diamond chest
    summary->OK->Click();
    EXPECT_TRUE(dispatcher->imgTransition->gameObject->activeSelf());
    engine().RunFor(1.02f);
    EXPECT_FALSE(gameObject->activeSelf());
    EXPECT_EQ(MC()->StateOfSpin(), SpinStates::ShowFreeSpinWinAndRewardTransitions);
    engine().RunFor(1.02f);
    EXPECT_EQ(MC()->StateOfSpin(), SpinStates::Idle);
    EXPECT_EQ(dispatcher->Step, 0);
    grab->ExitGame();
    engine().RunFor(2.1f);
    EXPECT_EQ(MC()->StateOfSpin(), SpinStates::Idle);
    EXPECT_EQ(Data()->TotalCoins(), coins + 2500);
    EXPECT_EQ(BonusJournal().size(), 1u);
    for (const LogCapture::Line& line : log.Lines()) EXPECT_NE(line.type, LogType::Error) << line.text;
}

TEST_F(GrabCoinTest, ATouchedCoinFliesOnHiddenAndComesBackOnItsNextPass) {
    GrabCoin* grab = OpenGame();
    StartGame(1000);
    ASSERT_TRUE(RunUntilGo());
    FlyCoin* coin = CoinInMiddle(0);
    const int before = grab->AutoPlayChoiceCount();
    // A double tap: the second press finds the coin gone, and a call of the handler does nothing either.
    PressOf(coin)->PointerDown();
    PressOf(coin)->PointerUp(false);
    PressOf(coin)->PointerDown();
    grab->OnBtnGrab(coin);
    EXPECT_EQ(grab->TotalGrabCoins(), 2500);
    EXPECT_FALSE(coin->gameObject->activeSelf());
    EXPECT_EQ(grab->AutoPlayChoiceCount(), before - 1);

    engine().RunFrames(30);  // 10 units a frame at 60 frames a second
    EXPECT_NEAR(coin->gameObject->localPosition.x, 300.0f, 0.01f);
    EXPECT_FALSE(coin->gameObject->activeSelf());
    // It leaves the right edge (half the width plus a coin's width) and starts a new pass, shown.
    ASSERT_TRUE(RunUntil([coin] { return coin->gameObject->activeSelf(); }, 1.0f));
    EXPECT_LT(coin->gameObject->localPosition.x, -0.5f * kCanvasWidth);
    EXPECT_EQ(grab->TotalGrabCoins(), 2500);
}

TEST_F(GrabCoinTest, CoinsFlyAndTheClockRunsByGameTimeAtAnyFrameRate) {
    for (float fps : {30.0f, 60.0f, 120.0f}) {
        SetUp();
        GrabCoin* grab = OpenGame();
        StartGame(1000);
        ASSERT_TRUE(RunUntilGo());
        FlyCoin* coin = CoinInMiddle(0);
        coin->gameObject->localPosition.x = -600;
        const double go = Time::timeAsDouble;
        for (int i = 0; i < int(fps); ++i) engine().Frame(1.0f / fps);
        EXPECT_NEAR(coin->gameObject->localPosition.x, 0.0f, 0.5f) << fps;  // 600 units a second
        while (grab->Timer() > 0) engine().Frame(1.0f / fps);
        EXPECT_NEAR(Time::timeAsDouble - go, 19.0, 1.5 / fps) << fps;
        TearDown();
    }
}

TEST_F(GrabCoinTest, TheAutoplayDriverTouchesOnceASecondAndIsPaidWhatTheRulesSay) {
    struct Case {
        float fps;
        uint32_t seed;
    };
    for (const Case& c : {Case{60, 1}, Case{60, 2}, Case{60, 3}, Case{60, 4}, Case{30, 5}, Case{30, 6},
                          Case{120, 7}, Case{120, 8}}) {
        SetUp();
        Random::Seed(c.seed);
        GrabCoin* grab = OpenGame();
        StartGame(25);
        const int64_t coins = Data()->TotalCoins();
        ASSERT_TRUE(RunUntilGo());
        EXPECT_EQ(DriveOnceASecond(1.0f / c.fps, c.seed), kAutoPlayGrabTouches) << c.fps << " " << c.seed;
        CountingRng rng;
        EXPECT_EQ(grab->TotalGrabCoins(), PlayCoinGrab(rng, 25)) << c.fps << " " << c.seed;
        EXPECT_EQ(Data()->TotalCoins(), coins + PlayCoinGrab(rng, 25));
        EXPECT_EQ(grab->AutoPlayChoiceCount(), 0);
        // The summary, closed as the driver closes it, and the machine back at rest.
        BonusGameWinNum* summary = BonusGameWinNum::instance;
        ASSERT_TRUE(RunUntil([summary] { return summary->IsOpen(); }, 2.1f));
        Random::Script().PushFloat(0.5f);
        summary->OK->Click();
        EXPECT_TRUE(RunUntil([this] { return MC()->StateOfSpin() == SpinStates::Idle; }, 2.1f));
        TearDown();
    }
}

TEST_F(GrabCoinTest, AGameCanBePlayedAgainFromAFreshStart) {
    GrabCoin* grab = OpenGame();
    StartGame(1000);
    ASSERT_TRUE(RunUntilGo());
    PressOf(CoinInMiddle(0))->PointerDown();
    ASSERT_TRUE(RunUntil([grab] { return grab->IsOver(); }, 20.1f));
    BonusGameWinNum* summary = BonusGameWinNum::instance;
    ASSERT_TRUE(RunUntil([summary] { return summary->IsOpen(); }, 2.1f));
    Random::Script().PushFloat(0.5f);
    summary->OK->Click();
    ASSERT_TRUE(RunUntil([this] { return MC()->StateOfSpin() == SpinStates::Idle; }, 2.1f));

    const int64_t coins = Data()->TotalCoins();
    StartGame(200);
    EXPECT_EQ(grab->TotalGrabCoins(), 400);
    EXPECT_EQ(grab->Timer(), 0.0f);
    for (FlyCoin* coin : grab->listCoins) {
        EXPECT_TRUE(coin->gameObject->activeSelf());
        EXPECT_EQ(coin->gameObject->localScale, Vector3::one());
    }
    ASSERT_TRUE(RunUntilGo());
    PressOf(CoinInMiddle(3))->PointerDown();
    ASSERT_TRUE(RunUntil([grab] { return grab->IsOver(); }, 20.1f));
    EXPECT_EQ(Data()->TotalCoins(), coins + 500);
}

TEST_F(GrabCoinTest, DamagedSceneDataIsNamedAndAGameStartedAnywayStillEnds) {
    struct Case {
        const char* what;
        std::function<void(GrabCoin*)> damage;
        const char* error;
    };
    const Case cases[] = {
        {"no coins", [](GrabCoin* g) { g->listCoins.clear(); }, "GrabCoin.listCoins: no coins"},
        {"missing coin", [](GrabCoin* g) { g->listCoins[3] = nullptr; }, "GrabCoin.listCoins: entry 3 is missing"},
        {"same coin twice", [](GrabCoin* g) { g->listCoins[5] = g->listCoins[1]; },
         "GrabCoin.listCoins: entries 1 and 5 are the same coin"},
        {"coin without picture", [](GrabCoin* g) { g->listCoins[2]->imgCoin = nullptr; },
         "GrabCoin.listCoins: entry 2 has no picture (imgCoin)"},
        {"coin elsewhere",
         [](GrabCoin* g) { g->listCoins[0]->gameObject->SetParent(g->gameObject->parent()); },
         "GrabCoin.listCoins: entry 0 lies outside the game"},
        {"no clock", [](GrabCoin* g) { g->txtTimer = nullptr; }, "GrabCoin.txtTimer: missing"},
        {"no pot", [](GrabCoin* g) { g->txtTotalGrabCoins = nullptr; }, "GrabCoin.txtTotalGrabCoins: missing"},
        {"no count-down", [](GrabCoin* g) { g->txtTip = nullptr; }, "GrabCoin.txtTip: missing"},
        {"no coin picture", [](GrabCoin* g) { g->sprCoin = nullptr; }, "GrabCoin.sprCoin: missing"},
    };
    for (const Case& c : cases) {
        SetUp();
        GrabCoin* grab = OpenGame();
        ASSERT_EQ(grab->CheckSceneData(), "");
        c.damage(grab);
        EXPECT_EQ(grab->CheckSceneData(), c.error) << c.what;
        // Started anyway, the game plays to its end and pays its pot.
        StartGame(100);
        ASSERT_TRUE(RunUntilGo()) << c.what;
        for (int i = 0; i < 3; ++i) {
            if (grab->AutoPlayChoiceCount() > 0) grab->AutoPlayChoose(0);
            engine().RunFor(1.0f);
        }
        grab->AutoPlayChoose(99);  // out of range: nothing
        EXPECT_TRUE(RunUntil([grab] { return grab->IsOver(); }, 20.1f)) << c.what;
        EXPECT_GE(grab->TotalGrabCoins(), 200) << c.what;
        TearDown();
    }
}
