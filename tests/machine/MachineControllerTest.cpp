// The machine's spin cycle on a bare machine (columns and cards, no bars or presentation): start-up and its
// errors, bets, paying in and out, the state machine with its timings, early stop, daily free spins,
// automatic spins with the store and the advert pause, and the free-spin modes.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "../scenes/MachineSceneFixture.h"
#include "base/Money.h"
#include "machine/CardsImagesSetting.h"
#include "machine/CardsMultipleSettingComponent.h"
#include "machine/CardsTypeSetting.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Button.h"
#include "reels/BonusGameWinNum.h"
#include "machine/New1VamoViscousWild.h"

namespace {
using C = CardType;

// Frame counts of the machine's cycle events, for timing checks.
struct CycleClock {
    // Keys are either "stop" plus a column number or a state's name. A key can hold several
    // frames, in the order they were noted, since a column or a state can come round more than
    // once.
    std::map<std::string, std::vector<long long>> at;
    void Note(const std::string& what) { at[what].push_back(Time::frameCount); }
    // Gives -1 for an event that was never noted. The anticipation test relies on this to tell
    // whether a column's stop has already been recorded.
    long long First(const std::string& what) const {
        auto it = at.find(what);
        return it == at.end() || it->second.empty() ? -1 : it->second.front();
    }
};
}  // namespace

// Adds one known winning window and a frame-by-frame observer to the machine scene fixture.
// Balances are checked against the 1000000 coins a test starts with, unless the test sets its own.
class MachineControllerTest : public MachineSceneTest {
protected:
    // Three B1 on line 1 (the middle row) and nothing else: 20 line bets on New3atk.
    static ResultGrid ThreeB1() {
        // The bet is spread over 50 lines, so a win of 20 line bets is bet * 20 / 50: a bet of 100
        // pays 40.
        return Grid({{C::B2, C::B1, C::B3}, {C::B4, C::B1, C::B5}, {C::A2, C::B1, C::A3}, {C::B2, C::B3, C::B4},
                     {C::B5, C::A4, C::B2}});
    }
    // Runs frames while noting the frame in which each column stopped scrolling and the states reached.
    void WatchSpin(CycleClock& clock, float seconds) {
        // One flag per column, so that a column which stays at rest for many frames is noted once,
        // at the frame it stopped.
        std::vector<bool> stopped(MC()->Stacks.size(), false);
        SpinStates last = MC()->StateOfSpin();
        // The engine runs 60 frames a second here, so 6 seconds are 360 frames. The frame
        // distances in the tests below rest on the same rate.
        const int frames = static_cast<int>(seconds * 60);
        bool scrolling = false;
        for (int f = 0; f < frames; ++f) {
            // The frame runs before anything is sampled, so each note carries the number of the
            // frame in which the change became visible.
            engine().RunFrames(1);
            for (size_t c = 0; c < MC()->Stacks.size(); ++c) {
                if (MC()->Stacks[c]->CanAnima) scrolling = true;
                // Before the spin starts the columns are at rest too and would look stopped.
                // Nothing is noted until a column has been seen moving, which expects the columns
                // to set off in the same frame.
                if (scrolling && !MC()->Stacks[c]->CanAnima && !stopped[c]) {
                    stopped[c] = true;
                    clock.Note("stop" + std::to_string(c));
                }
            }
            // States are compared once per frame, so a state entered and left within a single
            // frame leaves no note.
            if (MC()->StateOfSpin() != last) {
                last = MC()->StateOfSpin();
                clock.Note(std::string(SpinStatesName(last)));
            }
        }
    }
};

TEST_F(MachineControllerTest, StartsUpWithStripsLinesBetAndAFirstWindow) {
    MachineController* mc = OpenBareMachine("New3atkTheSnowMan");
    ASSERT_NE(mc, nullptr);
    EXPECT_TRUE(mc->isReady);
    EXPECT_EQ(MachineController::curMachine, mc);
    EXPECT_FLOAT_EQ(mc->AnimaSpeed, 15.1f);
    ASSERT_EQ(mc->SlotsList_Original.size(), 5u);
    EXPECT_EQ(mc->SlotsList_Original[0].size(), 32u);
    EXPECT_EQ(mc->AllCardsList.size(), 5u);
    // Five columns of four cards. Row 0 is an extra card outside the window; window row r is card
    // r + 1, which is why the loops over cards in these tests skip index 0.
    EXPECT_EQ(mc->totalCardsCount, 20);
    EXPECT_EQ(mc->RewardLinesNumber, 50);
    EXPECT_EQ(mc->RewardLines.size(), 50u);
    // Anticipation frames from the third column on, hidden under the machine.
    ASSERT_EQ(mc->StackImage.size(), 3u);
    EXPECT_EQ(mc->StackImage[0]->gameObject->parent(), mc->gameObject);
    EXPECT_FALSE(mc->StackImage[0]->gameObject->activeSelf());
    // The first window shows symbols of the strips.
    for (const auto& column : mc->AllCardsList)
        for (size_t r = 1; r < column.size(); ++r) EXPECT_NE(column[r]->TypeOfCard, C::None);
}

