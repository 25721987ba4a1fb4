// The designers' tool against the game: the simulator playing the game's own rules (RunSimulation, play
// rules) and the machine itself, at the same bet and lines, agree on the return of the base game and of the free
// spins within their 95 % intervals, each interval from its own sample's spread.
//
// The machine is the bare machine of the scene (its strips, paytable, lines, modes and mode switches). A spin
// through the whole cycle takes a few game seconds of frames, so the many spins a comparison needs go along the
// machine's outcome path instead, in the order its spin routine takes it (the mode switch, the free-spin count,
// the drawn window, the evaluation and the coin value), without the reels and the waiting. A first check plays
// a few hundred spins through the real cycle and the same spins along the outcome path from the same seed, and
// requires the very same spins, free-spin series and coins from both.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MachineSceneFixture.h"
#include "core/FeatureRules.h"
#include "core/MachineTable.h"
#include "core/PaybackSimulator.h"

namespace {
struct PlayedSpin {
    GameMode mode;
    bool free;
    int64_t coins;
    int bonusStarts = 0;  // the bonus games the dispatcher starts after this spin
    bool operator==(const PlayedSpin& o) const { return mode == o.mode && free == o.free && coins == o.coins; }
};

// The bonus games the dispatcher starts after a spin with this win list, as its rungs read it.
int BonusStarts(GameMode mode, const MachineInfo& machine, const std::vector<SpinWinLine>& wins) {
    auto has = [&](CardType t) {
        for (const SpinWinLine& w : wins)
            if (w.WinType == t) return true;
        return false;
    };
    if (FreeSpinWinGivesUpBonusGames(mode) && has(CardType::FreeSpin)) return 0;
    int starts = 0;
    for (CardType trigger : kBonusTriggers) {
        const BonusGame game = BonusGameOf(mode, trigger);
        if (game == BonusGame::None || (game == BonusGame::CoinGrab && !machine.coinGrab)) continue;
        starts += has(trigger);
    }
    return starts;
}

}  // namespace

class PaybackAgreementTest : public MachineSceneTest {
protected:
    // One spin along the machine's outcome path, as its spin routine takes it.
    PlayedSpin OutcomeOfOneSpin(MachineController* mc) {
        mc->CheckChangeGameMode();
        const bool free = mc->FreeSpinTime != 0;
        if (free) {
            mc->FreeSpinTime -= 1;
            mc->LastFreeSpinTime = mc->FreeSpinTime;
        } else {
            mc->LastFreeSpinTime = -1;
        }
        const GameMode mode = mc->NowUseGameMode;
        mc->SlotsList_Result = mc->SpinResult();
        mc->JudgeReward(mc->SlotsList_Result, mc->WinResultList);
        mc->WinCoinsNow = mc->GetWinCoins();
        return {mode, free, mc->WinCoinsNow, BonusStarts(mode, *MachineTable::Find(mc->activeScene), mc->WinResultList)};
    }

    // The machine's return per paid spin, base game and free spins apart, over `spins` paid spins.
    struct MachineSample {
        std::vector<double> base, free, starts;
        int64_t series = 0;
    };
    MachineSample PlayMachine(MachineController* mc, int spins) {
        MachineSample sample;
        const double bet = static_cast<double>(mc->BetCoinsNow);
        // Every paid spin and the free spins it starts: the series a paid spin grants is played before the next.
        PlayedSpin spin = OutcomeOfOneSpin(mc);
        while (static_cast<int>(sample.base.size()) < spins) {
            EXPECT_FALSE(spin.free);
            double free = 0;
            double starts = spin.bonusStarts;
            sample.base.push_back(static_cast<double>(spin.coins) / bet);
            bool series = false;
            for (spin = OutcomeOfOneSpin(mc); spin.free; spin = OutcomeOfOneSpin(mc)) {
                free += static_cast<double>(spin.coins) / bet;
                starts += spin.bonusStarts;
                series = true;
            }
            sample.starts.push_back(starts);
            sample.series += series;
            sample.free.push_back(free);
        }
        return sample;
    }

