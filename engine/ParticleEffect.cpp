/*
 * Emits particles in a burst and at a steady rate, moves them and removes those whose life is
 * over. Play resets the clocks, then each Update emits, moves and removes in that order. Stop ends
 * emission only; living particles finish unless it is told to clear them.
 */
#include "engine/ParticleEffect.h"

#include <cmath>

#include "engine/Time.h"

void ParticleEffect::Play() {
    emitting_ = true;
    emitTime_ = 0;
    emitCarry_ = 0;
    Emit(burst);
}

void ParticleEffect::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleEffect::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleEffect::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        float angle = (direction + (float(rng_.Unit()) - 0.5f) * spread) * Mathf::Deg2Rad;
        float v = speed * (0.6f + 0.8f * float(rng_.Unit()));
        Particle p;
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        p.life = lifetime * (0.7f + 0.6f * float(rng_.Unit()));
        p.size = startSize * (0.6f + 0.8f * float(rng_.Unit()));
        particles_.push_back(p);
    }
}

void ParticleEffect::Update() {
    float dt = Time::deltaTime;
    if (emitting_) {
        emitTime_ += dt;
        emitCarry_ += rate * dt;
        int n = int(emitCarry_);
        // The fraction carries over to later frames: at rate 20 and dt 0.02 the carry goes 0.4,
        // 0.8, 1.2, so the third frame emits one and keeps 0.2.
        emitCarry_ -= float(n);
        Emit(n);
        if (!loop && emitTime_ >= duration) emitting_ = false;
    }
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}
