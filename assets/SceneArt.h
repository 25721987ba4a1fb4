#pragma once
// The larger pictures of the scenes: backgrounds of every family and of the lobby, the reel frames and
// the panels behind the reels, the anticipation frame, the lobby tiles of the twelve machines, playing
// cards and suits for the lucky card, the prize wheel, treasure chests and the six player portraits.
#include <string>
#include <string_view>

#include "assets/FamilyTheme.h"
#include "assets/Painter.h"

class SceneArt {
public:
    // Reel window of a five-reel machine (five columns of three 160-pixel cells) and of the three-reel one.
    static constexpr int CellSize = 160;
    static constexpr int FrameThickness = 28;

    static Painter Background(const FamilyTheme& theme, int width, int height);
    // The lobby, start and loading screens share one casino look; the seed varies its sparkles.
    static Painter CasinoBackground(int width, int height, uint64_t seed);
    // A metal frame around a reel window, transparent inside.
    static Painter ReelFrame(const FamilyTheme& theme, int width, int height);
    // The panel behind the reels, with one drum per column.
    static Painter ReelBack(const FamilyTheme& theme, int width, int height, int columns);
    // The glowing frame that marks a column held back for a possible feature.
    static Painter JustMissing(int width, int height);
    // The lobby tile of a machine: its family's colours, its hero glyph and its name.
    static Painter MachineIcon(const FamilyTheme& theme, char32_t hero, std::string_view title, int width, int height);
    static Painter CardBack(int width, int height);
    // A face-up card; suit "hei" (spades), "hong" (hearts), "ying" (clubs), "fang" (diamonds) or "" for blank.
    static Painter CardFront(int width, int height, std::string_view suit);
    static Painter Suit(std::string_view suit, int size);
    // A prize wheel of `segments` coloured sectors; sector 0 is centred at the top, the others follow clockwise.
    static Painter Wheel(int segments, int size);
    static Painter WheelPointer(int width, int height);
    static Painter Chest(int width, int height, bool open);
    // A round portrait: a glyph on a coloured medallion with a gold ring.
    static Painter Portrait(char32_t glyph, Color color, int size);
    // A suit's glyph and colour; false for an unknown suit name.
    static bool SuitGlyph(std::string_view suit, char32_t& glyph, Color& color);
};
