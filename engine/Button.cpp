#include "engine/Button.h"

void Button::PointerDown() {
    if (!interactable || !isActiveAndEnabled()) return;
    pressed_ = true;
    onPress.Raise();
}

void Button::PointerUp(bool stillOver) {
    if (!pressed_) return;
    pressed_ = false;
    if (!interactable || !isActiveAndEnabled()) return;
    onRelease.Raise();
    if (stillOver) onClick.Raise();
}

void Button::Click() {
    PointerDown();
    PointerUp(true);
}