// Each companion is taken away in turn. Set-up must log the missing one by name and leave the
// machine not ready, and a machine that is not ready must ignore a spin without taking coins.
TEST_F(MachineControllerTest, AMissingCompanionStopsSetUpWithItsName) {
    struct Case {
        const char* missing;
        const char* error;
    };
    for (const Case& c : {Case{"images", "Missing Component : CardsImagesSetting!"},
                          Case{"paytable", "Missing Component : CardsMultipleSetting!"},
                          Case{"strips", "Missing Component : CardsTypeSetting!"}}) {
        SCOPED_TRACE(c.missing);
        // The fixture's own SetUp ran once before the test body, so every case has to reset the
        // engine and set up again by hand. Otherwise the second case would still hold the machine
        // and the log effects of the first.
        Engine::Get().Reset();
        SetUp();
        LogCapture cap;
        // Held as a std::string so that the comparisons in the callback compare text; with a const
        // char* they would compare pointers.
        const std::string missing = c.missing;
        MachineController* mc = OpenBareMachine("New3atkTheSnowMan", nullptr, [missing](MachineSceneParts& parts) {
            if (missing == "images") Object::DestroyImmediate(parts.machine->GetComponent<CardsImagesSetting>());
            if (missing == "paytable")
                Object::DestroyImmediate(parts.machine->GetComponent<CardsMultipleSettingComponent>());
            if (missing == "strips") Object::DestroyImmediate(parts.machine->GetComponent<CardsTypeSetting>());
        });
        ASSERT_NE(mc, nullptr);
        EXPECT_TRUE(cap.Contains(c.error));
        EXPECT_FALSE(mc->isReady);
        mc->OneSpin();
        // A spin normally starts one frame after its request, so five frames are enough for a
        // wrongly accepted one to show in the state and the balance.
        engine().RunFrames(5);
        EXPECT_EQ(mc->StateOfSpin(), SpinStates::Idle);
        EXPECT_EQ(Data()->TotalCoins(), 1000000);
    }
}

TEST_F(MachineControllerTest, WithoutThePersistentObjectTheMachineSendsTheGameToTheStart) {
    Object::DestroyImmediate(manager);
    // Set by the scene's own loader, which proves that the scene was really loaded and not merely
    // named as the active one.
    bool started = false;
    SceneManager::Register("StartScene", [&] { started = true; });
    LogCapture cap;
    OpenBareMachine("New3atkTheSnowMan");
    EXPECT_TRUE(started);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "StartScene");
}

TEST_F(MachineControllerTest, StripsThatCannotLoadShowAMessageAndReturnToTheLobby) {
    // The third name is no symbol, so the strip text is found but cannot be turned into strips.
    // This is a different failure from the missing component above: the player gets a message and
    // is sent back.
    Resources::AddText("CardTypeData/New3atk", "A1,A2,NotASymbol");
    bool started = false;
    SceneManager::Register("LobbyScene", [&] { started = true; });
    LogCapture cap;
    MachineController* mc = OpenBareMachine("New3atkTheSnowMan");
    // Removed before the first ASSERT, because a failing ASSERT leaves the test at once and the
    // broken strips would stay behind for later tests.
    Resources::RemoveText("CardTypeData/New3atk");
    ASSERT_NE(mc, nullptr);
    EXPECT_FALSE(mc->isReady);
    EXPECT_TRUE(cap.Contains("This machine cannot be played"));
    GameObject* message = GameObject::Find("LoadFailedMessage");
    ASSERT_NE(message, nullptr);
    // Both ways of asking for a spin are tried, the direct one and the button's. Neither may cost
    // a coin while the message is up.
    mc->OneSpin();
    mc->MachineSpin();
    // Written after the failed start, so the check at the end shows that leaving the machine does
    // not overwrite the player's stored bet.
    PlayerPrefs::SetInt("BetIndex", 3);
    engine().RunFor(3.1f);
    EXPECT_TRUE(started);
    EXPECT_EQ(Data()->TotalCoins(), 1000000);
    EXPECT_EQ(PlayerPrefs::GetInt("BetIndex", 0), 3);
}

