#pragma once
// A blinking light on an image.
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

    void SetBlink(bool isBlink);
    void Blink();

    void OnEnable() override;
    void RemapReferences(const CloneMap& map) override;
};
