/*
 * Keeps a list of running screen effects and works out the offset that shakes give each frame. The
 * effect methods only append to the list; Update ages the entries, rebuilds the offset from zero
 * and drops finished ones. The first camera to awake serves as the main one until it is destroyed.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace {
Camera* g_main = nullptr;
}

Camera* Camera::main() { return g_main; }

void Camera::Awake() {
    if (!g_main) g_main = this;
}

void Camera::OnDestroy() {
    // Cameras already awake are not promoted: main() stays null until another one awakes.
    if (g_main == this) g_main = nullptr;
}

void Camera::Shake(float duration, float strength) { effects_.push_back({EffectKind::Shake, duration, strength, {}}); }
void Camera::ShockWave(Vector2 center, float duration, float strength) {
    effects_.push_back({EffectKind::ShockWave, duration, strength, center});
}
void Camera::WaterDrop(Vector2 center, float duration, float strength) {
    effects_.push_back({EffectKind::WaterDrop, duration, strength, center});
}
void Camera::RadialBlur(float duration, float strength, Vector2 center) {
    effects_.push_back({EffectKind::RadialBlur, duration, strength, center});
}

bool Camera::HasEffect(EffectKind kind) const {
    return std::any_of(effects_.begin(), effects_.end(), [&](const Effect& e) { return e.kind == kind; });
}

void Camera::Update() {
    shakeOffset_ = {};
    for (auto& e : effects_) {
        e.age += Time::deltaTime;
        if (e.kind == EffectKind::Shake) {
            // A deterministic wobble that fades out over the effect.
            shakeSeed_ = shakeSeed_ * 1103515245u + 12345u;
            float fade = 1 - std::min(1.0f, e.Progress());
            // An angle from 0 to 6.282 radians, just short of a full turn.
            float a = float(shakeSeed_ % 6283u) / 1000.0f;
            // Shakes running together add up; one at or past its duration has fade 0.
            shakeOffset_ = shakeOffset_ + Vector2{std::cos(a), std::sin(a)} * (e.strength * fade);
        }
    }
    std::erase_if(effects_, [](const Effect& e) { return e.age >= e.duration; });
}
