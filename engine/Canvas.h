#pragma once
// The game's reference canvas: a landscape phone screen, scaled to fit the window. Positions are canvas
// units with the origin at the centre and y up.
#include "engine/Math.h"

inline constexpr int kCanvasWidth = 1280;
inline constexpr int kCanvasHeight = 720;
inline constexpr Vector2 kCanvasSize{float(kCanvasWidth), float(kCanvasHeight)};

// A point given as a person reads it off a screenshot (x from the left, y from the top) in canvas units.
inline constexpr Vector2 CanvasFromTopLeft(Vector2 p) { return {p.x - kCanvasWidth * 0.5f, kCanvasHeight * 0.5f - p.y}; }
