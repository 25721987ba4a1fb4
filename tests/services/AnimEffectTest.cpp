// The entry animation of an object, played again each time it is shown.
#include "ServicesFixture.h"
#include "engine/Image.h"
#include "engine/Tween.h"
#include "services/AnimEffect.h"

// Shows a hidden object that carries the effect, then reads its position, scale or alpha after a
// counted run of frames. Make leaves the object inactive, so each test can fill in the effect's
// fields before SetActive(true) starts it. Several tests hide and show the object again to check
// that an interrupted run leaves nothing behind for the next.
class AnimEffectTest : public ServicesTest {
protected:
    // An object made hidden, so its scene data is set before it is first shown.
    AnimEffect* Make(animType type) {
        GameObject* g = GameObject::Create("Animated");
        // The effect takes its startPos from this position, so it has to be set before the first
        // showing.
        g->localPosition = {10, 20, 0};
        g->SetActive(false);
        g->AddComponent<Image>();
        auto* effect = g->AddComponent<AnimEffect>();
        effect->type = type;
        return effect;
    }
};

TEST_F(AnimEffectTest, MoveStartsFromWhereTheObjectWasMadeEachTimeItIsShown) {
    AnimEffect* effect = Make(animType::move);
    effect->endPos = {10, 220, 0};
    effect->delayTime = 0.2f;
    effect->myEase = Ease::Linear;
    GameObject* g = effect->gameObject;
    g->SetActive(true);
    EXPECT_EQ(effect->startPos, Vector3(10, 20, 0));
    EXPECT_FLOAT_EQ(g->localScale.x, 0.0f);  // unseen until the delay is over
    // 0.2 s is 12 frames of 1/60 s: after 11 the object is still at scale 0, and the twelfth
    // brings it to full size.
    engine().RunFrames(11);
    EXPECT_FLOAT_EQ(g->localScale.x, 0.0f);
    engine().RunFrames(1);
    EXPECT_FLOAT_EQ(g->localScale.x, 1.0f);
    engine().RunFor(0.25f);
    EXPECT_EQ(g->localPosition, Vector3(10, 220, 0));

    // Hidden half way through the next showing: the move is finished at once, and the one after starts
    // from the start again.
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_EQ(g->localPosition, Vector3(10, 20, 0));
    engine().RunFor(0.3f);
    g->SetActive(false);
    EXPECT_EQ(g->localPosition, Vector3(10, 220, 0));
    EXPECT_FALSE(DOTween::IsTweening(g));
    g->SetActive(true);
    EXPECT_EQ(g->localPosition, Vector3(10, 20, 0));
}

TEST_F(AnimEffectTest, HiddenDuringTheDelayNeverMoves) {
    AnimEffect* effect = Make(animType::move);
    effect->endPos = {500, 0, 0};
    effect->delayTime = 1.0f;
    GameObject* g = effect->gameObject;
    g->SetActive(true);
    // This is half of the delay. The 2 s run after hiding is longer than what remains, so an
    // unchanged position shows that the pending start was dropped.
    engine().RunFor(0.5f);
    g->SetActive(false);
    engine().RunFor(2.0f);
    EXPECT_EQ(g->localPosition, Vector3(10, 20, 0));
}

TEST_F(AnimEffectTest, ScaleGrowsBetweenTheRates) {
    AnimEffect* effect = Make(animType::scale);
    effect->startScaleRate = 0.5f;
    effect->endScaleRate = 1.5f;
    effect->duringTime = 0.5f;
    GameObject* g = effect->gameObject;
    g->SetActive(true);
    engine().RunFrames(1);
    EXPECT_FLOAT_EQ(g->localScale.x, 0.5f);
    engine().RunFor(0.5f);
    EXPECT_FLOAT_EQ(g->localScale.x, 1.5f);
    engine().RunFor(1.0f);
    EXPECT_FLOAT_EQ(g->localScale.x, 1.5f);
}

TEST_F(AnimEffectTest, LoopingPulseGoesOnUntilHiddenAndNeverDoubles) {
    AnimEffect* effect = Make(animType::scale);
    effect->startScaleRate = 1.0f;
    effect->endScaleRate = 1.2f;
    effect->duringTime = 0.5f;
    effect->isLoop = true;
    effect->myEase = Ease::Linear;
    GameObject* g = effect->gameObject;
    g->SetActive(true);
    engine().RunFrames(1);
    engine().RunFor(0.5f);
    EXPECT_NEAR(g->localScale.x, 1.2f, 1e-4f);
    engine().RunFor(0.5f);
    EXPECT_NEAR(g->localScale.x, 1.0f, 1e-4f);
    // One pulse is 0.5 s up and 0.5 s down. 10.25 s is ten whole pulses and half of a rise: 1.0 +
    // 0.5 * 0.2 = 1.1 with linear easing.
    engine().RunFor(10.25f);
    EXPECT_NEAR(g->localScale.x, 1.1f, 1e-3f);  // still pulsing, half way up

    g->SetActive(false);
    EXPECT_FALSE(DOTween::IsTweening(g));
    g->SetActive(true);
    engine().RunFor(2.0f);
    // A second tween here would mean that the first showing's loop had survived and both were
    // driving the same scale.
    EXPECT_EQ(DOTween::TweensOf(g).size(), 1u);
}

TEST_F(AnimEffectTest, FadeStartsClearAndFadesToItsAlpha) {
    AnimEffect* effect = Make(animType::fade);
    effect->endAlpha = 0.6f;
    effect->delayTime = 0.1f;
    GameObject* g = effect->gameObject;
    Image* image = g->GetComponent<Image>();
    g->SetActive(true);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    engine().RunFor(0.1f);
    engine().RunFor(0.25f);
    EXPECT_FLOAT_EQ(image->color.a, 0.6f);
    g->SetActive(false);
    // No frame runs between this call and the check, so the alpha has to be reset within SetActive
    // itself.
    g->SetActive(true);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
}
