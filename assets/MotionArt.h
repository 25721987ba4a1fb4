#pragma once
// Motion-blurred copies of pictures, for symbols on a column that scrolls too fast for the eye to hold
// them. A copy is made once, the first time its path is asked for, and kept by the resource loader, so a
// moving card only swaps its picture.
//
//   Art/Motion/<path>        the picture of <path> streaked along its height, as at full reel speed
//   Art/Motion/Slow/<path>   a shorter streak: a column slowing into its stop, a symbol dropping in
//
// <path> is any picture path the loader knows ("Art/Motion/Art/Symbol/New3atk/Wild"); a path it does not
// know stays missing.
#include <string>

#include "engine/Resources.h"

// Register the motion-blur generator with the resource loader. Safe to call more than once.
void RegisterMotionArt();

class MotionArt {
public:
    static constexpr const char* kPrefix = "Art/Motion/";
    static constexpr const char* kSlowPrefix = "Art/Motion/Slow/";

    // Streak lengths as parts of the picture's height: at full speed a card moves about two thirds of its
    // height a frame; slowing, about a third.
    static constexpr float kFullStreak = 0.55f;
    static constexpr float kSlowStreak = 0.25f;

    // A copy of the picture smeared along its height over `length` pixels and named `name`: a long even
    // smear with a shorter one on top, so the symbol's shape and colours still read through the streak.
    // Colours are blurred premultiplied (a transparent pixel carries no colour into the streak); the top and
    // bottom fade out where the streak runs past the picture. length <= 1 answers an unblurred copy.
    static SpritePtr Blur(const Sprite& source, int length, const std::string& name);
    // The generator behind the two prefixes: null for a path outside them or whose picture is unknown.
    static SpritePtr Make(const std::string& path);
};
