#pragma once
// Something drawn: a tint (with alpha) and whether it catches the pointer.
#include "engine/Component.h"
#include "engine/Math.h"

class Graphic : public Component {
public:
    COMPONENT(Graphic)
    Color color = Color::white();
    // Presses land on the topmost shown graphic that catches the pointer.
    bool raycastTarget = true;
    // Whether a point in world units falls inside this graphic's rectangle.
    virtual bool Contains(Vector2 world) const;
};
