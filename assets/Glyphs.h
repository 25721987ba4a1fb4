#pragma once
// Letters and symbol glyphs through FreeType: text is rasterized from the DejaVu fonts into alpha masks
// (with an optional stroked border, for outlined lettering), and emoji come from Noto Color Emoji's
// single colour bitmap strike, handed out as canvases to be scaled by the painter. Faces are opened once
// and kept; a missing font file gives empty masks and one log line, never a crash.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Painter;

enum class Font { Sans, SansBold, SansCondensedBold, Serif, SerifBold, SerifBoldItalic, MonoBold };

// 8-bit coverage, rows top to bottom.
struct AlphaMask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
    int baseline = 0;  // row of the text's baseline

    uint8_t At(int x, int y) const { return alpha[size_t(y) * width + x]; }
    bool Empty() const { return width == 0 || height == 0; }
    // The box of the inked pixels: left, top, right, bottom (exclusive); all 0 when nothing is inked.
    struct Box { int left = 0, top = 0, right = 0, bottom = 0; };
    Box Ink() const;
};

class Glyphs {
public:
    // One line of text at `pixelSize`. Every mask of the same text, size and padding has the same geometry,
    // so a stroked border (strokeRadius > 0) lines up with the plain letters drawn on top of it.
    static AlphaMask Text(Font font, float pixelSize, std::string_view utf8, int padding = 0, float strokeRadius = 0);
    // Advance width of a line in pixels.
    static float Measure(Font font, float pixelSize, std::string_view utf8);
    // The colour bitmap of an emoji (its native strike, about 136 x 128); null when the font lacks it.
    static std::shared_ptr<const Painter> Emoji(char32_t codepoint);
    // Decode UTF-8 (invalid bytes become U+FFFD).
    static std::u32string Decode(std::string_view utf8);
    static std::string FontFile(Font font);
};
