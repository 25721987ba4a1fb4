#pragma once
// A pressable control. It takes presses that land on its object's topmost graphic (or one below it);
// a click is a press and a release over the same button. Not interactable: no events, and drawn dimmed.
#include <functional>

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

// Runs action on every click of button for as long as owner lives. A missing button binds nothing (the
// scene leaves out the buttons a machine does not have). Answers the subscription's id, 0 for none.
inline int BindClick(Button* button, const Object* owner, std::function<void()> action) {
    return button ? button->onClick.Add(owner, std::move(action)) : 0;
}
