// Frames of a scene of 2,000 pictures, each always moving, scaling and fading (tweens restarted as they end).
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Tween.h"

namespace {
// Lays the objects out 40 to a row, 30 apart across and 14 apart upward: object 41 is in column 1
// of row 1, at (-570, -336). Each gets three tweens that loop without end, so the load stays
// constant while frames are timed.
void BuildScene(int count) {
    for (int i = 0; i < count; ++i) {
        GameObject* g = GameObject::Create("coin" + std::to_string(i));
        g->localPosition = {float(i % 40) * 30 - 600, float(i / 40) * 14 - 350, 0};
        Image* img = g->AddComponent<Image>();
        // Durations run from 0.5 to 1.1 seconds by i % 7, so neighbours do not turn around
        // together.
        DOLocalMove(g, g->localPosition + Vector3{20, 10, 0}, 0.5f + float(i % 7) * 0.1f)
            ->SetLoops(-1, LoopType::Yoyo)->SetEase(Ease::InOutSine);
        DOScale(g, 1.3f, 0.4f)->SetLoops(-1, LoopType::Yoyo);
        DOFade(img, 0.2f, 0.7f)->SetLoops(-1, LoopType::Restart);
    }
}
}  // namespace

static void BM_FrameWith2000TweenedObjects(benchmark::State& state) {
    Debug::SetStdErr(false);
    Engine::Get().Reset();
    BuildScene(2000);
    Engine::Get().RunFrames(2);
    for (auto _ : state) Engine::Get().Frame(Engine::kFrameTime);
    state.counters["tweens"] = DOTween::ActiveCount();
    Engine::Get().Reset();
}
BENCHMARK(BM_FrameWith2000TweenedObjects)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
