// Counted auto runs on a bare machine: each stop rule ends the run at the spin it names, free spins play out
// after a stop on a bonus, and turbo shortens the show without changing a single outcome.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scenes/MachineSceneFixture.h"
#include "core/GridText.h"
#include "engine/Random.h"
#include "engine/StateReport.h"

namespace {
using C = CardType;
}  // namespace

class AutoRunTest : public MachineSceneTest {
protected:
    // B1 everywhere: every line pays five of a kind, far above 100x the bet.
    static ResultGrid AllB1() { return ResultGrid(5, ResultColumn{C::B1, C::B1, C::B1}); }
    static ResultGrid ThreeScatters() {
        return Grid({{C::Scatter, C::B1, C::B2}, {C::B3, C::Scatter, C::B4}, {C::A2, C::B3, C::Scatter},
                     {C::B2, C::B1, C::A4}, {C::B3, C::B4, C::A2}});
    }
    // The bare machine at its smallest bet (10), every paid spin's window given by `window` (by paid spin, from
    // 1); free spins win nothing.
    MachineController* Open(std::function<ResultGrid(int)> window) {
        MachineController* mc = OpenBareMachine("New3atkTheSnowMan");
        mc->BetIndex = 0;
        mc->SetBetValue(0);
        mc->AddDele_OnSpinInit([this, mc, window] {
            const bool free = mc->FreeSpinTime > 0;
            if (!free) ++paid;
            mc->forcedResult = free ? NoWinGrid() : window(paid);
        }, this);
        return mc;
    }
    // Starts the run and plays until it has stopped and the machine rests.
    void Play(MachineController* mc, const AutoPlaySettings& settings, float seconds = 120) {
        mc->autoPlaySettings = settings;
        ASSERT_TRUE(mc->StartAutoRun());
        ASSERT_TRUE(RunUntil([mc] { return !mc->autoRun.running; }, seconds)) << "the run never stopped";
        ASSERT_TRUE(RunUntil([mc] {
            return mc->StateOfSpin() == SpinStates::Idle && !mc->IsRunning("DoOneSpin") && !mc->IsInvoking("OneSpin");
        }, seconds));
        engine().RunFor(2.0f);  // nothing more starts
    }
    static AutoPlaySettings Settings(int32_t spins, bool stopOnBonus, int32_t win, int32_t loss) {
        AutoPlaySettings s;
        s.spins = spins;
        s.stopOnBonus = stopOnBonus;
        s.winMultiple = win;
        s.lossMultiple = loss;
        return s;
    }
    int paid = 0;
};

TEST_F(AutoRunTest, TenSpinsPlayTenAndTheButtonIsFreeAgain) {
    MachineController* mc = Open([](int) { return NoWinGrid(); });
    const int64_t coins = Data()->TotalCoins();
    Play(mc, Settings(10, true, 0, 0));
    EXPECT_EQ(mc->autoRun.stopReason, AutoStop::Spins);
    EXPECT_EQ(mc->autoRun.spinsPlayed, 10);
    EXPECT_EQ(mc->autoRun.spinsLeft, 0);
    EXPECT_EQ(mc->totalSpinCount, 10);
    EXPECT_FALSE(mc->IsAutoSpin);
    EXPECT_EQ(Data()->TotalCoins(), coins - 10 * mc->BetCoinsNow);
    const nlohmann::json state = StateReport::Capture()["autoPlay"];
    EXPECT_EQ(state["stopReason"], "spins");
    EXPECT_EQ(state["running"], false);
    EXPECT_EQ(state["startCoins"], coins);
}

TEST_F(AutoRunTest, FreeSpinsStopTheRunWhenAskedAndStillPlayOut) {
    MachineController* mc = Open([](int spin) { return spin == 3 ? ThreeScatters() : NoWinGrid(); });
    Play(mc, Settings(25, true, 0, 0));
    EXPECT_EQ(mc->autoRun.stopReason, AutoStop::Bonus);
    EXPECT_EQ(mc->autoRun.spinsPlayed, 3);
    // The ten free spins played by themselves, then nothing more.
    EXPECT_EQ(paid, 3);
    EXPECT_EQ(mc->FreeSpinTime, 0);
}

TEST_F(AutoRunTest, FreeSpinsAreNotCountedWhenTheRunPlaysOn) {
    MachineController* mc = Open([](int spin) { return spin == 3 ? ThreeScatters() : NoWinGrid(); });
    Play(mc, Settings(10, false, 0, 0));
    EXPECT_EQ(mc->autoRun.stopReason, AutoStop::Spins);
    EXPECT_EQ(mc->autoRun.spinsPlayed, 10);
    EXPECT_EQ(paid, 10);
}

TEST_F(AutoRunTest, AWinAboveTheLimitStopsAfterItsSpin) {
    for (auto [multiple, reason, spins] : {std::tuple{100, AutoStop::Win, 4}, std::tuple{0, AutoStop::Spins, 10}}) {
        TearDown();
        SetUp();
        paid = 0;
        MachineController* mc = Open([](int spin) { return spin == 4 ? AllB1() : NoWinGrid(); });
        int64_t biggest = 0;
        mc->AddDele_Processing([&] { biggest = std::max(biggest, mc->WinCoinsNow); }, this);
        Play(mc, Settings(10, false, multiple, 0));
        EXPECT_GT(biggest, 100 * mc->BetCoinsNow);
        EXPECT_EQ(mc->autoRun.stopReason, reason) << multiple << "x";
        EXPECT_EQ(mc->autoRun.spinsPlayed, spins) << multiple << "x";
    }
}

