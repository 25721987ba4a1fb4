#pragma once
// The scene's camera and its screen effects: an earthquake shake, a shock-wave ring, water drops and a
// radial blur. Each effect runs for its duration; the front end draws them from the state here.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class Camera : public Component {
public:
    COMPONENT(Camera)
    static Camera* main();
    Color backgroundColor{0.05f, 0.05f, 0.1f, 1};

    enum class EffectKind { Shake, ShockWave, WaterDrop, RadialBlur };
    struct Effect {
        EffectKind kind;
        float duration;
        float strength;
        Vector2 center;  // world units
        float age = 0;
        float Progress() const { return duration > 0 ? age / duration : 1.0f; }
    };
    void Shake(float duration, float strength);
    void ShockWave(Vector2 center, float duration = 1.0f, float strength = 1.0f);
    void WaterDrop(Vector2 center, float duration = 2.0f, float strength = 1.0f);
    void RadialBlur(float duration, float strength = 1.0f, Vector2 center = {});
    void StopEffects() { effects_.clear(); }
    const std::vector<Effect>& Effects() const { return effects_; }
    bool HasEffect(EffectKind kind) const;
    // Screen offset of the running shake this frame.
    Vector2 ShakeOffset() const { return shakeOffset_; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    std::vector<Effect> effects_;
    Vector2 shakeOffset_;
    unsigned shakeSeed_ = 1;
};
