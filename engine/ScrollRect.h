#pragma once
// A scrolling view: its object is the viewport (give it a RectMask so what lies outside is clipped), its
// content a child taller than the viewport. Dragging with the pointer pressed inside the viewport moves the
// content up and down, and so does the mouse wheel over it; the content never leaves the viewport's edges.
#include "engine/Component.h"

class GameObject;

class ScrollRect : public Component {
public:
    COMPONENT(ScrollRect)

    GameObject* content = nullptr;
    // Canvas units a wheel notch moves.
    float wheelStep = 60.0f;

    // 0 at the top, 1 at the bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    // Back to the top (when a panel opens).
    void ScrollToTop() { SetVerticalNormalizedPosition(0); }

    void Update() override;
    void References(ReferenceVisitor& v) override;

private:
    float Range() const;
    void Clamp();
    bool dragging_ = false;
    float lastPointerY_ = 0;
};