TEST_F(AutoRunTest, TheLossLimitStopsExactlyAtItsAmount) {
    // Spins that never win: at 10 coins a spin a limit of 10x is reached by the tenth spin exactly, and the
    // eleventh, which would pass it, never starts.
    MachineController* mc = Open([](int) { return NoWinGrid(); });
    Data()->SetTotalCoins(1000);
    Play(mc, Settings(0, false, 0, 10));
    EXPECT_EQ(mc->autoRun.stopReason, AutoStop::Loss);
    EXPECT_EQ(mc->autoRun.lossLimit, 100);
    EXPECT_EQ(mc->autoRun.spinsPlayed, 10);
    EXPECT_EQ(Data()->TotalCoins(), 900);
    EXPECT_EQ(mc->autoRun.stopCoins, 900);
    EXPECT_EQ(mc->refusedSpins, 0);
}

TEST_F(AutoRunTest, ABalanceThatCannotPayTheBetStopsWithoutLoweringIt) {
    Data()->SetPlayerLevel(6);
    MachineController* mc = Open([](int) { return NoWinGrid(); });
    mc->BetIndex = 1;
    mc->SetBetValue(1);
    const int64_t bet = mc->BetCoinsNow;
    Data()->SetTotalCoins(3 * bet + bet / 2);
    Play(mc, Settings(0, false, 0, 0));
    EXPECT_EQ(mc->autoRun.stopReason, AutoStop::Coins);
    EXPECT_EQ(mc->autoRun.spinsPlayed, 3);
    EXPECT_EQ(mc->BetCoinsNow, bet);
    EXPECT_EQ(Data()->TotalCoins(), bet / 2);
    EXPECT_EQ(mc->refusedSpins, 1);
}

TEST_F(AutoRunTest, AutoSpinSwitchedOffElsewhereEndsTheRun) {
    MachineController* mc = Open([](int) { return NoWinGrid(); });
    mc->autoPlaySettings = Settings(50, false, 0, 0);
    ASSERT_TRUE(mc->StartAutoRun());
    ASSERT_TRUE(RunUntil([&] { return paid == 3; }, 30));
    mc->IsAutoSpin = false;
    ASSERT_TRUE(RunUntil([mc] { return !mc->autoRun.running; }, 10));
    EXPECT_EQ(mc->autoRun.stopReason, AutoStop::Interrupted);
    ASSERT_TRUE(RunUntilIdle());
    engine().RunFor(2.0f);
    EXPECT_EQ(paid, 3);
}

TEST_F(AutoRunTest, StoppingCallsOffTheSpinAskedForButNotTheFreeSpins) {
    MachineController* mc = Open([](int spin) { return spin == 1 ? ThreeScatters() : NoWinGrid(); });
    mc->autoPlaySettings = Settings(50, false, 0, 0);
    ASSERT_TRUE(mc->StartAutoRun());
    // Between two free spins the next one is already asked for: the player's stop leaves it.
    ASSERT_TRUE(RunUntil([mc] { return mc->FreeSpinTime > 0 && mc->IsInvoking("OneSpin"); }, 30));
    mc->StopAutoSpin(AutoStop::Player);
    EXPECT_TRUE(mc->IsInvoking("OneSpin"));
    ASSERT_TRUE(RunUntil([mc] { return mc->FreeSpinTime == 0 && mc->StateOfSpin() == SpinStates::Idle; }, 60));
    engine().RunFor(2.0f);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(mc->autoRun.stopReason, AutoStop::Player);
}

// Turbo is the show only: the same seed plays the same windows, wins and coins, in less game time.
TEST_F(AutoRunTest, TurboChangesNoOutcome) {
    struct Played {
        std::vector<std::string> spins;
        int64_t coins = 0;
        double seconds = 0;
    };
    const auto play = [this](bool turbo) {
        TearDown();
        SetUp();
        Random::Seed(20261224);
        MachineController* mc = OpenBareMachine("New3atkTheSnowMan");
        Played played;
        mc->AddDele_Processing([mc, &played] {
            played.spins.push_back(GridToText(mc->SlotsList_Result) + " / " + std::to_string(mc->WinCoinsNow));
        }, this);
        AutoPlaySettings settings;
        settings.spins = 50;
        settings.stopOnBonus = false;
        settings.turbo = turbo;
        mc->autoPlaySettings = settings;
        const double start = Time::timeAsDouble;
        EXPECT_TRUE(mc->StartAutoRun());
        EXPECT_TRUE(RunUntil([mc] { return !mc->autoRun.running && mc->StateOfSpin() == SpinStates::Idle; }, 600));
        played.seconds = Time::timeAsDouble - start;
        played.coins = Data()->TotalCoins();
        EXPECT_EQ(mc->autoRun.stopReason, AutoStop::Spins);
        return played;
    };
    const Played normal = play(false);
    const Played turbo = play(true);
    ASSERT_GE(normal.spins.size(), 50u);
    EXPECT_EQ(turbo.spins, normal.spins);
    EXPECT_EQ(turbo.coins, normal.coins);
    EXPECT_LT(turbo.seconds, normal.seconds * 0.75);
}
