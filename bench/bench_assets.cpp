// How long the generated pictures and sounds take to make. Each is made once per run, the first time its
// path is asked for, so these figures are what a scene pays when it first shows them.
#include <benchmark/benchmark.h>

#include "assets/GeneratedArt.h"
#include "assets/GeneratedSounds.h"

namespace {
void Picture(benchmark::State& state, const char* path) {
    for (auto _ : state) benchmark::DoNotOptimize(GeneratedArt::Make(path));
}
void Sound(benchmark::State& state, const char* path) {
    for (auto _ : state) benchmark::DoNotOptimize(GeneratedSounds::Make(path));
}
}  // namespace

BENCHMARK_CAPTURE(Picture, SymbolPlain, "Art/Symbol/New3atk/A1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Picture, SymbolSpecial, "Art/Symbol/New1Vamo/Wild")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Picture, SymbolRank, "Art/Symbol/New4Hexbrea/B5")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Picture, SymbolBars, "Art/Symbol/Old18200B7/B1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Picture, Background, "Art/Background/New4Hexbrea")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Picture, ReelFrame, "Art/ReelFrame/New2Fishman")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Picture, Button, "Art/Button/Spin")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Picture, Wheel, "Art/Wheel/20")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sound, ShortEffect, "Sound/Clip/cardStop")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sound, LongEffect, "Sound/Clip/animSuperWin")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sound, MusicLoop, "Sound/Bgm/New4Hexbrea")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
