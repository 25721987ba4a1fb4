#include "reels/LightScript.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/References.h"
#include "engine/Tween.h"

void LightScript::Awake() {
    if (!image) image = gameObject->GetComponent<Image>();
}

void LightScript::OnEnable() {
    if (PlayAwake) SetBlink(true);
}

void LightScript::References(ReferenceVisitor& v) { REFERENCES(v, image); }

void LightScript::SetBlink(bool isBlink) {
    _canBlinkStop = isBlink;
    // A light already fading goes on by itself; a second chain of fades would blink twice as fast.
    if (isBlink && !fading_) Blink();
}

void LightScript::Blink() {
    fading_ = false;
    ERR_FAIL_NULL(image);
    float target;
    if (_isLight) {
        target = MinLitgt;
        _isLight = false;
    } else if (_canBlinkStop) {
        target = MaxLight;
        _isLight = true;
    } else {
        return;
    }
    fading_ = true;
    // The fade belongs to the light, whoever asked for it, so its callback never outlives the light.
    Engine::OwnerScope owner(this);
    DOFade(image, target, BlinkOneTime)->SetEase(ShowEase)->OnComplete([this] { Blink(); });
}

bool LightScript::SetIdleGlow(float alpha) {
    if (!image || IsBlinking()) return false;
    image->color.a = alpha;
    // A lamp lit from outside counts as dim for the blinking, which always starts with a fade up.
    _isLight = false;
    return true;
}
