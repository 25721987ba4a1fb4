#pragma once
// A pressable control. It takes presses that land on its object's topmost graphic (or one below it);
// a click is a press and a release over the same button. Not interactable: no events, and drawn dimmed.
//
// Its looks are drawn on the graphic of its own object: under the pointer it grows a little, while held
// it shrinks a little and is tinted pressedColor, and while not interactable it is tinted disabledColor
// (unless its owner colours it itself: a graphic not drawn white keeps its colour).
// A colour or scale that other code (a fade, a scale tween) sets meanwhile is taken as the new base, so
// the looks never fight an animation and are taken back exactly when the state ends.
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
    // Scale of the object while the pointer rests on it and while it is held (1: no change).
    float hoverScale = 1.05f;
    float pressedScale = 0.94f;
    bool isPressed() const { return pressed_; }

    enum class Look { Normal, Hover, Pressed, Disabled };
    // The state the button shows (as of its last frame, or of the last press or release).
    Look look() const { return look_; }
    // Whether the pointer rests on this button (it is the one a press there would reach).
    bool isHovered() const;

    // Called by the pointer dispatch (and by tests that press without a pointer).
    void PointerDown();
    void PointerUp(bool stillOver);
    // A press and release at once.
    void Click();

    void Update() override;
    void OnDisable() override;

    // A copy gets no listeners.
    Button() = default;
    Button(const Button& o)
        : Component(o), interactable(o.interactable), pressedColor(o.pressedColor), disabledColor(o.disabledColor),
          hoverScale(o.hoverScale), pressedScale(o.pressedScale) {}

private:
    Look Wanted() const;
    // Draws the look: the target graphic's tint and the object's scale.
    void Apply(Look look);
    bool pressed_ = false;
    Look look_ = Look::Normal;
    // What the look was drawn over, and what it drew (to tell a change of someone else's from its own).
    Color baseColor_, shownColor_;
    Vector3 baseScale_, shownScale_;
    bool drawn_ = false;
};

// Runs action on every click of button for as long as owner lives. A missing button binds nothing (the
// scene leaves out the buttons a machine does not have). Answers the subscription's id, 0 for none.
inline int BindClick(Button* button, const Object* owner, std::function<void()> action) {
    return button ? button->onClick.Add(owner, std::move(action)) : 0;
}
