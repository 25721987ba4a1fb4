#include "engine/Button.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Time.h"

namespace {
// The button under the pointer, found once a frame for all buttons. Before the pointer has ever been
// seen (a run with no mouse yet) nothing is under it.
const Button* HoveredButton() {
    static long long frame = -1;
    static Handle<Button> hovered;
    if (frame == Time::frameCount) return hovered.Get();
    frame = Time::frameCount;
    hovered.Reset();
    if (!Input::PointerSeen()) return nullptr;
    hovered.Reset(Input::ButtonAt(Input::mousePosition()));
    return hovered.Get();
}

Color Tinted(Color base, Color tint) { return {base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a}; }
}  // namespace

bool Button::isHovered() const { return isActiveAndEnabled() && HoveredButton() == this; }

void Button::PointerDown() {
    if (!interactable || !isActiveAndEnabled()) return;
    pressed_ = true;
    Apply(Wanted());
    onPress.Raise();
}

void Button::PointerUp(bool stillOver) {
    if (!pressed_) return;
    pressed_ = false;
    if (isActiveAndEnabled()) Apply(Wanted());
    if (!interactable || !isActiveAndEnabled()) return;
    onRelease.Raise();
    if (stillOver) onClick.Raise();
}

void Button::Click() {
    PointerDown();
    PointerUp(true);
}

Button::Look Button::Wanted() const {
    if (!interactable) return Look::Disabled;
    if (pressed_) return Look::Pressed;
    // A held pointer elsewhere does not light other buttons up on its way.
    if (!Input::GetMouseButton() && isHovered()) return Look::Hover;
    return Look::Normal;
}

void Button::Update() { Apply(Wanted()); }

void Button::OnDisable() {
    // Hidden (or switched off) in the middle of a press or a hover: it comes back looking normal.
    pressed_ = false;
    Apply(Look::Normal);
    drawn_ = false;
}

void Button::Apply(Look look) {
    if (!gameObject) return;
    Graphic* graphic = gameObject->GetComponent<Graphic>();
    const Color colorNow = graphic ? graphic->color : Color::white();
    const Vector3 scaleNow = gameObject->localScale;
    // Whatever changed since the look was last drawn was changed by someone else: it is the new base, one
    // channel at a time (a fade that writes only the alpha leaves the tint of the colours alone).
    auto rebase = [this](float now, float shown, float& base) {
        if (!drawn_ || now != shown) base = now;
    };
    rebase(colorNow.r, shownColor_.r, baseColor_.r);
    rebase(colorNow.g, shownColor_.g, baseColor_.g);
    rebase(colorNow.b, shownColor_.b, baseColor_.b);
    rebase(colorNow.a, shownColor_.a, baseColor_.a);
    rebase(scaleNow.x, shownScale_.x, baseScale_.x);
    rebase(scaleNow.y, shownScale_.y, baseScale_.y);
    rebase(scaleNow.z, shownScale_.z, baseScale_.z);
    if (drawn_ && look == look_ && colorNow == shownColor_ && scaleNow == shownScale_) return;
    look_ = look;
    Color color = baseColor_;
    float scale = 1;
    switch (look) {
        case Look::Normal: break;
        case Look::Hover: scale = hoverScale; break;
        case Look::Pressed:
            color = Tinted(baseColor_, pressedColor);
            scale = pressedScale;
            break;
        case Look::Disabled:
            // A button its owner colours itself (a greyed choice) already shows that it is off.
            if (baseColor_.r == 1 && baseColor_.g == 1 && baseColor_.b == 1) color = Tinted(baseColor_, disabledColor);
            break;
    }
    shownColor_ = color;
    shownScale_ = baseScale_ * scale;
    if (graphic) graphic->color = shownColor_;
    gameObject->localScale = shownScale_;
    drawn_ = true;
}
