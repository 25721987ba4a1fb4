#pragma once
// A line through points in the object's local space (paylines).
#include <vector>

#include "engine/Graphic.h"

class Polyline : public Graphic {
public:
    COMPONENT(Polyline)
    Polyline() { raycastTarget = false; }
    std::vector<Vector2> points;
    float lineWidth = 6;
    bool closed = false;
    // Extra vertices that round each corner and each end of the line (0: sharp corners, square ends).
    int numCornerVertices = 0;
    int numCapVertices = 0;
};
