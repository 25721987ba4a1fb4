// Speed of the slot math: the game's evaluation of one window, the fast tables, the simulator (the game's own
// rules and the payback model) per core and by thread count, and the exact return of each mode. Spins per
// second are the items_per_second of each row; run with --benchmark_filter to pick rows.
#include <benchmark/benchmark.h>

#include "core/ExactReturn.h"
#include "core/FeatureRules.h"
#include "core/PaybackSimulator.h"
#include "core/SpinEvaluator.h"
#include "core/StripTables.h"
#include "engine/Random.h"

namespace {
ReelStrips StripsOf(GameMode mode) {
    auto strips = LevelData::instance().ReadCardsType(mode);
    if (!strips) return {};
    strips->resize(ReelCountOf(mode));
    return *strips;
}

constexpr GameMode kFiveReelModes[] = {GameMode::New1Vamo, GameMode::New2Fishman, GameMode::New3atk, GameMode::New4Hexbrea};

// JudgeReward of New3atk at 50 lines on drawn windows, records and all.
void BM_JudgeReward(benchmark::State& state) {
    SpinEvaluator e(GameMode::New3atk);
    e.SetStrips(StripsOf(GameMode::New3atk));
    e.SetLines(50);
    SeededRandom random(1);
    std::vector<SpinWinLine> wins;
    wins.reserve(128);
    for (auto _ : state) {
        ResultGrid grid = e.GetRandomResult(random);
        e.JudgeReward(grid, wins);
        benchmark::DoNotOptimize(wins.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JudgeReward);

// Windows valued by the fast tables from five drawn stops (the exact walk's tables).
void BM_FastTablesStops(benchmark::State& state) {
    const auto mode = static_cast<GameMode>(state.range(0));
    StripTables tables(mode, StripsOf(mode), DefaultLines(mode));
    Xoshiro256 rng(1);
    int stops[5] = {};
    for (auto _ : state) {
        for (int j = 0; j < tables.Reels(); ++j) stops[j] = static_cast<int>(rng.Below(static_cast<uint32_t>(tables.Stops(j))));
        benchmark::DoNotOptimize(tables.Evaluate(stops));
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(GameModeName(mode)));
}
BENCHMARK(BM_FastTablesStops)->DenseRange(0, 6, 1);

// The same from the simulator's draw of three indices (five-reel modes).
void BM_FastTablesDraw(benchmark::State& state) {
    const auto mode = static_cast<GameMode>(state.range(0));
    StripTables tables(mode, StripsOf(mode), DefaultLines(mode));
    Xoshiro256 rng(1);
    for (auto _ : state) benchmark::DoNotOptimize(tables.Evaluate(tables.DrawSpin(rng)));
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(GameModeName(mode)));
}
BENCHMARK(BM_FastTablesDraw)->DenseRange(0, 5, 1);

SimulationOptions Options(GameMode mode, SimulationRules rules, int threads, bool baseOnly = false) {
    SimulationOptions options;
    options.mode = mode;
    options.spins = 10'000'000;
    options.threads = threads;
    options.rules = rules;
    options.baseOnly = baseOnly;
    return options;
}

// simulate of each mode on one thread, the game's own rules with every feature: spins per second per core.
void BM_SimulatePlay(benchmark::State& state) {
    const SimulationOptions options = Options(static_cast<GameMode>(state.range(0)), SimulationRules::Play, 1);
    for (auto _ : state) benchmark::DoNotOptimize(RunSimulation(options));
    state.SetItemsProcessed(state.iterations() * options.spins);
    state.SetLabel(std::string(GameModeName(options.mode)));
}
BENCHMARK(BM_SimulatePlay)->Arg(0)->Arg(2)->Arg(3)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

// The payback model of each mode on one thread.
void BM_SimulateModel(benchmark::State& state) {
    const SimulationOptions options = Options(static_cast<GameMode>(state.range(0)), SimulationRules::Model, 1);
    for (auto _ : state) benchmark::DoNotOptimize(RunSimulation(options));
    state.SetItemsProcessed(state.iterations() * options.spins);
    state.SetLabel(std::string(GameModeName(options.mode)));
}
BENCHMARK(BM_SimulateModel)->Arg(0)->Arg(2)->Arg(3)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

// The New3atk base game at 50 lines by thread count.
void BM_SimulateBase(benchmark::State& state) {
    const SimulationOptions options =
        Options(GameMode::New3atk, SimulationRules::Play, static_cast<int>(state.range(0)), true);
    for (auto _ : state) benchmark::DoNotOptimize(RunSimulation(options));
    state.SetItemsProcessed(state.iterations() * options.spins);
}
BENCHMARK(BM_SimulateBase)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// exact of each mode at its largest line count on one thread: the base game, and the free-spin mode where the
// mode has one (the exact command computes both).
void BM_Exact(benchmark::State& state) {
    const auto mode = static_cast<GameMode>(state.range(0));
    const ReelStrips strips = StripsOf(mode);
    for (auto _ : state) benchmark::DoNotOptimize(ExactBaseReturn(mode, strips, DefaultLines(mode), 100, 1, 1));
    state.SetLabel(std::string(GameModeName(mode)));
}
BENCHMARK(BM_Exact)->DenseRange(0, 6, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
