// The simulator: the game's own rules against a player built on the machine's evaluation (JudgeReward) on
// strips dense in free spins, grants inside them and wilds; the payback model of the machines' own test kept as
// it is; bonus starts that pay nothing in play; and bets far beyond 64-bit sums.
#include <gtest/gtest.h>

#include <cmath>

#include "base/Xoshiro256.h"
#include "core/MachineTable.h"
#include "core/PaybackSimulator.h"
#include "core/SpinEvaluator.h"

namespace {
using C = CardType;

// The machine's draw from the test's own generator.
struct Draw {
    Xoshiro256 rng;
    int Range(int low, int high) { return low + static_cast<int>(rng.Below(static_cast<uint32_t>(high - low))); }
};

// Strips of twelve of a mode: wilds, some high and low symbols, and the given specials on the given reels.
ReelStrips DenseStrips(std::initializer_list<std::pair<CardType, int>> specials, uint64_t seed) {
    Xoshiro256 rng(seed);
    const CardType pool[] = {C::Wild, C::A1, C::A2, C::B1, C::B2, C::B3, C::B3, C::B4};
    ReelStrips strips(5);
    for (size_t j = 0; j < 5; ++j) {
        for (int i = 0; i < 12; ++i) strips[j].push_back(pool[rng.Below(8)]);
        int at = 0;
        for (auto [symbol, reels] : specials)
            if (static_cast<int>(j) < reels) strips[j][size_t(at += 5) % 12] = symbol;
    }
    return strips;
}

// The machine's spin cycle, its free-spin counting and its mode switch, played on SpinEvaluator: every paid spin
// and the series it starts, coins per paid spin in bets.
struct Played {
    std::vector<double> base, free;
    int64_t freeSpins = 0, series = 0;
};
Played PlayLikeTheMachine(GameMode mode, const ReelStrips& strips, const ReelStrips& freeStrips, int lines, int64_t bet,
                          int spins, uint64_t seed) {
    SpinEvaluator e(mode);
    e.SetStrips(strips);
    e.SetLines(lines);
    Draw draw{Xoshiro256(seed)};
    std::vector<SpinWinLine> wins;
    Played played;
    auto coins = [&](ResultGrid& grid) {
        e.JudgeReward(grid, wins);
        return static_cast<double>(SpinEvaluator::WinCoinsOf(wins, bet, lines)) / static_cast<double>(bet);
    };
    for (int i = 0; i < spins; ++i) {
        ResultGrid grid = e.GetRandomResult(draw);
        played.base.push_back(coins(grid));
        double free = 0;
        if (e.FreeSpinTime > 0) {
            ++played.series;
            e.SetMode(FreeSpinModeOf(mode));
            e.SetStrips(freeStrips);
            e.stickyWilds = {};
            while (e.FreeSpinTime > 0) {
                --e.FreeSpinTime;
                ResultGrid window = e.GetRandomResult(draw);
                free += coins(window);
                ++played.freeSpins;
                if (HasStickyWilds(e.NowUseGameMode)) MarkStickyWilds(window, window.size(), e.stickyWilds);
            }
            e.stickyWilds = {};
            e.SetMode(mode);
            e.SetStrips(strips);
        }
        played.free.push_back(free);
    }
    return played;
}

SimulationOptions Options(GameMode mode, const ReelStrips& strips, const ReelStrips& freeStrips, SimulationRules rules) {
    SimulationOptions o;
    o.mode = mode;
    o.strips = strips;
    o.freeStrips = freeStrips;
    o.rules = rules;
    o.spins = 600'000;
    o.threads = 2;
    o.seed = 3;
    o.lines = 20;
    return o;
}

struct Case {
    const char* name;
    GameMode mode;
    ReelStrips strips, freeStrips;
};
std::vector<Case> DenseCases() {
    // New1Vamo: FreeSpin often in the base game, and inside the free spins too (about one grant of eight in
    // sixteen free spins), which change the multiplier; wilds stay.
    const ReelStrips vamo = DenseStrips({{C::FreeSpin, 5}}, 11);
    const ReelStrips vamoFree = DenseStrips({{C::FreeSpin, 4}}, 12);
    // New3atk: scatters that grant ten in the base game and pay inside the free spins without granting, and
    // FreeSpin that grants eight everywhere, both on the first four reels.
    const ReelStrips atk = DenseStrips({{C::Scatter, 4}, {C::FreeSpin, 4}}, 13);
    return {{"New1Vamo", GameMode::New1Vamo, vamo, vamoFree}, {"New3atk", GameMode::New3atk, atk, atk}};
}

TEST(PaybackSimulatorTest, PlayIsTheMachinesRulesAndTheModelIsNot) {
    for (const Case& c : DenseCases()) {
        const Played played = PlayLikeTheMachine(c.mode, c.strips, c.freeStrips, 20, 100, 60'000, 5);
        ASSERT_GT(played.series, 1000) << c.name;
        const auto play = RunSimulation(Options(c.mode, c.strips, c.freeStrips, SimulationRules::Play));
        const auto model = RunSimulation(Options(c.mode, c.strips, c.freeStrips, SimulationRules::Model));
        ASSERT_TRUE(play && model) << c.name;
        const ReturnFigure base = MeanWithInterval(played.base), free = MeanWithInterval(played.free);
        EXPECT_TRUE(base.Overlaps(play->Base())) << c.name << " base " << base.mean << " / " << play->Base().mean;
        EXPECT_TRUE(free.Overlaps(play->Free())) << c.name << " free " << free.mean << " / " << play->Free().mean;
        // The model plays other series on these strips: far outside the machine's interval.
        EXPECT_FALSE(free.Overlaps(model->Free())) << c.name << " model free " << model->Free().mean;
        const double perSeries = static_cast<double>(played.freeSpins) / static_cast<double>(played.series);
        const double simulatedPerSeries = static_cast<double>(play->freeSpins) / static_cast<double>(play->series);
        EXPECT_NEAR(simulatedPerSeries, perSeries, 0.05 * perSeries) << c.name;
        EXPECT_GT(play->Trigger("FreeSpinRetrigger"), 0) << c.name;
    }
}

// The model's series: New1Vamo's free games are eight spins whatever they hold; New3atk's add ten for every
// scatter win among them. In play New3atk's series grant nothing for scatters.
TEST(PaybackSimulatorTest, TheModelKeepsTheSeriesOfTheMachinesOwnTest) {
    const ReelStrips vamo = DenseStrips({{C::FreeSpin, 5}}, 11), vamoFree = DenseStrips({{C::FreeSpin, 4}}, 12);
    const auto vamoModel = RunSimulation(Options(GameMode::New1Vamo, vamo, vamoFree, SimulationRules::Model));
    ASSERT_TRUE(vamoModel);
    EXPECT_EQ(vamoModel->freeSpins, 8 * vamoModel->series);
    EXPECT_EQ(vamoModel->Trigger("FreeSpin"), vamoModel->series);

    const ReelStrips atk = DenseStrips({{C::Scatter, 4}}, 13);
    const auto atkModel = RunSimulation(Options(GameMode::New3atk, atk, atk, SimulationRules::Model));
    const auto atkPlay = RunSimulation(Options(GameMode::New3atk, atk, atk, SimulationRules::Play));
    ASSERT_TRUE(atkModel && atkPlay);
    EXPECT_GT(atkModel->Trigger("FreeSpinRetrigger"), 0);
    EXPECT_EQ(atkModel->freeSpins, 10 * (atkModel->series + atkModel->Trigger("FreeSpinRetrigger")));
    EXPECT_EQ(atkPlay->Trigger("FreeSpinRetrigger"), 0);
    EXPECT_EQ(atkPlay->freeSpins, 10 * atkPlay->series);
    for (const auto* r : {&*atkModel, &*atkPlay}) EXPECT_EQ(r->cutSeries, 0);
    EXPECT_NE(std::string(SimulationRulesName(SimulationRules::Model)).find("payback model"), std::string::npos);
}

// In play every machine with a bonus game plays it: its starts are counted and pay; the machines of a mode
// without one (the coin grab is on one Old18200B7 machine only) pay nothing for the trigger.
TEST(PaybackSimulatorTest, BonusGamesPayInPlayOnTheMachinesThatHaveThem) {
    struct Bonus { const char* machine; const char* trigger; bool pays; };
    for (const Bonus& b : {Bonus{"New2FishmanTheNightingale", "Bonus", true}, Bonus{"New4HexbreaTheSnowQueen", "BonusB", true},
                           Bonus{"New4HexbreaThumbelina", "BonusAAnyLine", true}, Bonus{"New1VamoTrodOnTheLoaf", "Bonus", true},
                           Bonus{"Old18200B7TheUglyDuckling", "Jackpot", true}, Bonus{"Old18200B7PeaPrincess", "Jackpot", false}}) {
        SimulationOptions o;
        o.mode = MachineTable::Find(b.machine)->mode;
        o.machine = b.machine;
        o.spins = 200'000;
        o.threads = 2;
        const auto play = RunSimulation(o);
        ASSERT_TRUE(play) << b.machine;
        EXPECT_EQ(play->machine, b.machine);
        EXPECT_EQ(play->bonusWin > 0, b.pays) << b.machine;
        EXPECT_EQ(play->Trigger(b.trigger) > 0, b.pays) << b.machine << " " << b.trigger;
    }
    SimulationOptions wrong;
    wrong.mode = GameMode::New3atk;
    wrong.machine = "New2FishmanTheNightingale";
    std::string error;
    EXPECT_FALSE(RunSimulation(wrong, &error));
    EXPECT_NE(error.find("is not a machine of New3atk"), std::string::npos) << error;
}

// A bet changes no draw, so at a bet ten billion times larger every sum is exactly ten billion times larger,
// though the sums leave 64 bits far behind.
TEST(PaybackSimulatorTest, ABetFarBeyond64BitSumsIsValuedExactly) {
    SimulationOptions o;
    o.mode = GameMode::New3atk;
    o.spins = 1'000'000;
    o.threads = 2;
    const auto small = RunSimulation(o);
    o.bet = 100 * int64_t{100'000'000'000};
    const auto large = RunSimulation(o);
    ASSERT_TRUE(small && large);
    const CoinSum k = 100'000'000'000;
    EXPECT_EQ(large->baseWin, small->baseWin * k);
    EXPECT_EQ(large->freeWin, small->freeWin * k);
    EXPECT_GT(large->baseWin + large->freeWin, static_cast<CoinSum>(INT64_MAX));
    EXPECT_DOUBLE_EQ(large->Rtp(), small->Rtp());
}

TEST(PaybackSimulatorTest, SameSeedAndThreadsGiveTheSameFigures) {
    for (SimulationRules rules : {SimulationRules::Play, SimulationRules::Model}) {
        for (GameMode mode : {GameMode::New3atk, GameMode::New1Vamo, GameMode::New2Fishman, GameMode::New4Hexbrea,
                              GameMode::Old18200B7}) {
            SimulationOptions options;
            options.mode = mode;
            options.rules = rules;
            options.spins = 100'000;
            options.threads = 3;
            options.seed = 42;
            auto a = RunSimulation(options);
            auto b = RunSimulation(options);
            ASSERT_TRUE(a && b) << GameModeName(mode);
            EXPECT_EQ(a->baseWin, b->baseWin);
            EXPECT_EQ(a->freeWin, b->freeWin);
            EXPECT_EQ(a->bonusWin, b->bonusWin);
            EXPECT_EQ(a->hits, b->hits);
            EXPECT_EQ(a->sumSquares, b->sumSquares);
            EXPECT_EQ(a->totalBet, 100'000 * 100);
            options.seed = 43;
            auto c = RunSimulation(options);
            EXPECT_NE(a->baseWin, c->baseWin) << GameModeName(mode);
        }
    }
}
}  // namespace
