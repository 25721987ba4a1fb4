#pragma once
// A pressable control. It takes presses that land on its object's topmost graphic (or one below it);
// a click is a press and a release over the same button. Not interactable: no events, and drawn dimmed.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

class Graphic;

class Button : public Component {
public:
    COMPONENT(Button)
    bool interactable = true;
    Event<> onClick;
    Event<> onPress;
    Event<> onRelease;
    // Tint of the target graphic while held and while not interactable.
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.8f};
    bool isPressed() const { return pressed_; }

    // Called by the pointer dispatch (and by tests that press without a pointer).
    void PointerDown();
    void PointerUp(bool stillOver);
    // A press and release at once.
    void Click();

    // A copy gets no listeners.
    Button() = default;
    Button(const Button& o) : Component(o), interactable(o.interactable), pressedColor(o.pressedColor), disabledColor(o.disabledColor) {}

private:
    bool pressed_ = false;
};
