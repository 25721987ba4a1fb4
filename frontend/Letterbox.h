#pragma once
// Where the 1280 x 720 canvas sits in a window of any size (scaled to fit, centred, bars on the long
// sides), and the way back from a window pixel to world units. Header-only and free of SDL, so the tests
// can check it.
#include <algorithm>

#include "engine/Math.h"

struct Letterbox {
    static constexpr int CanvasWidth = 1280;
    static constexpr int CanvasHeight = 720;
    int x = 0, y = 0, width = CanvasWidth, height = CanvasHeight;

    // The canvas's place in an output of outputWidth x outputHeight pixels.
    static Letterbox Fit(int outputWidth, int outputHeight) {
        const float scale = std::min(float(std::max(outputWidth, 1)) / CanvasWidth, float(std::max(outputHeight, 1)) / CanvasHeight);
        Letterbox box;
        box.width = std::max(1, int(CanvasWidth * scale));
        box.height = std::max(1, int(CanvasHeight * scale));
        box.x = (outputWidth - box.width) / 2;
        box.y = (outputHeight - box.height) / 2;
        return box;
    }
    // An output pixel in world units: canvas centre 0, y up (points on the bars map outside the canvas).
    Vector2 ToWorld(float outputX, float outputY) const {
        const float cx = (outputX - float(x)) * CanvasWidth / float(width);
        const float cy = (outputY - float(y)) * CanvasHeight / float(height);
        return {cx - CanvasWidth * 0.5f, CanvasHeight * 0.5f - cy};
    }
};
