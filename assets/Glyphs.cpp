/*
 * Turns UTF-8 text into 8-bit coverage masks and emoji into colour canvases, with FreeType doing
 * the rasterizing. Text and Measure take the same path: find the cached face, set its pixel size,
 * decode the string and lay out pen positions; Text then renders each glyph into the mask. Faces,
 * the stroker and finished emoji live in one state object built on first use. A face keeps the
 * last size set on it, so the size has to be set before each layout.
 */
#include "assets/Glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <map>

#include "assets/Painter.h"
#include "engine/Log.h"

namespace {
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";
const char* kEmojiFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// Owns the FreeType handles. Failed opens are remembered too, so a missing font costs one attempt
// and one log line.
struct FontState {
    FT_Library library = nullptr;
    std::map<Font, FT_Face> faces;
    std::map<Font, bool> failed;
    FT_Face emoji = nullptr;
    bool emojiFailed = false;
    std::map<char32_t, std::shared_ptr<const Painter>> emojiCache;
    FT_Stroker stroker = nullptr;

    FontState() {
        if (FT_Init_FreeType(&library) != 0) {
            Debug::LogError("Glyphs: FreeType could not start");
            // A null library is the mark that FaceFor and EmojiFace test before opening anything.
            library = nullptr;
            return;
        }
        FT_Stroker_New(library, &stroker);
    }
    // The stroker and faces belong to the library, so they are released before it.
    ~FontState() {
        if (stroker) FT_Stroker_Done(stroker);
        for (auto& [font, face] : faces) FT_Done_Face(face);
        if (emoji) FT_Done_Face(emoji);
        if (library) FT_Done_FreeType(library);
    }
};

FontState& State() {
    static FontState state;
    return state;
}

FT_Face FaceFor(Font font) {
    auto& s = State();
    if (!s.library) return nullptr;
    if (auto it = s.faces.find(font); it != s.faces.end()) return it->second;
    if (s.failed[font]) return nullptr;
    FT_Face face = nullptr;
    const std::string file = Glyphs::FontFile(font);
    if (FT_New_Face(s.library, file.c_str(), 0, &face) != 0) {
        Debug::LogError("Glyphs: cannot open font " + file);
        s.failed[font] = true;
        return nullptr;
    }
    s.faces[font] = face;
    return face;
}

FT_Face EmojiFace() {
    auto& s = State();
    // One exit for three cases: an emoji face already open is returned, while an earlier failure
    // or a missing library returns null.
    if (s.emoji || s.emojiFailed || !s.library) return s.emoji;
    // A face without bitmap strikes counts as a failure even though it opened, which is why it may
    // need closing below.
    if (FT_New_Face(s.library, kEmojiFile, 0, &s.emoji) != 0 || s.emoji->num_fixed_sizes < 1) {
        Debug::LogError(std::string("Glyphs: cannot open emoji font ") + kEmojiFile);
        if (s.emoji) FT_Done_Face(s.emoji);
        s.emoji = nullptr;
        s.emojiFailed = true;
        return nullptr;
    }
    // Bitmap strikes come in fixed sizes, so one is selected by index instead of setting a pixel
    // size.
    FT_Select_Size(s.emoji, 0);
    return s.emoji;
}

// Fixed margin around a line so that strokes and overhangs of every style fit the same mask.
int MarginFor(float pixelSize) { return int(std::ceil(pixelSize * 0.12f)) + 2; }

struct LineLayout {
    std::vector<std::pair<FT_UInt, int>> glyphs;  // glyph index, pen x in pixels
    float advance = 0;
};

// Walks the text once, adding kerning and advances in pixels; FreeType gives both in 1/64 pixel
// here. The face must already have its pixel size set.
LineLayout Layout(FT_Face face, const std::u32string& text) {
    LineLayout layout;
    FT_UInt previous = 0;
    float pen = 0;
    const bool kerning = FT_HAS_KERNING(face);
    for (char32_t c : text) {
        FT_UInt index = FT_Get_Char_Index(face, c);
        // Index 0 is the font's missing glyph, so neither it nor the first character is kerned.
        if (kerning && previous && index) {
            FT_Vector delta;
            if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &delta) == 0) pen += delta.x / 64.0f;
        }
        // Only the stored position is rounded; the pen keeps its fraction. A pen at 14.8 places
        // the glyph at 15 but moves on from 14.8, so rounding errors do not add up.
        layout.glyphs.emplace_back(index, int(std::lround(pen)));
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0)
            pen += face->glyph->advance.x / 64.0f;
        previous = index;
    }
    layout.advance = pen;
    return layout;
}
}  // namespace