TEST_F(MachineControllerTest, BetListFollowsTheLevelAndAStoredIndexOfZeroStartsAtOne) {
    PlayerPrefs::SetInt("BetIndex", 0);
    MachineController* mc = OpenBareMachine("New3atkTheSnowMan");
    ASSERT_GE(mc->BetList.size(), 2u);
    EXPECT_EQ(mc->BetList[0], 10);
    // The list begins with the fixed bet of 10, followed by the highest bet of each level reached.
    // That makes index 1 the level 1 maximum, which is where a stored 0 ends up.
    EXPECT_EQ(mc->BetList[1], DataManager::GetCurMaxBet(1));
    EXPECT_EQ(mc->BetIndex, 1);
    EXPECT_EQ(mc->BetCoinsNow, mc->BetList[1]);

    // A stored index beyond the list is lowered to its end; a level-up rebuilds the list.
    PlayerPrefs::SetInt("BetIndex", 40);
    Data()->SetPlayerLevel(6);
    // Raised by hand after the level and the stored index are in place, since the handler reads
    // both when it rebuilds the list.
    Data()->Dele_PlayerLevelUp.Raise();
    // Built the way the machine's list must come out: in level order, with a level whose maximum
    // is already present adding nothing. A list of n bets therefore lowers the stored 40 to n - 1.
    std::vector<int64_t> expected{10};
    for (int level = 1; level <= 6; ++level)
        if (std::find(expected.begin(), expected.end(), DataManager::GetCurMaxBet(level)) == expected.end())
            expected.push_back(DataManager::GetCurMaxBet(level));
    EXPECT_EQ(mc->BetList, expected);
    EXPECT_EQ(mc->BetIndex, static_cast<int>(expected.size()) - 1);

    // The bet buttons walk the list, store the index and announce the bet; they stop at both ends.
    std::vector<int64_t> announced;
    mc->AddDele_UpdateBetValue([&](int64_t bet) { announced.push_back(bet); }, this);
    // The index is already at the top, so this press must leave it there.
    mc->AddBetValue();
    EXPECT_EQ(mc->BetIndex, static_cast<int>(expected.size()) - 1);
    // From the top, size - 1 presses reach index 0. The three further ones check that the bottom
    // holds and the index does not turn negative.
    for (size_t i = 0; i < expected.size() + 2; ++i) mc->ReduceBetValue();
    EXPECT_EQ(mc->BetIndex, 0);
    EXPECT_EQ(mc->BetCoinsNow, 10);
    // The default of -1 keeps a key that was never written from passing as a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("BetIndex", -1), 0);
    EXPECT_EQ(announced.back(), 10);
}

TEST_F(MachineControllerTest, PayingInTakesTheBetGivesExperienceAndFillsThePiggyBank) {
    MachineController* mc = OpenBareMachine("New3atkTheSnowMan");
    // Set directly, past the bet list. 90 percent of 2501 is 2250.9, so the piggy bank's share
    // depends on rounding and has to match MultiplyCoins exactly.
    mc->BetCoinsNow = 2501;
    const int64_t exp = Data()->PlayerExp();
    mc->InsertCoins();
    EXPECT_EQ(Data()->TotalCoins(), 1000000 - 2501);
    EXPECT_EQ(DataManager::instance->RunTotal(CoinFlow::Bet), 2501);
    EXPECT_EQ(Data()->PiggyBankCoins(), MultiplyCoins(2501, 0.9f));
    EXPECT_GT(Data()->PlayerExp() + Data()->PlayerLevel(), exp);
}

TEST_F(MachineControllerTest, OneSpinWithoutAWinRunsTheCycleWithItsTimings) {
    MachineController* mc = OpenBareMachine("New3atkTheSnowMan");
    std::vector<std::string> events;
    mc->AddDele_OnSpinInit([&] { events.push_back("init"); }, this);
    mc->AddDele_OnSpinStart([&] { events.push_back("start"); }, this);
    mc->AddDele_Processing([&] { events.push_back("processing"); }, this);
    mc->AddDele_Idle([&] { events.push_back("idle"); }, this);
    int stackStops = 0;
    mc->Dele_OnStackStop.Add([&](StackScript*) { ++stackStops; }, this);

    // The window has to be set before the request, as the spin takes its result when it starts and
    // not when the reels stop.
    mc->forcedResult = NoWinGrid();
    const int64_t bet = mc->BetCoinsNow;
    // Taken just before the request, as the zero point for the start check below.
    const long long pressed = Time::frameCount;
    mc->OneSpin();
    CycleClock clock;
    WatchSpin(clock, 6.0f);

    EXPECT_EQ(events, (std::vector<std::string>{"init", "start", "processing", "idle"}));
    EXPECT_EQ(mc->SlotsList_Result, NoWinGrid());
    EXPECT_TRUE(mc->WinResultList.empty());
    EXPECT_EQ(Data()->TotalCoins(), 1000000 - bet);
    EXPECT_EQ(mc->totalSpinCount, 1);
    EXPECT_EQ(MachineController::totalCost, bet);
    // One stop event per column, not one per card.
    EXPECT_EQ(stackStops, 5);
    // The spin starts one frame after the request, the first column stops 1 s later, the others 0.3 s apart.
    const long long start = clock.First("OnSpin");
    EXPECT_EQ(start, pressed + 1);
    EXPECT_EQ(clock.First("OnStop"), start + 60);
    // 0.3 s are 18 frames, so the last column stops at start + 60 + 72, which is 132 frames after
    // the start and well inside the 360 watched.
    for (int c = 0; c < 5; ++c) EXPECT_EQ(clock.First("stop" + std::to_string(c)), start + 60 + 18 * c) << c;
    // Every card shows its result once settled.
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_EQ(mc->AllCardsList[c][r + 1]->TypeOfCard, NoWinGrid()[c][r]);
    EXPECT_EQ(mc->StateOfSpin(), SpinStates::Idle);
}

