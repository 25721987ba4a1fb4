// Frames of a five-reel machine scene (bars, presentation and all) that spins without a break on auto spin:
// the reels scroll, stop, pay and start again, so every phase of the cycle is in the average.
#include <benchmark/benchmark.h>

#include "assets/GeneratedArt.h"
#include "assets/GeneratedSounds.h"
#include "assets/MotionArt.h"
#include "machine/MachineController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "services/GameManager.h"
#include "profile/DataManager.h"
#include "scenes/Scenes.h"

namespace {
MachineController* OpenSpinningMachine(const char* name) {
    Debug::SetStdErr(false);
    Engine::Get().Reset();
    RegisterGeneratedArt();
    RegisterMotionArt();  // the streaked pictures of moving reels, as the game draws them
    RegisterGeneratedSounds();
    RegisterScenes();
    GameManager::Create();
    DataManager::Instance()->SetTotalCoins(1000000000);
    SceneManager::LoadScene(name);
    Engine::Get().RunFrames(3);
    MachineController* mc = MachineController::curMachine;
    if (mc) {
        mc->IsAutoSpin = true;
        mc->OneSpin();
    }
    return mc;
}

void RunMachine(benchmark::State& state, const char* name) {
    MachineController* mc = OpenSpinningMachine(name);
    if (!mc || !mc->isReady) {
        state.SkipWithError("the machine did not open");
        return;
    }
    // Past the scene's first frames and the first picture generation.
    Engine::Get().RunFrames(600);
    const int spinsBefore = mc->totalSpinCount;
    for (auto _ : state) {
        Engine::Get().Frame(Engine::kFrameTime);
        // A wallet that never runs dry keeps the reels going.
        if (DataManager::instance->TotalCoins() < 1000000) DataManager::instance->SetTotalCoins(1000000000);
    }
    state.counters["spins"] = mc->totalSpinCount - spinsBefore;
    state.counters["tweens"] = DOTween::ActiveCount();
    Engine::Get().Reset();
}
}  // namespace

static void BM_FrameOfASpinningFiveReelMachine(benchmark::State& state) { RunMachine(state, "New3atkTheSnowMan"); }
BENCHMARK(BM_FrameOfASpinningFiveReelMachine)->Unit(benchmark::kMicrosecond)->Iterations(20000);

static void BM_FrameOfASpinningFiveReelHexbrea(benchmark::State& state) { RunMachine(state, "New4HexbreaThumbelina"); }
BENCHMARK(BM_FrameOfASpinningFiveReelHexbrea)->Unit(benchmark::kMicrosecond)->Iterations(20000);

BENCHMARK_MAIN();
