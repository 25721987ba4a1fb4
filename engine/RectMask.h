#pragma once
// Clips what lies below an object to its rectangle: the reel window shows only the symbols inside it,
// and a press outside the rectangle never reaches what is hidden there. (An axis-aligned clip: the
// rectangle's bounds on screen.)
#include "engine/Component.h"

class RectMask : public Component {
public:
    COMPONENT(RectMask)
};
