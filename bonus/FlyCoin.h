#pragma once
// One coin of the coin-grab game. It waits left of the visible area, is carried right across the band by
// its game (GrabCoin moves every coin, touched ones included) and starts again on the left once it has left
// the right edge. A press on it is a grab.
#include <cstdint>

#include "engine/Canvas.h"
#include "engine/Component.h"

class Image;

class FlyCoin : public Component {
public:
    COMPONENT(FlyCoin)

    Image* imgCoin = nullptr;          // its picture (on its own object; catches the press)
    float coinSpeed = 10.0f;           // units a frame at 60 frames a second
    int32_t screenWidth = kCanvasWidth;  // the visible width, read when the coin is made

    // A new pass: a speed of 10-19, scale 1, somewhere in the screen's width left of the visible area, at a
    // height within the game's band (above or below its middle), shown.
    void ResetTransform();
    // The player pressed the coin: a grab for the game.
    void OnPointerDown();

    void Awake() override;
    void References(ReferenceVisitor& v) override;
};
