// Speed of the slot math: the game's evaluation of one window, the fast tables, the payback model by thread
// count and the exact return of each mode.
#include <benchmark/benchmark.h>

#include "core/ExactReturn.h"
#include "engine/Random.h"
#include "core/PaybackSimulator.h"
#include "core/SpinEvaluator.h"
#include "core/StripTables.h"
#include "engine/Log.h"

namespace {
ReelStrips StripsOf(GameMode mode) {
    auto strips = LevelData::instance().ReadCardsType(mode);
    if (!strips) return {};
    strips->resize(ReelCountOf(mode));
    return *strips;
}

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

// The same windows valued by the fast tables of the simulator.
void BM_FastTables(benchmark::State& state) {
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
BENCHMARK(BM_FastTables)->DenseRange(0, 6, 1);

// simulate of the New3atk base game at 50 lines, by thread count: spins per second in items_per_second.
void BM_SimulateBase(benchmark::State& state) {
    SimulationOptions options;
    options.mode = GameMode::New3atk;
    options.spins = 20'000'000;
    options.threads = static_cast<int>(state.range(0));
    options.baseOnly = true;
    for (auto _ : state) benchmark::DoNotOptimize(RunSimulation(options));
    state.SetItemsProcessed(state.iterations() * options.spins);
}
BENCHMARK(BM_SimulateBase)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole model of each mode (free games and bonus games included) on 8 threads.
void BM_Simulate(benchmark::State& state) {
    SimulationOptions options;
    options.mode = static_cast<GameMode>(state.range(0));
    options.spins = 10'000'000;
    options.threads = 8;
    for (auto _ : state) benchmark::DoNotOptimize(RunSimulation(options));
    state.SetItemsProcessed(state.iterations() * options.spins);
    state.SetLabel(std::string(GameModeName(options.mode)));
}
BENCHMARK(BM_Simulate)->Arg(0)->Arg(2)->Arg(3)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

// exact of each mode at its largest line count, single-threaded and on 8 threads.
void BM_Exact(benchmark::State& state) {
    const auto mode = static_cast<GameMode>(state.range(0));
    const ReelStrips strips = StripsOf(mode);
    for (auto _ : state) benchmark::DoNotOptimize(ExactBaseReturn(mode, strips, DefaultLines(mode), 100, 1, static_cast<int>(state.range(1))));
    state.SetLabel(std::string(GameModeName(mode)));
}
BENCHMARK(BM_Exact)
    ->ArgsProduct({{0, 1, 2, 3, 5, 6}, {1, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
