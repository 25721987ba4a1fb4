#include <cmath>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"

TEST_F(EngineTest, TweenEndsExactlyOnTimeWithItsEasing) {
    auto* g = GameObject::Create("g");
    engine().RunFor(1.0f);
    long long doneFrame = 0;
    DOLocalMove(g, {100, 0, 0}, 0.3f)->SetEase(Ease::Linear)->OnComplete([&] { doneFrame = Time::frameCount; });
    engine().RunFrames(9);  // half way
    EXPECT_NEAR(g->localPosition.x, 50.0f, 1e-3f);
    engine().RunFrames(9);
    EXPECT_EQ(doneFrame, 78);  // started at 1.0 s, 0.3 s long: ends at 1.3 s
    EXPECT_FLOAT_EQ(g->localPosition.x, 100.0f);
}

TEST_F(EngineTest, TweenFollowsItsEaseCurve) {
    auto* g = GameObject::Create("g");
    DOScale(g, 2.0f, 1.0f)->SetEase(Ease::OutBack);
    engine().RunFor(0.5f);
    float t = 0.5f - 1.0f, s = 1.70158f;
    float expected = 1.0f + 1.0f * (t * t * ((s + 1) * t + s) + 1);
    EXPECT_NEAR(g->localScale.x, expected, 1e-4f);
}

TEST_F(EngineTest, DelayLoopsAndSequences) {
    auto* g = GameObject::Create("g");
    int steps = 0;
    DOLocalMoveX(g, 10.0f, 0.5f)->SetEase(Ease::Linear)->SetDelay(0.5f)->SetLoops(2, LoopType::Yoyo)->OnStepComplete([&] { ++steps; });
    engine().RunFor(0.5f);
    EXPECT_FLOAT_EQ(g->localPosition.x, 0.0f);
    engine().RunFor(0.5f);
    EXPECT_NEAR(g->localPosition.x, 10.0f, 1e-3f);
    engine().RunFor(0.5f);
    EXPECT_NEAR(g->localPosition.x, 0.0f, 1e-3f);
    EXPECT_EQ(steps, 2);

    auto* h = GameObject::Create("h");
    std::vector<std::string> order;
    auto seq = DOTween::Sequence();
    seq->Append(DOScale(h, 2.0f, 0.5f)->OnComplete([&] { order.push_back("grown"); }))
        ->AppendInterval(0.25f)
        ->AppendCallback([&] { order.push_back("call"); })
        ->Append(DOLocalMoveY(h, 30.0f, 0.25f))
        ->Join(DOLocalMoveX(h, 20.0f, 0.25f));
    seq->OnComplete([&] { order.push_back("done"); });
    engine().RunFor(0.75f);
    EXPECT_EQ(order, (std::vector<std::string>{"grown", "call"}));
    engine().RunFor(0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"grown", "call", "done"}));
    EXPECT_FLOAT_EQ(h->localPosition.x, 20.0f);
    EXPECT_FLOAT_EQ(h->localPosition.y, 30.0f);
}

TEST_F(EngineTest, KillAndCompleteOneTweenAndAllTweensOfATarget) {
    auto* g = GameObject::Create("g");
    auto* img = g->AddComponent<Image>();
    int completes = 0;
    TweenPtr move = DOLocalMoveX(g, 100.0f, 1.0f)->OnComplete([&] { ++completes; });
    TweenPtr scale = DOScale(g, 3.0f, 1.0f)->OnComplete([&] { ++completes; });
    TweenPtr fade = DOFade(img, 0.0f, 1.0f)->OnComplete([&] { ++completes; });
    engine().RunFor(0.5f);

    move->Kill();  // stays where it is, no callback
    float x = g->localPosition.x;
    engine().RunFrames(5);
    EXPECT_FLOAT_EQ(g->localPosition.x, x);
    EXPECT_EQ(completes, 0);

    EXPECT_EQ(DOTween::Complete(g), 1);  // the scale: to its end, with its callback
    EXPECT_FLOAT_EQ(g->localScale.x, 3.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(DOTween::IsTweening(img));  // another target keeps its tween

    TweenPtr again = DOLocalMoveY(g, 50.0f, 1.0f)->OnComplete([&] { ++completes; });
    TweenPtr rotate = DOLocalRotate(g, {0, 0, 90}, 1.0f)->OnComplete([&] { ++completes; });
    EXPECT_EQ(DOTween::Kill(g), 2);
    fade->Complete();
    EXPECT_FLOAT_EQ(img->color.a, 0.0f);
    engine().RunFor(2.0f);
    EXPECT_EQ(completes, 2);
    EXPECT_FLOAT_EQ(g->localPosition.y, 0.0f);
    EXPECT_EQ(DOTween::ActiveCount(), 0);
}

TEST_F(EngineTest, ShakeIsReproducedExactlyFromScriptedRandomNumbers) {
    ScriptedRandom& rnd = Random::ScriptPresentation();
    rnd.PushFloat(30.0f);   // first direction
    rnd.PushFloat(10.0f);   // each next direction turns back by 180 plus this
    rnd.PushFloat(-20.0f);
    rnd.PushFloat(0.0f);
    auto* g = GameObject::Create("g");
    g->localPosition = {100, 200, 0};
    // 0.5 s at vibrato 10: five legs of 0.1 s, the strength fading 1, 0.8, 0.6, 0.4, then home.
    DOShakePosition(g, 0.5f, 10.0f, 10, 90.0f, false, true);
    const float angles[] = {30, 30 - 180 + 10, 30 - 180 + 10 - 180 - 20, 30 - 180 + 10 - 180 - 20 - 180};
    const float fade[] = {1.0f, 0.8f, 0.6f, 0.4f};
    for (int leg = 0; leg < 4; ++leg) {
        engine().RunFrames(6);
        float a = angles[leg] * Mathf::Deg2Rad;
        EXPECT_NEAR(g->localPosition.x, 100 + std::cos(a) * 10 * fade[leg], 1e-3f) << "leg " << leg;
        EXPECT_NEAR(g->localPosition.y, 200 + std::sin(a) * 10 * fade[leg], 1e-3f) << "leg " << leg;
    }
    engine().RunFrames(6);
    EXPECT_EQ(g->localPosition, (Vector3{100, 200, 0}));
    EXPECT_EQ(rnd.Remaining(), 0u);
}

TEST_F(EngineTest, TweenDiesWithItsTarget) {
    auto* g = GameObject::Create("g");
    int completes = 0;
    DOScale(g, 2.0f, 0.5f)->OnComplete([&] { ++completes; });
    engine().RunFrames(2);
    Object::Destroy(g);
    engine().RunFor(1.0f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(DOTween::ActiveCount(), 0);
}