TEST_F(MachineControllerTest, PayingOutHappensHalfASecondAfterTheLastCardSettles) {
    MachineController* mc = OpenBareMachine("New3atkTheSnowMan");
    mc->forcedResult = ThreeB1();
    long long settled = -1, paid = -1;
    int64_t coinsAtSettle = 0;
    mc->Dele_OnStackStop.Add([&](StackScript* s) {
        if (s == mc->Stacks.back()) {
            settled = Time::frameCount;
            // Read after the bet was taken and before the win is paid, so the difference checked
            // later is the win alone.
            coinsAtSettle = Data()->TotalCoins();
        }
    }, this);
    mc->AddDele_Processing([&] { paid = Time::frameCount; }, this);
    mc->OneSpin();
    ASSERT_TRUE(RunUntil([&] { return paid >= 0; }, 6));
    // The bottom card of the last column settles last (it lands in the same frame as the rest of its column
    // or later), and the win waits exactly 0.5 s after it.
    EXPECT_EQ(paid, settled + 30);
    // Multiplied before dividing, because integer division first would lose the fraction of a bet
    // that is not a multiple of 50: 10 * 20 / 50 is 4, while 10 / 50 * 20 is 0.
    const int64_t win = mc->BetCoinsNow * 20 / 50;
    EXPECT_EQ(mc->WinCoinsNow, win);
    EXPECT_EQ(Data()->TotalCoins(), coinsAtSettle + win);
    EXPECT_EQ(DataManager::instance->RunTotal(CoinFlow::SpinWin), win);
    EXPECT_EQ(MachineController::totalWin, win);
    ASSERT_TRUE(RunUntilIdle());
}

