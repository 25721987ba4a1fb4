#pragma once
// Where the 1280 x 720 canvas sits in a window of any size (scaled to fit, centred, bars on the long
// sides), and the way back from a window pixel to world units. Header-only and free of SDL, so the tests
// can check it.
#include <algorithm>

#include "engine/Canvas.h"
#include "engine/Math.h"

struct Letterbox {
    int x = 0, y = 0, width = kCanvasWidth, height = kCanvasHeight;

    // The canvas's place in an output of outputWidth x outputHeight pixels.
    static Letterbox Fit(int outputWidth, int outputHeight) {
        const float scale =
            std::min(float(std::max(outputWidth, 1)) / kCanvasWidth, float(std::max(outputHeight, 1)) / kCanvasHeight);
        Letterbox box;
        box.width = std::max(1, int(kCanvasWidth * scale));
        box.height = std::max(1, int(kCanvasHeight * scale));
        box.x = (outputWidth - box.width) / 2;
        box.y = (outputHeight - box.height) / 2;
        return box;
    }
    // An output pixel in world units: canvas centre 0, y up (points on the bars map outside the canvas).
    Vector2 ToWorld(float outputX, float outputY) const {
        const float cx = (outputX - float(x)) * kCanvasWidth / float(width);
        const float cy = (outputY - float(y)) * kCanvasHeight / float(height);
        return {cx - kCanvasWidth * 0.5f, kCanvasHeight * 0.5f - cy};
    }
};
