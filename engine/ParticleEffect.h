#pragma once
// A simple particle system: bursts and a steady rate of particles that fly out, fall and fade. Its random
// numbers are its own, so effects never change the game's draws.
#include <vector>

#include "engine/Graphic.h"
#include "engine/Random.h"
#include "engine/Resources.h"

class ParticleEffect : public Graphic {
public:
    COMPONENT(ParticleEffect)
    ParticleEffect() { raycastTarget = false; }

    SpritePtr sprite;
    float duration = 1.0f;  // how long it emits after Play
    bool loop = false;
    bool playOnEnable = false;
    float rate = 20;        // particles a second while emitting
    int burst = 0;          // particles at once on Play
    float lifetime = 1.0f;
    float speed = 200;      // units a second
    float spread = 360;     // degrees around `direction`
    float direction = 90;   // degrees, 90 = up
    float gravity = -300;   // units a second squared
    float startSize = 24;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};

    struct Particle {
        Vector2 position;  // local
        Vector2 velocity;
        float age = 0;
        float life = 1;
        float size = 1;
    };
    const std::vector<Particle>& Particles() const { return particles_; }

    void Play();
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }

    void OnEnable() override;
    void Update() override;

private:
    void Emit(int count);
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emitTime_ = 0;
    float emitCarry_ = 0;
    Xoshiro256 rng_{0xfeed};
};