// Grows an inside-out box around pixels with coverage above 8, so the faintest edge pixels do not
// widen it. A single inked pixel at (3, 5) gives 3, 5, 4, 6.
AlphaMask::Box AlphaMask::Ink() const {
    Box box{width, height, 0, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (At(x, y) > 8) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    // Any inked pixel makes right at least 1, so 0 means none was found.
    if (box.right == 0) return {};
    return box;
}

std::string Glyphs::FontFile(Font font) {
    switch (font) {
        case Font::Sans: return std::string(kDejaVu) + "DejaVuSans.ttf";
        case Font::SansBold: return std::string(kDejaVu) + "DejaVuSans-Bold.ttf";
        case Font::SansCondensedBold: return std::string(kDejaVu) + "DejaVuSansCondensed-Bold.ttf";
        case Font::Serif: return std::string(kDejaVu) + "DejaVuSerif.ttf";
        case Font::SerifBold: return std::string(kDejaVu) + "DejaVuSerif-Bold.ttf";
        case Font::SerifBoldItalic: return std::string(kDejaVu) + "DejaVuSerif-BoldItalic.ttf";
        case Font::MonoBold: return std::string(kDejaVu) + "DejaVuSansMono-Bold.ttf";
    }
    return std::string(kDejaVu) + "DejaVuSans.ttf";
}

// The lead byte gives the sequence length and top bits; each following byte adds six more. E2 82
// AC starts with 2, becomes 0x82, then 0x20AC.
std::u32string Glyphs::Decode(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        int extra = 0;
        char32_t cp = c;
        if (c >= 0x80) {
            if ((c >> 5) == 6) { extra = 1; cp = c & 0x1f; }
            else if ((c >> 4) == 14) { extra = 2; cp = c & 0x0f; }
            else if ((c >> 3) == 30) { extra = 3; cp = c & 0x07; }
            else extra = -1;
        }
        // Rejects a bad lead byte and a sequence cut off by the end of the string before any
        // following byte is read.
        bool ok = extra >= 0 && i + extra < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char next = s[i + k];
            if ((next >> 6) != 2) ok = false;
            else cp = (cp << 6) | (next & 0x3f);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips just one byte, so a good character after a broken one survives: E2 41 gives
            // U+FFFD and then A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

float Glyphs::Measure(Font font, float pixelSize, std::string_view utf8) {
    FT_Face face = FaceFor(font);
    if (!face || pixelSize <= 0) return 0;
    // Sizes are rounded to whole pixels, at least 1, exactly as in Text, so both lay out alike.
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::max(1L, std::lround(pixelSize))));
    return Layout(face, Decode(utf8)).advance;
}

AlphaMask Glyphs::Text(Font font, float pixelSize, std::string_view utf8, int padding, float strokeRadius) {
    AlphaMask mask;
    FT_Face face = FaceFor(font);
    if (!face || pixelSize <= 0) return mask;
    auto& s = State();
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::max(1L, std::lround(pixelSize))));
    const LineLayout layout = Layout(face, Decode(utf8));
    const float ascender = face->size->metrics.ascender / 64.0f;
    const float descender = face->size->metrics.descender / 64.0f;
    // The stroke radius is left out of the margin to keep the geometry equal; a wide stroke needs
    // padding or it is clipped at the mask's edge.
    const int margin = MarginFor(pixelSize) + padding;
    mask.width = int(std::ceil(layout.advance)) + 2 * margin;
    // The descender is negative below the baseline, so subtracting it adds its depth.
    mask.height = int(std::ceil(ascender - descender)) + 2 * margin;
    mask.baseline = margin + int(std::ceil(ascender));
    mask.alpha.assign(size_t(mask.width) * mask.height, 0);
    if (strokeRadius > 0 && s.stroker)
        FT_Stroker_Set(s.stroker, FT_Fixed(strokeRadius * 64), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);

    for (auto [index, penX] : layout.glyphs) {
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) continue;
        FT_Glyph glyph = nullptr;
        // Takes a copy that must be freed, as the face's own slot is overwritten by the next load.
        if (FT_Get_Glyph(face->glyph, &glyph) != 0) continue;
        if (strokeRadius > 0 && s.stroker && glyph->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Glyph_StrokeBorder(&glyph, s.stroker, 0, 1);
        // On success the outline is replaced by its bitmap; on failure it stays. Either way the
        // pointer is freed after this block.
        if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
            auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
            const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
            const int ox = margin + penX + bitmapGlyph->left;
            // The bitmap's top is measured upward from the baseline while rows count down:
            // baseline 44 and top 29 start at row 15.
            const int oy = mask.baseline - bitmapGlyph->top;
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                const int y = oy + int(row);
                if (y < 0 || y >= mask.height) continue;
                const unsigned char* src = bitmap.buffer + row * bitmap.pitch;
                for (unsigned col = 0; col < bitmap.width; ++col) {
                    const int x = ox + int(col);
                    if (x < 0 || x >= mask.width) continue;
                    uint8_t& dst = mask.alpha[size_t(y) * mask.width + x];
                    // Keeps the stronger coverage where neighbours overlap: 200 over 100 stays
                    // 200, and nothing can overflow.
                    dst = std::max(dst, src[col]);
                }
            }
        }
        FT_Done_Glyph(glyph);
    }
    return mask;
}

std::shared_ptr<const Painter> Glyphs::Emoji(char32_t codepoint) {
    auto& s = State();
    if (auto it = s.emojiCache.find(codepoint); it != s.emojiCache.end()) return it->second;
    std::shared_ptr<const Painter> result;
    FT_Face face = EmojiFace();
    if (face) {
        const FT_UInt index = FT_Get_Char_Index(face, codepoint);
        // Accepts only a glyph the font really has and that loads as a four-channel colour bitmap,
        // since the copy reads four bytes per pixel.
        if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_COLOR) == 0 &&
            face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            auto image = std::make_shared<Painter>(int(bitmap.width), int(bitmap.rows));
            for (unsigned y = 0; y < bitmap.rows; ++y) {
                const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
                for (unsigned x = 0; x < bitmap.width; ++x) {
                    float* p = image->Pixel(int(x), int(y));
                    // The strike is premultiplied BGRA, as the canvas is.
                    p[0] = row[x * 4 + 2] / 255.0f;
                    p[1] = row[x * 4 + 1] / 255.0f;
                    p[2] = row[x * 4 + 0] / 255.0f;
                    p[3] = row[x * 4 + 3] / 255.0f;
                }
            }
            result = image;
        }
    }
    if (!result) Debug::LogError("Glyphs: no emoji for U+" + [&] {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%04X", unsigned(codepoint));
        return std::string(buffer);
    }());
    // Null results are cached as well, so an emoji that cannot be had is looked up and logged
    // once.
    s.emojiCache[codepoint] = result;
    return result;
}