    // compareFree: the outcome path leaves out what the reels' stop adds (the sticky wilds of New1Vamo's free
    // spins), so there the free spins are compared by the real cycle's long runs, not here.
    void ExpectAgreement(const std::string& machine, int spins, int64_t simulatedSpins, bool compareFree = true) {
        MachineController* mc = OpenBareMachine(machine);
        ASSERT_TRUE(mc && mc->isReady) << machine;
        Random::Seed(20240315);
        const MachineSample sample = PlayMachine(mc, spins);
        SimulationOptions options;
        options.mode = BaseModeOf(mc->NowUseGameMode);
        options.spins = simulatedSpins;
        options.threads = 2;
        options.seed = 5;
        options.bet = mc->BetCoinsNow;
        options.lines = mc->RewardLinesNumber;
        options.rules = SimulationRules::Play;
        options.machine = machine;
        const auto sim = RunSimulation(options);
        ASSERT_TRUE(sim) << machine;
        const ReturnFigure base = MeanWithInterval(sample.base), free = MeanWithInterval(sample.free);
        const auto text = [](const ReturnFigure& f) {
            return std::to_string(f.mean) + " [" + std::to_string(f.low) + ", " + std::to_string(f.high) + "]";
        };
        std::printf("%s at bet %lld on %d lines: machine base %s free %s (%lld series in %d spins); tool base %s free %s\n",
                    machine.c_str(), static_cast<long long>(mc->BetCoinsNow), mc->RewardLinesNumber, text(base).c_str(),
                    text(free).c_str(), static_cast<long long>(sample.series), spins, text(sim->Base()).c_str(),
                    text(sim->Free()).c_str());
        EXPECT_TRUE(base.Overlaps(sim->Base())) << machine << " base: machine " << text(base) << ", tool " << text(sim->Base());
        if (compareFree) {
            EXPECT_TRUE(free.Overlaps(sim->Free())) << machine << " free: machine " << text(free) << ", tool " << text(sim->Free());
        }
        EXPECT_EQ(sample.series > 0, sim->series > 0) << machine;
        // The bonus games started per paid spin: the machine's dispatcher against the tool's starts. Each game
        // then pays by the rules the tool plays (the games' own tests hold a game to its rules draw for draw).
        const ReturnFigure starts = MeanWithInterval(sample.starts);
        int64_t toolStarts = 0;
        for (const char* name : {"Bonus", "BonusAAnyLine", "BonusB", "Jackpot"}) toolStarts += sim->Trigger(name);
        const double rate = static_cast<double>(toolStarts) / static_cast<double>(sim->spins);
        const double half = 1.959964 * std::sqrt(rate / static_cast<double>(sim->spins));
        const ReturnFigure tool{rate, 0, rate - half, rate + half};
        std::printf("%s bonus starts per spin: machine %s, tool %s\n", machine.c_str(), text(starts).c_str(), text(tool).c_str());
        EXPECT_TRUE(starts.Overlaps(tool)) << machine << " bonus starts: machine " << text(starts) << ", tool " << text(tool);
        EXPECT_EQ(starts.mean > 0, toolStarts > 0) << machine;
    }
};

// The outcome path is the spin cycle's: from one seed, the spins the cycle plays and the spins along the
// outcome path are the same, free-spin series included.
TEST_F(PaybackAgreementTest, TheOutcomePathPlaysTheSpinsOfTheRealCycle) {
    constexpr int kSpins = 600;
    MachineController* mc = OpenBareMachine("New3atkTheLittleMermaid");
    ASSERT_TRUE(mc && mc->isReady);
    Data()->SetTotalCoins(1'000'000'000);
    std::vector<PlayedSpin> cycle;
    mc->AddDele_OnSpinStart([&] { cycle.push_back({mc->NowUseGameMode, mc->LastFreeSpinTime != -1, mc->WinCoinsNow}); },
                            this);
    Random::Seed(77);
    Time::timeScale = 20;  // the outcomes never depend on the speed
    mc->IsAutoSpin = true;
    mc->OneSpin();
    ASSERT_TRUE(RunUntil([&] { return cycle.size() >= kSpins; }, 60 * kSpins));
    mc->IsAutoSpin = false;
    ASSERT_TRUE(RunUntilIdle(600));
    Time::timeScale = 1;
    cycle.resize(kSpins);

    // The same machine from where it started: its base mode, no free spin, the same seed.
    if (mc->NowUseGameMode != GameMode::New3atk) mc->ChangeGameMode(GameMode::New3atk);
    mc->FreeSpinTime = 0;
    mc->LastFreeSpinTime = -1;
    Random::Seed(77);
    std::vector<PlayedSpin> path;
    while (path.size() < kSpins) path.push_back(OutcomeOfOneSpin(mc));
    int freeSpins = 0;
    for (const PlayedSpin& spin : cycle) freeSpins += spin.free;
    EXPECT_GE(freeSpins, 10) << "the run holds no free-spin series to compare";
    for (size_t i = 0; i < cycle.size(); ++i) {
        ASSERT_EQ(path[i], cycle[i]) << "spin " << i << ": mode " << GameModeName(path[i].mode) << " / "
                                     << GameModeName(cycle[i].mode) << ", coins " << path[i].coins << " / " << cycle[i].coins;
    }
}

TEST_F(PaybackAgreementTest, New3atkPlaysAsTheToolSays) { ExpectAgreement("New3atkTheLittleMermaid", 400'000, 4'000'000); }

TEST_F(PaybackAgreementTest, Old18200B7PlaysAsTheToolSays) { ExpectAgreement("Old18200B7TinderBox", 1'000'000, 8'000'000); }

TEST_F(PaybackAgreementTest, TheBonusGamesStartAsTheToolSays) {
    ExpectAgreement("New1VamoTheElfOfTheRose", 200'000, 4'000'000, false);
    for (const char* machine : {"New2FishmanTheNightingale", "New4HexbreaThumbelina", "Old18200B7TheUglyDuckling"})
        ExpectAgreement(machine, 200'000, 4'000'000);
}
