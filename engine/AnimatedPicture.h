#pragma once
// Stands in for a skeletal animation: named animations, each a set of frames (pictures) and a motion of
// the picture (pulse, swing, bob, spin, flash), played once or looped at a speed. The game asks for an
// animation by name and hears when a non-looping one completes.
#include <map>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Image.h"

class AnimatedPicture : public Image {
public:
    COMPONENT(AnimatedPicture)
    enum class Motion { None, Pulse, Swing, Bob, Spin, Flash };
    struct Clip {
        std::vector<SpritePtr> frames;  // empty: keep the current picture
        float duration = 1.0f;
        Motion motion = Motion::None;
        float amount = 0.1f;            // pulse: scale change; swing: degrees; bob: units; flash: alpha drop
    };
    std::map<std::string, Clip> clips;
    float timeScale = 1.0f;

    // Start an animation by name; an unknown name logs a line and keeps the current one.
    void SetAnimation(const std::string& name, bool loop);
    void ClearAnimation();
    const std::string& AnimationName() const { return current_; }
    bool IsLooping() const { return loop_; }
    float AnimationTime() const { return time_; }
    // Raised when a non-looping animation reaches its end.
    Event<std::string> onComplete;

    // What the motion adds this frame, for drawing.
    float MotionScale() const { return motionScale_; }
    float MotionAngle() const { return motionAngle_; }
    Vector2 MotionOffset() const { return motionOffset_; }
    float MotionAlpha() const { return motionAlpha_; }

    void Update() override;

    AnimatedPicture() = default;
    AnimatedPicture(const AnimatedPicture& o) : Image(o), clips(o.clips), timeScale(o.timeScale) {}

private:
    std::string current_;
    bool loop_ = false;
    bool playing_ = false;
    float time_ = 0;
    float motionScale_ = 1, motionAngle_ = 0, motionAlpha_ = 1;
    Vector2 motionOffset_;
};
