#pragma once
// A blinking light on an image: it fades up to MaxLight and down to MinLitgt, BlinkOneTime seconds a fade,
// for as long as blinking is allowed. Stopped, it finishes the fade it is in and stays dim. A resting machine
// may light it from outside (its lamps chase around the frame); the blinking always comes first.
#include "engine/Component.h"
#include "engine/Ease.h"

class Image;

class LightScript : public Component {
public:
    COMPONENT(LightScript)

    bool PlayAwake = false;
    float BlinkOneTime = 0.5f;
    float MaxLight = 1.0f;
    float MinLitgt = 0.0f;
    Ease ShowEase = Ease::Flash;
    Image* image = nullptr;
    bool _canBlinkStop = false;
    bool _isLight = false;

    // true: allow blinking and start it; false: only forbid it.
    void SetBlink(bool isBlink);
    // One fade, up or down; each fade calls Blink again when it ends.
    void Blink();
    // A fade is running.
    bool IsFading() const { return fading_; }
    // Blinking is allowed or a fade is running: the light belongs to the blinking.
    bool IsBlinking() const { return _canBlinkStop || fading_; }
    // Light the lamp to `alpha` from outside, unless it is blinking; whether it was taken.
    bool SetIdleGlow(float alpha);

    void Awake() override;
    void OnEnable() override;
    void References(ReferenceVisitor& v) override;

private:
    bool fading_ = false;
};
