/*
 * Plays named clips by advancing a clock each frame and turning it into a phase from 0 to 1, which
 * picks both the frame picture and the motion values. SetAnimation starts the clock, Update moves
 * it on, and the motion getters hand the result to drawing. A clip that does not loop ends by
 * resetting the motion and raising onComplete.
 */
#include "engine/AnimatedPicture.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

void AnimatedPicture::SetAnimation(const std::string& name, bool loop) {
    if (!clips.count(name)) {
        Debug::LogError("AnimatedPicture " + (gameObject ? gameObject->name : std::string()) + ": no animation " + name);
        return;
    }
    current_ = name;
    loop_ = loop;
    playing_ = true;
    time_ = 0;
}

void AnimatedPicture::ClearAnimation() {
    current_.clear();
    playing_ = false;
    motionScale_ = 1;
    motionAngle_ = 0;
    motionAlpha_ = 1;
    motionOffset_ = {};
}

void AnimatedPicture::Update() {
    if (!playing_) return;
    const Clip& clip = clips[current_];
    time_ += Time::deltaTime * timeScale;
    // The floor keeps a zero duration from dividing by zero below.
    float length = std::max(0.01f, clip.duration);
    if (time_ >= length && !loop_) {
        time_ = length;
        playing_ = false;
    }
    float phase = std::fmod(time_, length) / length;
    // At the end time_ equals length, so fmod gives 0 and would show the first frame; this holds
    // the last one.
    if (!playing_) phase = 1.0f;
    if (!clip.frames.empty()) {
        // With 4 frames, phase 0.75 picks frame 3; phase 1 would give 4, so it is clamped to 3.
        size_t frame = std::min(clip.frames.size() - 1, size_t(phase * float(clip.frames.size())));
        sprite = clip.frames[frame];
    }
    float wave = std::sin(phase * 2 * Mathf::PI);
    motionScale_ = 1;
    motionAngle_ = 0;
    motionAlpha_ = 1;
    motionOffset_ = {};
    switch (clip.motion) {
        case Motion::Pulse: motionScale_ = 1 + clip.amount * 0.5f * (1 - std::cos(phase * 2 * Mathf::PI)); break;
        case Motion::Swing: motionAngle_ = clip.amount * wave; break;
        case Motion::Bob: motionOffset_ = {0, clip.amount * wave}; break;
        case Motion::Spin: motionAngle_ = -360 * phase; break;
        case Motion::Flash: motionAlpha_ = 1 - clip.amount * 0.5f * (1 - std::cos(phase * 4 * Mathf::PI)); break;
        case Motion::None: break;
    }
    if (!playing_) {
        // Copied and raised last, because a listener may start another animation, which changes
        // current_ and the clock.
        std::string name = current_;
        motionScale_ = 1;
        motionAngle_ = 0;
        motionAlpha_ = 1;
        motionOffset_ = {};
        onComplete.Raise(name);
    }
}
