#pragma once
// The reel symbols of every machine family, painted from the family's theme: paying symbols as colour
// glyphs on framed plates, the low symbols as card ranks (or, on the three-reel machine, sevens and bars),
// special symbols with a richer frame, rays and a caption so a player reads "WILD" or "FREE SPINS" at once.
#include <string_view>

#include "assets/FamilyTheme.h"
#include "assets/Painter.h"

class SymbolArt {
public:
    static constexpr int DefaultSize = 160;

    // The picture of one symbol, size x size pixels.
    static Painter Paint(const FamilyTheme& theme, int symbolIndex, int size = DefaultSize);

private:
    static void PaintPlate(Painter& p, const FamilyTheme& theme, const SymbolDesign& design, float size);
    static void PaintEmoji(Painter& p, const FamilyTheme& theme, const SymbolDesign& design, float size);
    static void PaintRank(Painter& p, const FamilyTheme& theme, const SymbolDesign& design, float size);
    static void PaintSeven(Painter& p, const SymbolDesign& design, float size);
    static void PaintBars(Painter& p, const SymbolDesign& design, float size);
    static void PaintBlank(Painter& p, const FamilyTheme& theme, float size);
};
