#pragma once
// How a card's picture is streaked by its movement: sharp at rest, a short streak while it is slowing or
// dropping in, a long one while its column scrolls at full speed. The streaked pictures are made by the
// resource loader under "Art/Motion/" (the long streak) and "Art/Motion/Slow/" (the short one) in front of
// the sharp picture's own path.
#include <cstdint>
#include <string>

enum class CardMotion : uint8_t { Sharp, Slow, Full };

// The path of a picture's streaked copy; the picture's own path when sharp.
inline std::string MotionPath(const std::string& picture, CardMotion motion) {
    switch (motion) {
        case CardMotion::Sharp: return picture;
        case CardMotion::Slow: return "Art/Motion/Slow/" + picture;
        case CardMotion::Full: return "Art/Motion/" + picture;
    }
    return picture;
}