// The rule is a plain function of the window, so it is checked without opening a machine. A column
// holds back once the columns before it contain two of the same special, or a single BonusB. The
// first two columns never hold back in these cases, even when the first already has two scatters,
// and specials of different kinds are not added together.
TEST_F(MachineControllerTest, AnticipationColumnsFollowTheSpecialsOfTheColumnsBefore) {
    struct Case {
        const char* name;
        ResultGrid grid;
        std::vector<bool> expected;
    };
    const ResultColumn plain{C::A1, C::A2, C::A3};
    const std::vector<Case> cases = {
        {"one scatter", Grid({{C::Scatter, C::A1, C::A2}, plain, plain, plain, plain}), {0, 0, 0, 0, 0}},
        {"a scatter in each of the first two",
         Grid({{C::Scatter, C::A1, C::A2}, {C::A1, C::Scatter, C::A2}, plain, plain, plain}), {0, 0, 1, 1, 1}},
        {"two scatters in the first", Grid({{C::Scatter, C::A1, C::Scatter}, plain, plain, plain, plain}), {0, 0, 1, 1, 1}},
        {"one BonusB", Grid({plain, {C::A1, C::BonusB, C::A2}, plain, plain, plain}), {0, 0, 1, 1, 1}},
        {"two different specials", Grid({{C::Scatter, C::A1, C::A2}, {C::Bonus, C::A1, C::A2}, plain, plain, plain}),
         {0, 0, 0, 0, 0}},
        {"a second scatter in the third", Grid({{C::Scatter, C::A1, C::A2}, plain, {C::Scatter, C::A1, C::A2}, plain, plain}),
         {0, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MachineController::AnticipationColumns(c.grid), c.expected);
    }
}

TEST_F(MachineControllerTest, AnAnticipationColumnHoldsOneSecondLongerWithItsFrameShown) {
    MachineController* mc = OpenBareMachine("New3atkTheSnowMan");
    // Two scatters in the first two columns: columns 3, 4, 5 hold back.
    mc->forcedResult = Grid({{C::Scatter, C::B1, C::B2}, {C::B3, C::Scatter, C::B4}, {C::A2, C::B3, C::B1},
                             {C::B2, C::B1, C::A4}, {C::B3, C::B4, C::A2}});
    AudioSource::Recording()->Clear();
    mc->OneSpin();
    CycleClock clock;
    bool frameShown = false;
    // Seven seconds are 420 frames. With three columns held back the last one stops 252 frames
    // after the first, so the whole spin fits.
    for (int f = 0; f < 60 * 7; ++f) {
        engine().RunFrames(1);
        // The frame is visible just while its column holds back, so it is looked for in every
        // frame and remembered.
        frameShown = frameShown || mc->StackImage[0]->gameObject->activeSelf();
        // The state test leaves out the time before the stop begins, when a column that has not
        // set off yet would count as stopped. It does the work that the scrolling flag does in
        // WatchSpin.
        for (size_t c = 0; c < 5; ++c)
            if (!mc->Stacks[c]->CanAnima && clock.First("stop" + std::to_string(c)) < 0 && mc->StateOfSpin() != SpinStates::OnSpin &&
                mc->StateOfSpin() != SpinStates::Idle)
                clock.Note("stop" + std::to_string(c));
    }
    const long long first = clock.First("stop0");
    EXPECT_EQ(clock.First("stop1"), first + 18);
    // The holds add up, because a column waits for the one before it: the third column is 60
    // frames late, the fourth 120 and the fifth 180, each on top of the usual 18 frames per
    // column.
    EXPECT_EQ(clock.First("stop2"), first + 36 + 60);
    EXPECT_EQ(clock.First("stop3"), first + 54 + 120);
    EXPECT_EQ(clock.First("stop4"), first + 72 + 180);
    EXPECT_TRUE(frameShown);
    for (Image* frame : mc->StackImage) EXPECT_FALSE(frame->gameObject->activeSelf());
    EXPECT_EQ(mc->StateOfSpin(), SpinStates::Idle);
}

TEST_F(MachineControllerTest, PressingSpinWhileTheReelsRunStopsThemFastAndDuringTheStopDoesNothing) {
    // 0.05 s are 3 frames, the distance expected between two columns after a fast stop.
    MachineController* mc = OpenBareMachine("New3atkTheSnowMan", [](MachineInfo& s) { s.stackStopFastTime = 0.05f; });
    mc->forcedResult = NoWinGrid();
    mc->MachineSpin();
    // 20 frames are well short of the 60 after which the reels would begin to stop by themselves.
    engine().RunFrames(20);
    ASSERT_EQ(mc->StateOfSpin(), SpinStates::OnSpin);
    const long long pressed = Time::frameCount;
    mc->MachineSpin();
    EXPECT_EQ(mc->StateOfSpin(), SpinStates::OnStop);
    // The stop that was scheduled at the spin's start has to be cancelled, or it would fire later
    // and run the stop a second time.
    EXPECT_FALSE(mc->IsInvoking("McStopAnima"));
    CycleClock clock;
    std::vector<bool> stopped(5, false);
    // Sampling comes before running the frame here, because the press stops the first column
    // within the call itself. Sampled afterwards, that stop would appear one frame late.
    for (int f = 0; f < 120; ++f) {
        for (int c = 0; c < 5; ++c)
            if (!mc->Stacks[c]->CanAnima && !stopped[c]) {
                stopped[c] = true;
                clock.at["stop"].push_back(Time::frameCount);
            }
        if (f == 2) mc->MachineSpin();  // during OnStop: nothing
        engine().RunFrames(1);
    }
    ASSERT_EQ(clock.at["stop"].size(), 5u);
    EXPECT_EQ(clock.at["stop"][0], pressed);
    for (int c = 1; c < 5; ++c) EXPECT_EQ(clock.at["stop"][c] - clock.at["stop"][c - 1], 3) << c;
    // One bet gone and one spin counted: neither the second nor the third press started or paid
    // for another spin.
    EXPECT_EQ(Data()->TotalCoins(), 1000000 - mc->BetCoinsNow);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(mc->totalSpinCount, 1);
}

// Follows a grant of 20 daily spins from waiting to used up. They are won on a bet of 100, cost
// nothing and are left out of totalSpinCount, and dailyFreespinCount goes from 20 to 0 and then to
// -1 with the next paid spin.
TEST_F(MachineControllerTest, DailyFreeSpinsArePaidOnTheDailyBetAndThenTheMachineBetComesBack) {
    Data()->dailyFreespinCount = 20;
    MachineController* mc = OpenBareMachine("New3atkTheSnowMan");
    const int64_t coins = Data()->TotalCoins();
    std::vector<int64_t> announced;
    mc->AddDele_UpdateBetValue([&](int64_t bet) { announced.push_back(bet); }, this);
    // Manual requests, and automatic ones, wait while the grant lasts and its panel has not started it.
    mc->MachineSpin();
    mc->IsAutoSpin = true;
    mc->OneSpin();
    engine().RunFrames(3);
    EXPECT_EQ(mc->StateOfSpin(), SpinStates::Idle);
    EXPECT_EQ(Data()->TotalCoins(), coins);
    EXPECT_EQ(Data()->dailyFreespinCount, 20);
    mc->IsAutoSpin = false;

    // Three B1 on the middle row each spin: the win is counted on the daily bet of 100.
    const ResultGrid win = ThreeB1();
    int spins = 0;
    // The win is already calculated when a spin starts, long before the reels show it, so it can
    // be checked here.
    mc->AddDele_OnSpinStart([&] {
        ++spins;
        EXPECT_EQ(mc->WinCoinsNow, 100 * 20 / 50);
    }, this);
    // Filling FreeSpinTime is what starts the grant; the requests above were refused while it was
    // still 0.
    mc->FreeSpinTime = Data()->dailyFreespinCount;
    // Only the first spin is asked for, and the rest follow by themselves. Each pass sets the
    // window for the next spin and waits for it to start. The bound of 25 leaves room to notice a
    // series longer than 20.
    for (int i = 0; i < 25; ++i) {
        mc->forcedResult = win;
        if (i == 0) mc->OneSpin();
        ASSERT_TRUE(RunUntil([&] { return spins > i || (spins == 20 && mc->StateOfSpin() == SpinStates::Idle); }, 10));
        if (spins == 20) break;
    }
    ASSERT_TRUE(RunUntilIdle());
    // A further second, far more than the pause between spins, shows that no 21st spin follows.
    engine().RunFor(1.0f);
    EXPECT_EQ(spins, 20);
    EXPECT_EQ(mc->totalSpinCount, 0);
    EXPECT_EQ(DataManager::instance->RunTotal(CoinFlow::Bet), 0);
    // 20 wins of 40 coins add 800, with no bet taken off.
    EXPECT_EQ(Data()->TotalCoins(), coins + 20 * (100 * 20 / 50));
    EXPECT_EQ(Data()->dailyFreespinCount, 0);
    ASSERT_FALSE(announced.empty());
    EXPECT_EQ(announced.back(), mc->BetCoinsNow);
    EXPECT_EQ(mc->NowUseGameMode, GameMode::New3atk);

    // The next manual spin is paid normally.
    mc->RemoveDele_OnSpinStart(this);
    mc->AddDele_OnSpinStart([&] { ++spins; }, this);
    mc->forcedResult = NoWinGrid();
    mc->MachineSpin();
    ASSERT_TRUE(RunUntil([&] { return spins == 21; }, 3));
    EXPECT_EQ(DataManager::instance->RunTotal(CoinFlow::Bet), mc->BetCoinsNow);
    EXPECT_EQ(Data()->dailyFreespinCount, -1);
    ASSERT_TRUE(RunUntilIdle());
}

TEST_F(MachineControllerTest, AutoSpinGoesOnAfterAFifthOfASecondUntilNoBetIsAffordable) {
    MachineController* mc = OpenBareMachine("New3atkTheSnowMan");
    mc->BetIndex = 0;
    mc->SetBetValue(0);  // 10 coins a spin
    // 25 coins pay for two spins of 10 and leave 5. No smaller bet exists, so the third request is
    // refused and automatic play ends there.
    Data()->SetTotalCoins(25);
    std::vector<long long> idles, starts;
    mc->AddDele_Idle([&] { idles.push_back(Time::frameCount); }, this);
    mc->AddDele_OnSpinStart([&] { starts.push_back(Time::frameCount); }, this);
    // Set at each spin's start, since automatic spins leave the test no moment of its own to set
    // the window.
    mc->AddDele_OnSpinInit([&] { mc->forcedResult = NoWinGrid(); }, this);
    mc->IsAutoSpin = true;
    mc->OneSpin();
    ASSERT_TRUE(RunUntil([&] { return starts.size() == 2; }, 10));
    // Idle, 0.2 s, the routine's frame, then the spin starts.
    EXPECT_EQ(starts[1] - idles[0], 12 + 1);
    ASSERT_TRUE(RunUntil([&] { return mc->refusedSpins == 1; }, 10));
    EXPECT_EQ(starts.size(), 2u);
    EXPECT_EQ(Data()->TotalCoins(), 5);
    engine().RunFor(2.0f);
    EXPECT_EQ(starts.size(), 2u);
    EXPECT_EQ(mc->StateOfSpin(), SpinStates::Idle);
}

TEST_F(MachineControllerTest, TooFewCoinsDropTheBetToTheLargestAffordable) {
    Data()->SetPlayerLevel(6);
    MachineController* mc = OpenBareMachine("New3atkTheSnowMan");
    const int last = static_cast<int>(mc->BetList.size()) - 1;
    mc->BetIndex = last;
    mc->SetBetValue(last);
    // One coin more than the second bet, so the bet must fall from the top of the list to index 1
    // and leave exactly 1 coin. A counted auto run behaves differently: it stops and keeps its
    // bet.
    Data()->SetTotalCoins(mc->BetList[1] + 1);
    mc->forcedResult = NoWinGrid();
    mc->OneSpin();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(mc->BetIndex, 1);
    EXPECT_EQ(DataManager::instance->RunTotal(CoinFlow::Bet), mc->BetList[1]);
    EXPECT_EQ(Data()->TotalCoins(), 1);
}

TEST_F(MachineControllerTest, AutoSpinShowsOneInterstitialAfterTenMinutes) {
    MachineController* mc = OpenBareMachine("New3atkTheSnowMan");
    int shown = 0;
    // A static hook that holds a reference to the local counter, which is why it is cleared before
    // the test returns.
    MachineController::PlayShowInterstitial = [&] { ++shown; };
    mc->IsAutoSpin = true;
    mc->AutoSpinADCD = kToday;
    // One second short of the 600 that have to pass since AutoSpinADCD; the second round is one
    // second past them.
    DateTime::SetNow(kToday.AddSeconds(599));
    mc->forcedResult = NoWinGrid();
    mc->OneSpin();
    // The machine is still idle in the frame of the request, so waiting for idle straight away
    // would succeed before the spin had begun.
    ASSERT_TRUE(RunUntil([&] { return mc->StateOfSpin() == SpinStates::OnSpin; }, 2));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(shown, 0);
    DateTime::SetNow(kToday.AddSeconds(601));
    // The next automatic spin is already on its way after its 0.2 s pause, so its window is set
    // now, without another request.
    mc->forcedResult = NoWinGrid();
    ASSERT_TRUE(RunUntil([&] { return mc->StateOfSpin() == SpinStates::OnSpin; }, 2));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(shown, 1);
    // Showing the advert moves the mark to the present, so the next ten minutes count from here.
    EXPECT_EQ(mc->AutoSpinADCD, kToday.AddSeconds(601));
    // Switched off before the final wait, or automatic play would keep starting spins.
    mc->IsAutoSpin = false;
    MachineController::PlayShowInterstitial = nullptr;
    ASSERT_TRUE(RunUntilIdle());
}

TEST_F(MachineControllerTest, FreeSpinsSwitchTheModeAndARetriggerOnTheLastStartsANewSeries) {
    MachineController* mc = OpenBareMachine("New3atkTheSnowMan");
    const ResultGrid scatters = Grid({{C::Scatter, C::B1, C::B2}, {C::B3, C::Scatter, C::B4}, {C::A2, C::B3, C::Scatter},
                                      {C::B2, C::B1, C::A4}, {C::B3, C::B4, C::A2}});
    // Three FreeSpin symbols on the top row and three B1 on the middle one.
    const ResultGrid freeSpins = Grid({{C::FreeSpin, C::B1, C::B3}, {C::FreeSpin, C::B1, C::B5},
                                       {C::FreeSpin, C::B1, C::A3}, {C::B2, C::B3, C::B4}, {C::B5, C::A4, C::B2}});
    AudioSource::Recording()->Clear();
    int spins = 0, retriggerSpin = -1;
    std::vector<GameMode> modes;
    std::vector<int64_t> seriesTotals;
    // Chooses the window from the state at each spin's start: scatters for the paid spin, FreeSpin
    // symbols once when one free spin is left, and no win otherwise. retriggerSpin both records
    // the place and keeps the retrigger from repeating.
    mc->AddDele_OnSpinInit([&] {
        if (spins == 0) {
            mc->forcedResult = scatters;
        } else if (mc->FreeSpinTime == 1 && retriggerSpin < 0) {
            mc->forcedResult = freeSpins;
            retriggerSpin = spins;
        } else {
            mc->forcedResult = NoWinGrid();
        }
    }, this);
    mc->AddDele_OnSpinStart([&] {
        ++spins;
        modes.push_back(mc->NowUseGameMode);
        seriesTotals.push_back(mc->FreeSpinWinCoins);
    }, this);
    mc->OneSpin();
    ASSERT_TRUE(RunUntil([&] { return spins == 1; }, 2));
    // The ten spins are granted as soon as the paid spin starts, not when its reels stop.
    EXPECT_EQ(mc->FreeSpinTime, 10);
    EXPECT_EQ(mc->LastFreeSpinTime, -1);
    EXPECT_GT(mc->WinCoinsNow, 0);
    // Ten free spins, the last of which grants eight more, then the paid spin that switches back.
    ASSERT_TRUE(RunUntil([&] { return spins == 1 + 10 + 8 && mc->StateOfSpin() == SpinStates::Idle; }, 120));
    // The paid spin makes the count 1, so the count is 10 when the tenth free spin begins.
    ASSERT_EQ(retriggerSpin, 10);
    for (int i = 1; i < 19; ++i) EXPECT_EQ(modes[i], GameMode::New3atkFreeSpin) << i;
    EXPECT_EQ(modes[0], GameMode::New3atk);
    // The new series' total starts from zero: the spin after the retrigger holds only its own win (none).
    EXPECT_GT(seriesTotals[10], 0);
    EXPECT_EQ(seriesTotals[11], 0);
    // Once for each grant, the first ten spins and the eight added later; the recording was
    // cleared before the first spin.
    EXPECT_EQ(AudioSource::Recording()->CountPlays("Sound/Clip/freespin"), 2);
    EXPECT_EQ(DataManager::instance->RunTotal(CoinFlow::Bet), mc->BetCoinsNow);
    engine().RunFor(1.0f);
    EXPECT_EQ(spins, 19);
    mc->OneSpin();
    ASSERT_TRUE(RunUntil([&] { return spins == 20; }, 3));
    // The mode does not change back when the series runs out, but with the next paid spin.
    EXPECT_EQ(mc->NowUseGameMode, GameMode::New3atk);
    ASSERT_TRUE(RunUntilIdle());
}

TEST_F(MachineControllerTest, AStickyWildOfTheRealCycleStaysForTheSeriesAndGoesWithIt) {
    // The sticky-wild layer with one overlay per cell of the first five columns.
    MachineController* mc = OpenBareMachine("New1VamoTheElfOfTheRose", nullptr, [](MachineSceneParts& parts) {
        GameObject* layer = GameObject::Create("StickyWilds", parts.overlay);
        auto* sticky = layer->AddComponent<New1VamoViscousWild>();
        std::vector<GameObject*>* lists[] = {&sticky->WildRell1, &sticky->WildRell2, &sticky->WildRell3,
                                             &sticky->WildRell4, &sticky->WildRell5};
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 3; ++r) {
                GameObject* overlay = GameObject::Create("Wild" + std::to_string(c) + std::to_string(r), layer);
                // Hidden at first, so no cell shows a wild before one has landed there.
                overlay->SetActive(false);
                lists[c]->push_back(overlay);
            }
    });
    ASSERT_TRUE(mc && mc->isReady);
    New1VamoViscousWild* sticky = New1VamoViscousWild::instance;
    ASSERT_NE(sticky, nullptr);
    // Three FreeSpin symbols start eight free spins at multiplier 1; the first free spin lands a wild in
    // row 0 of column 3; the others show plain symbols.
    ResultGrid trigger = NoWinGrid();
    // One FreeSpin in each of the first three columns, on a different row each time.
    trigger[0][0] = trigger[1][1] = trigger[2][2] = C::FreeSpin;
    ResultGrid wild = NoWinGrid();
    wild[2][0] = C::Wild;
    int spins = 0;
    std::vector<CardType> cell;
    // The wild is forced for the first free spin alone. If later spins still show it in that cell,
    // it comes from the sticky layer and not from the forced window.
    mc->AddDele_OnSpinInit([&] { mc->forcedResult = spins == 0 ? trigger : spins == 1 ? wild : NoWinGrid(); }, this);
    mc->AddDele_OnSpinStart([&] {
        ++spins;
        cell.push_back(mc->SlotsList_Result[2][0]);
    }, this);
    mc->OneSpin();
    // The series plays by itself; its total panel waits for the player at the end.
    ASSERT_TRUE(RunUntil([&] {
        // This condition also acts: it presses OK whenever the total panel can be pressed, since
        // the series would otherwise wait there for good. The panel may not exist yet, hence the
        // null checks.
        if (BonusGameWinNum::instance && BonusGameWinNum::instance->OK && BonusGameWinNum::instance->OK->interactable &&
            BonusGameWinNum::instance->OK->gameObject->activeInHierarchy())
            BonusGameWinNum::instance->OK->Click();
        return spins == 9 && mc->StateOfSpin() == SpinStates::Idle && mc->FreeSpinTime == 0;
    }, 200));
    ASSERT_EQ(cell.size(), 9u);
    EXPECT_EQ(cell[0], NoWinGrid()[2][0]);
    for (int i = 1; i < 9; ++i) EXPECT_EQ(cell[i], C::Wild) << i;
    // Marks are indexed by column, then row. This one outlives the last free spin and is cleared
    // by the next paid spin, together with the mode.
    EXPECT_TRUE(sticky->Rell[2][0]);
    EXPECT_EQ(mc->NowUseGameMode, GameMode::New1VamoFreeSpin);
    // The next spin's routine ends the series: the marks go and the mode returns.
    mc->OneSpin();
    ASSERT_TRUE(RunUntil([&] { return spins == 10; }, 3));
    EXPECT_EQ(mc->NowUseGameMode, GameMode::New1Vamo);
    EXPECT_FALSE(sticky->Rell[2][0]);
    EXPECT_EQ(cell.back(), NoWinGrid()[2][0]);
    // Two paid spins in all, the first and the tenth; the eight between them were free.
    EXPECT_EQ(DataManager::instance->RunTotal(CoinFlow::Bet), 2 * mc->BetCoinsNow);
}
