#pragma once
// The backgrounds of the twelve machines, each the place of its own tale: a rose garden, a marsh, a Chinese
// garden at night, a toy room, the bottom of the sea, a snowy street, a winter garden, the snow queen's ice
// palace, a flower meadow, a palace bedroom, a pond among the reeds and a night road by a hollow tree. The
// reels cover the middle of the screen, so each tale puts what tells it most along the two sides.
#include "assets/FamilyTheme.h"
#include "assets/Painter.h"

class TaleScenery {
public:
    // Paint the scenery of a machine's theme over the whole canvas (the theme's sky colours, its free-spin
    // light when the theme is a free-spin look).
    static void Paint(Painter& p, const FamilyTheme& theme);
};
