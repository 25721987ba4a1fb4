/*
 * Paints the application icon in code and returns it as a sprite or writes it to a PNG file. Later
 * calls paint over earlier ones, so their order is the stacking order, from the tile up to the
 * sparkles.
 */
#include "frontend/AppIcon.h"

#include <algorithm>

#include "assets/Artwork.h"
#include "assets/Painter.h"
#include "assets/PngWriter.h"

SpritePtr AppIcon::Make(int size) {
    // Out-of-range sizes are pulled to the nearer limit, not refused: 2000 gives 1024, and zero or
    // less gives 16.
    size = std::clamp(size, 16, 1024);
    Painter p(size, size);
    // Drawn on a 256 grid and scaled, so every size has the same proportions.
    const float u = float(size) / 256.0f, c = 128 * u;
    const Shape tile = Shapes::RoundedRect(c, c, 240 * u, 240 * u, 46 * u);
    p.Fill(tile, Paint::Radial({c, c * 0.8f}, 170 * u,
                               {{0, Color::Hex(0x9b2fc9)}, {0.55f, Color::Hex(0x5a1380)}, {1, Color::Hex(0x250633)}}));
    Artwork::Rays(p, c, c * 0.9f, 150 * u, 14, Color(1, 0.85f, 0.4f, 0.18f));
    Artwork::Frame(p, c, c, 236 * u, 236 * u, 44 * u, 11 * u, Metal::Gold());

    // The reel window: three cells on a dark band, each a red seven.
    const Shape band = Shapes::RoundedRect(c, c + 4 * u, 204 * u, 104 * u, 14 * u);
    p.Shadow(band, {0, 4 * u}, 6 * u, Color(0, 0, 0, 0.55f));
    // The gradient ends are the band's own edges: centre c + 4u, half height 52u, so c - 48u to c
    // + 56u. Move them together with the band.
    p.Fill(band, Paint::Vertical(c - 48 * u, c + 56 * u, Color::Hex(0x3a0d10), Color::Hex(0x14040a)));
    p.Stroke(band, 4 * u, Artwork::MetalPaint(c - 48 * u, c + 56 * u, Metal::Gold()));
    for (int i = 0; i < 3; ++i) {
        // Cells 58 wide at a pitch of 64 leave gaps of 6, and the row takes 186 of the band's 204
        // units.
        const float x = c + float(i - 1) * 64 * u;
        const Shape cell = Shapes::RoundedRect(x, c + 4 * u, 58 * u, 88 * u, 8 * u);
        p.Fill(cell, Paint::Vertical(c - 40 * u, c + 48 * u,
                                     {{0, Color::Hex(0xd9d9d9)}, {0.5f, Color::white()}, {1, Color::Hex(0xbdbdbd)}}));
        Artwork::Lettering(p, "7", x, c + 6 * u, 50 * u, 78 * u, Font::SerifBold, Metal::Ruby(), Color::Hex(0x3a0404));
    }
    Artwork::Coin(p, c + 78 * u, c - 78 * u, 27 * u);
    Artwork::Sparkle(p, c - 86 * u, c - 76 * u, 22 * u);
    Artwork::Sparkle(p, c - 62 * u, c + 84 * u, 14 * u, Color(1, 0.9f, 0.6f, 1));
    return p.ToSprite("Reelwright icon");
}

// The size limits of Make apply here too, so the picture written can differ from the size asked
// for.
bool AppIcon::Write(const std::string& file, int size) { return PngWriter::Write(file, *Make(size)); }
