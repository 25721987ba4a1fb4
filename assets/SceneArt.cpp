/*
 * Paints the larger pictures from code: backdrops, reel surrounds, machine tiles, cards, the
 * wheel, chests and portraits. Each function that returns a Painter creates a canvas of the asked
 * size and lays shapes on it from back to front, so the order of calls decides what hides what.
 * Measurements are mostly fractions of width or height, mixed with fixed pixel margins. Colours
 * and emblems come from the theme where one is passed, and scattered details are driven by a seed.
 * The suit pictures share one lookup, which also decides whether a mark is drawn.
 */
#include "assets/SceneArt.h"

#include <algorithm>
#include <cmath>

#include "assets/SceneryKit.h"
#include "assets/TaleScenery.h"
#include "engine/Random.h"
#include "base/Xoshiro256.h"

using namespace SceneryKit;

// Themes with another scenery are painted wholly by TaleScenery and get none of the steps below.
// The others start from a sky gradient, then a branch chosen by the theme's name adds its scene; a
// name without a branch gets only the wallpaper of motifs.
Painter SceneArt::Background(const FamilyTheme& theme, int width, int height) {
    Painter p(width, height);
    if (theme.scenery != Scenery::Family) {
        TaleScenery::Paint(p, theme);
        return p;
    }
    const float w = float(width), h = float(height);
    // Overhangs the canvas by 2 pixels on each side, so the anti-aliased edge of the rectangle
    // falls outside the picture and leaves no faint border.
    const Shape all = Shapes::RoundedRect(w * 0.5f, h * 0.5f, w + 4, h + 4, 0);
    p.Fill(all, Paint::Vertical(0, h, theme.skyTop, theme.skyBottom));
    const uint64_t seed = Xoshiro256::SeedOf(theme.name);
    const std::string& name = theme.name;

    // This is a starts-with test, so it also takes "New1VamoFreeSpin", which differs only in its
    // moon colour. The other branches compare the whole name, which lets "New3atk" and
    // "New3atkFreeSpin" have separate scenes.
    if (name.rfind("New1Vamo", 0) == 0) {
        const bool bloodMoon = name == "New1VamoFreeSpin";
        const Color moon = bloodMoon ? Color::Hex(0xff5a3a) : Color::Hex(0xfff1c4);
        Artwork::GlowSpot(p, w * 0.84f, h * 0.2f, h * 0.35f, Artwork::WithAlpha(moon, 0.45f));
        p.Fill(Shapes::Circle(w * 0.84f, h * 0.2f, h * 0.11f),
               Paint::Radial({w * 0.82f, h * 0.18f}, h * 0.12f, {{0, Artwork::Shade(moon, 0.4f)}, {1, moon}}));
        Wallpaper(p, theme.motifs, seed, 0.12f);
        p.Fill(Hills(w, h, h * 0.97f, h * 0.1f, 2.5f, 0.7f), Artwork::Shade(theme.skyTop, -0.4f));
        Castle(p, w * 0.16f, h * 0.92f, h / 720.0f, Artwork::Shade(theme.skyTop, -0.6f));
        Castle(p, w * 0.86f, h * 0.95f, h / 900.0f, Artwork::Shade(theme.skyTop, -0.6f));
        // The darker, nearer hills come after the castles so that they cover the castles' feet;
        // drawn earlier, the castles would stand on top of them.
        p.Fill(Hills(w, h, h * 1.0f, h * 0.07f, 4.0f, 2.0f), Artwork::Shade(theme.skyTop, -0.75f));
        for (float x : {0.04f, 0.96f}) p.DrawEmoji(0x1F339, w * x, h * 0.9f, h * 0.16f, 0.9f);
    } else if (name == "New2Fishman") {
        Artwork::GlowSpot(p, w * 0.5f, h * 0.35f, h * 0.7f, Color::Hex(0xffe9a8, 0.25f));
        Wallpaper(p, theme.motifs, seed, 0.1f);
        p.Fill(Hills(w, h, h * 0.9f, h * 0.22f, 1.5f, 0.3f), Artwork::Shade(theme.skyBottom, -0.35f));
        Pagoda(p, w * 0.12f, h * 0.86f, h / 720.0f, Artwork::Shade(theme.skyTop, -0.3f));
        Pagoda(p, w * 0.9f, h * 0.9f, h / 900.0f, Artwork::Shade(theme.skyTop, -0.3f));
        p.Fill(Hills(w, h, h * 1.0f, h * 0.12f, 2.2f, 1.9f), Artwork::Shade(theme.skyTop, -0.55f));
        // Six lanterns run from 0.08 to 0.92 of the width in steps of 0.168, on cords of
        // alternating length. The glyph is centred 0.05h below the cord's end and is 0.11h tall,
        // so its box overlaps the cord by 0.005h and no gap shows.
        for (int i = 0; i < 6; ++i) {
            const float x = w * (0.08f + 0.168f * i), drop = h * (i % 2 ? 0.12f : 0.08f);
            p.Fill(Shapes::Segment({x, 0}, {x, drop}, 2.5f), Color::Hex(0x3a1a05, 0.8f));
            p.DrawEmoji(0x1F3EE, x, drop + h * 0.05f, h * 0.11f);
        }
    } else if (name == "New3atk") {
        Artwork::Rays(p, w * 0.5f, -h * 0.25f, h * 1.4f, 11, Color(0.8f, 1, 1, 0.13f), 3);
        Wallpaper(p, theme.motifs, seed, 0.12f);
        Xoshiro256 rng(seed + 1);
        for (int i = 0; i < 40; ++i) {
            // The three values are drawn in this order, one declarator after the other; swapping
            // them would change every bubble for the same seed.
            const float x = Between(rng, 0, w), y = Between(rng, h * 0.1f, h), r = Between(rng, 3, 14);
            p.Stroke(Shapes::Circle(x, y, r), 1.6f, Paint::Solid(Color(0.85f, 1, 1, 0.35f)));
            // The highlight sits up and to the left. Its far edge is about 0.5r + 0.22r = 0.72r
            // from the bubble's centre, so it stays inside the outline.
            p.Fill(Shapes::Circle(x - r * 0.35f, y - r * 0.35f, r * 0.22f), Color(1, 1, 1, 0.45f));
        }
        p.Fill(Hills(w, h, h * 1.0f, h * 0.12f, 3.0f, 0.5f), Color::Hex(0xc9a66b));
        p.Fill(Hills(w, h, h * 1.02f, h * 0.08f, 5.0f, 2.5f), Color::Hex(0x8a6a3a));
        for (float x : {0.05f, 0.93f}) p.DrawEmoji(0x1F41A, w * x, h * 0.92f, h * 0.12f);
    } else if (name == "New3atkFreeSpin") {
        // Painted before the moon and hills, so the specks lie behind them; the "New4Hexbrea"
        // scene does it last, to have them fall in front of the mountains.
        Snow(p, seed, 160, Color(1, 1, 0.85f, 0.9f));
        Artwork::GlowSpot(p, w * 0.16f, h * 0.2f, h * 0.3f, Color::Hex(0xfff1b0, 0.4f));
        // A crescent: the second, slightly smaller disc is cut out of the first. Its centre lies
        // to the right and higher, so the lit part remains at the lower left. The sideways shift
        // follows the width and the radii follow the height, so the crescent's thickness depends
        // on the aspect ratio.
        p.Fill(Shapes::Subtract(Shapes::Circle(w * 0.16f, h * 0.2f, h * 0.1f), Shapes::Circle(w * 0.19f, h * 0.17f, h * 0.09f)),
               Color::Hex(0xfff1b0));
        Wallpaper(p, theme.motifs, seed, 0.12f);
        p.Fill(Hills(w, h, h * 1.0f, h * 0.1f, 2.0f, 1.0f), Color::Hex(0x1a0f3a));
    } else if (name == "New4Hexbrea") {
        Aurora(p, Color::Hex(0x9fb8ff, 0.35f), Color::Hex(0x7affd1, 0.35f));
        Wallpaper(p, theme.motifs, seed, 0.1f);
        Mountains(p, h * 1.0f, seed, Color::Hex(0x2a3a7a), Color::Hex(0xe8f4ff));
        p.Fill(Hills(w, h, h * 1.02f, h * 0.07f, 3.0f, 1.2f), Color::Hex(0xeaf6ff));
        Snow(p, seed + 7, 140, Color(1, 1, 1, 0.9f));
    } else if (name == "Old18200B7") {
        p.Fill(all, Paint::Radial({w * 0.5f, h * 0.45f}, {w * 0.6f, h * 0.7f},
                                  {{0, Color::Hex(0xb01818)}, {0.7f, Color::Hex(0x5a0808)}, {1, Color::Hex(0x200202)}}));
        // Velvet folds.
        for (int i = 0; i < 16; ++i) {
            // Folds are centred in 16 equal columns. At w = 1280 the centres are 40, 120, 200 and
            // so on, each strip 32 wide. The gradient runs exactly from one side of the strip to
            // the other and is clear at both ends, so the strips show no hard sides.
            const float x = w * (i + 0.5f) / 16;
            p.Fill(Shapes::RoundedRect(x, h * 0.5f, w / 40, h + 4, 0),
                   Paint::Linear({x - w / 80, 0}, {x + w / 80, 0}, {{0, Color(0, 0, 0, 0)}, {0.5f, Color(0, 0, 0, 0.18f)}, {1, Color(0, 0, 0, 0)}}));
        }
        Wallpaper(p, theme.motifs, seed, 0.1f);
        Bulbs(p, 14, 46);
    } else {
        Wallpaper(p, theme.motifs, seed, 0.12f);
    }
    // Comes after the branches so that it lies over the scenery and motifs as well as the sky.
    Vignette(p, 0.55f);
    return p;
}

// The motifs and colours are fixed here; the seed feeds the rays, the wallpaper and the sparkles.
// The rays take seed % 20, a value from 0 to 19, and share their centre with the radial
// background.
Painter SceneArt::CasinoBackground(int width, int height, uint64_t seed) {
    Painter p(width, height);
    const float w = float(width), h = float(height);
    const Shape all = Shapes::RoundedRect(w * 0.5f, h * 0.5f, w + 4, h + 4, 0);
    p.Fill(all, Paint::Radial({w * 0.5f, h * 0.42f}, {w * 0.7f, h * 0.9f},
                              {{0, Color::Hex(0x6a2bd1)}, {0.5f, Color::Hex(0x2d0f6e)}, {1, Color::Hex(0x0b0326)}}));
    Artwork::Rays(p, w * 0.5f, h * 0.42f, w * 0.8f, 18, Color(1, 0.85f, 1, 0.07f), float(seed % 20));
    Wallpaper(p, {0x1F3B0, 0x1F48E, 0x1F451, 0x2B50, 0x1F340}, seed, 0.08f);
    Xoshiro256 rng(seed);
    for (int i = 0; i < 40; ++i)
        Artwork::Sparkle(p, Between(rng, 0, w), Between(rng, 0, h), Between(rng, 4, 14), Color(1, 0.9f, 0.7f, 0.8f));
    Vignette(p, 0.6f);
    return p;
}

// Paints the metal surround first, then the shadow it casts into the window, then gems and
// medallions on top of the metal. The reels themselves are not part of this picture.
Painter SceneArt::ReelFrame(const FamilyTheme& theme, int width, int height) {
    Painter p(width, height);
    const float w = float(width), h = float(height), t = float(FrameThickness);
    const float radius = t * 1.1f;
    Artwork::Frame(p, w * 0.5f, h * 0.5f, w - 4, h - 4, radius, t, theme.metal);
    // An inner shadow along the window edge, so the reels sit inside the frame.
    const Shape window = Shapes::RoundedRect(w * 0.5f, h * 0.5f, w - 4 - 2 * t, h - 4 - 2 * t, radius * 0.4f);
    // The glowing shape is everything around the window, and with inside off its light falls only
    // into the window, fading out over 0.6t. Growing by 200 pushes the shape's outer edge far from
    // the window, so no second shadow appears near the frame.
    p.Glow(Shapes::Subtract(Shapes::Grow(window, 200), window), t * 0.6f, Color(0, 0, 0, 0.45f), 1, false);
    for (float fx : {0.0f, 0.5f, 1.0f})
        for (float fy : {0.0f, 1.0f}) {
            // Places gems on the centre line of the frame, at the four corners and the middle of
            // the top and bottom. With t = 30 and w = 400, x is 17, 200 and 383. The middle gems
            // are slightly smaller.
            const float x = t * 0.5f + 2 + fx * (w - t - 4), y = t * 0.5f + 2 + fy * (h - t - 4);
            Artwork::Gem(p, x, y, t * (fx == 0.5f ? 0.55f : 0.62f), theme.accent);
        }
    // A zero ornament means no medallions. The height test leaves them out of low frames: at h =
    // 4t a medallion, 2.1t across, would begin only 0.95t from the top, crowding the corner gems.
    if (theme.ornament && h > 4 * t)
        for (float x : {t * 0.5f + 2, w - t * 0.5f - 2}) {
            // The tale's emblem on a medallion halfway down each side.
            p.Shadow(Shapes::Circle(x, h * 0.5f, t * 1.05f), {0, 2}, 3, Color(0, 0, 0, 0.5f));
            p.Fill(Shapes::Circle(x, h * 0.5f, t * 1.05f), Artwork::MetalPaint(h * 0.5f - t * 1.05f, h * 0.5f + t * 1.05f, theme.specialMetal));
            // The plate is smaller than the metal disc under it, which leaves a rim 0.19t wide.
            p.Fill(Shapes::Circle(x, h * 0.5f, t * 0.86f), Paint::Radial({x, h * 0.5f}, t * 0.86f, {{0, theme.plateLight}, {1, theme.plateDark}}));
            p.DrawEmoji(theme.ornament, x, h * 0.5f, t * 1.3f);
        }
    return p;
}

// A column count below 1 is treated as 1, which also keeps the division for the column width
// valid. The dark base painted first is what shows in the gaps between the drums.
Painter SceneArt::ReelBack(const FamilyTheme& theme, int width, int height, int columns) {
    Painter p(width, height);
    const float w = float(width), h = float(height);
    const int n = std::max(columns, 1);
    const float colW = w / n;
    p.Fill(Shapes::RoundedRect(w * 0.5f, h * 0.5f, w, h, 8), Artwork::Shade(theme.reelBack, -0.3f));
    for (int i = 0; i < n; ++i) {
        const float cx = colW * (i + 0.5f);
        const Shape drum = Shapes::RoundedRect(cx, h * 0.5f, colW - 6, h - 4, 6);
        // Darker toward the top and bottom edges, as a turning drum.
        p.Fill(drum, Paint::Vertical(0, h, {{0, Artwork::Shade(theme.reelBack, -0.45f)},
                                              {0.2f, theme.reelBack},
                                              {0.5f, Artwork::Shade(theme.reelBack, 0.08f)},
                                              {0.8f, theme.reelBack},
                                              {1, Artwork::Shade(theme.reelBack, -0.45f)}}));
        // Dividers stand only between columns, so n columns get n - 1. Each is 3 wide in the 6
        // pixel gap left by two neighbouring drums: with w = 600 and 5 columns they are centred at
        // 120, 240, 360 and 480.
        if (i > 0)
            p.Fill(Shapes::RoundedRect(colW * i, h * 0.5f, 3, h - 8, 1.5f),
                   Artwork::MetalPaint(0, h, theme.metal), 0.8f);
    }
    return p;
}

// Only a glowing border and sparkles are painted, so the middle stays open. The border runs t
// inside the canvas, where t is 5% of the width but at least 6 pixels. The additive glow goes
// first, so the stroke over it stays crisp.
Painter SceneArt::JustMissing(int width, int height) {
    Painter p(width, height);
    const float w = float(width), h = float(height);
    const float t = std::max(6.0f, w * 0.05f);
    const Shape outer = Shapes::RoundedRect(w * 0.5f, h * 0.5f, w - 2 * t, h - 2 * t, t * 1.5f);
    p.Glow(Shapes::Outline(outer, t * 0.6f), t * 1.6f, Color::Hex(0xffc23a, 0.9f), 1, true, Blend::Add);
    p.Stroke(outer, t * 0.5f, Paint::Vertical(0, h, {{0, Color::Hex(0xfff6c4)}, {0.5f, Color::Hex(0xffb300)}, {1, Color::Hex(0xfff6c4)}}));
    // The parity of i picks the side and the integer division i / 2 picks the height, giving three
    // sparkles per side at 0.12, 0.5 and 0.88 of the height.
    for (int i = 0; i < 6; ++i)
        Artwork::Sparkle(p, i % 2 ? w - t : t, h * (0.12f + 0.38f * (i / 2)), t * 1.6f);
    return p;
}

// Layers, from the back: plate, optional scene, rays and glow, the hero's shadow, the hero, the
// title band, the lettering and the frame. The frame comes last so that it covers the edges of the
// layers beneath it.
Painter SceneArt::MachineIcon(const FamilyTheme& theme, char32_t hero, std::string_view title, int width, int height) {
    Painter p(width, height);
    const float w = float(width), h = float(height);
    const float radius = std::min(w, h) * 0.12f;
    const Shape body = Shapes::RoundedRect(w * 0.5f, h * 0.5f, w - 8, h - 8, radius);
    p.Fill(body, Paint::Radial({w * 0.5f, h * 0.38f}, {w * 0.7f, h * 0.7f},
                               {{0, Artwork::Shade(theme.plateLight, 0.2f)}, {0.6f, theme.plateLight}, {1, theme.plateDark}}));
    if (theme.scenery != Scenery::Family && width >= 16 && height >= 16) {
        // A machine's tile shows a glimpse of its tale's place, cut to the tile's rounded shape.
        Painter scene(width, height);
        TaleScenery::Paint(scene, theme);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Pixels are premultiplied, so colour and alpha must be scaled by the same factor.
                // Outside the plate it is 0; inside, 0.8 lets some of the plate's gradient
                // through; a pixel half covered by the edge keeps 0.4.
                const float keep = body.Coverage(x + 0.5f, y + 0.5f) * 0.8f;
                float* px = scene.Pixel(x, y);
                for (int i = 0; i < 4; ++i) px[i] *= keep;
            }
        p.DrawImage(scene, 0, 0, w, h);
    }
    Artwork::Rays(p, w * 0.5f, h * 0.4f, std::min(w, h) * 0.48f, 16, Artwork::WithAlpha(theme.accent, 0.22f));
    Artwork::GlowSpot(p, w * 0.5f, h * 0.4f, std::min(w, h) * 0.36f, Artwork::WithAlpha(theme.accent, 0.45f));
    // The hero gets its own canvas so that a shadow can be made from its outline. The emoji fills
    // 0.56h of 0.7h, leaving a margin for the blur to spread into: at h = 200 that is 112 pixels
    // in 140, with 14 free on each side.
    Painter glyph(int(h * 0.7f), int(h * 0.7f));
    glyph.DrawEmoji(hero, h * 0.35f, h * 0.35f, h * 0.56f);
    // A copy, so the hero keeps its colours. It is drawn 5 pixels lower and before the hero, which
    // then covers all but the offset part and the soft edge.
    Painter shadow = glyph;
    shadow.Silhouette(Color(0, 0, 0, 0.5f));
    shadow.Blur(4);
    p.DrawImage(shadow, w * 0.5f - h * 0.35f, h * 0.05f + 5, h * 0.7f, h * 0.7f);
    p.DrawImage(glyph, w * 0.5f - h * 0.35f, h * 0.05f, h * 0.7f, h * 0.7f);
    const float bandH = h * 0.24f;
    const float bandY = h - 4 - bandH * 0.5f - std::min(w, h) * 0.04f;
    // The band is a plain rectangle; intersecting it with the plate keeps its lower corners from
    // sticking out past the rounded ones. On a 200 x 200 tile it is 48 high, centred at 164, and
    // so spans 140 to 188.
    p.Fill(Shapes::Intersect(Shapes::RoundedRect(w * 0.5f, bandY, w - 8, bandH, 0), body), Color(0, 0, 0, 0.45f));
    Artwork::Lettering(p, title, w * 0.5f, bandY, w * 0.86f, bandH * 0.62f, Font::SerifBold, Metal::Gold(), Color::Hex(0x2a1200));
    Artwork::Frame(p, w * 0.5f, h * 0.5f, w - 4, h - 4, radius + 2, std::max(5.0f, std::min(w, h) * 0.035f), theme.metal);
    return p;
}

Painter SceneArt::CardBack(int width, int height) {
    Painter p(width, height);
    const float w = float(width), h = float(height);
    const float radius = w * 0.1f;
    const Shape card = Shapes::RoundedRect(w * 0.5f, h * 0.5f, w - 4, h - 4, radius);
    p.Shadow(card, {0, 2}, 3, Color(0, 0, 0, 0.5f));
    p.Fill(card, Color::white());
    // Shrinking the card's own shape gives the red field an even white border of 7% of the width.
    const Shape inner = Shapes::Grow(card, -w * 0.07f);
    p.Fill(inner, Paint::Vertical(0, h, Color::Hex(0xd0213a), Color::Hex(0x7a0a1a)));
    // Lattice of diamonds.
    const float step = w * 0.14f;
    // The lattice is walked over the box of the inner shape and one step beyond, so that diamonds
    // reaching in from the right and bottom are drawn too. Each is cut to the inner shape before
    // it is stroked. At w = 200 the step is 28 and the radius 11.76, which leaves about 4.5 pixels
    // between neighbouring tips.
    for (float y = inner.top; y < inner.bottom + step; y += step)
        for (float x = inner.left; x < inner.right + step; x += step) {
            const Shape d = Shapes::Intersect(Shapes::Regular(x, y, step * 0.42f, 4), inner);
            p.Stroke(d, 1.2f, Paint::Solid(Color(1, 0.85f, 0.6f, 0.55f)));
        }
    p.Stroke(Shapes::Grow(inner, -3), 2, Paint::Solid(Color(1, 0.85f, 0.5f, 0.9f)));
    Artwork::Star(p, w * 0.5f, h * 0.5f, w * 0.2f, Metal::Gold());
    return p;
}

// Matches the exact, lower-case key. On an unknown or empty key it returns false and leaves glyph
// and color untouched, so callers must test the result before reading them.
bool SceneArt::SuitGlyph(std::string_view suit, char32_t& glyph, Color& color) {
    const Color black = Color::Hex(0x1a1a1a), red = Color::Hex(0xd81b2a);
    if (suit == "hei") glyph = U'\u2660', color = black;
    else if (suit == "hong") glyph = U'\u2665', color = red;
    else if (suit == "ying") glyph = U'\u2663', color = black;
    else if (suit == "fang") glyph = U'\u2666', color = red;
    else return false;
    return true;
}

namespace {
// Encodes one code point as UTF-8, since DrawText takes bytes. U+2660 takes the three-byte branch
// and becomes E2 99 A0. The value is not validated; the only caller passes suit glyphs.
std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) out += char(c);
    else if (c < 0x800) out += char(0xC0 | (c >> 6)), out += char(0x80 | (c & 0x3F));
    else if (c < 0x10000) out += char(0xE0 | (c >> 12)), out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
    else
        out += char(0xF0 | (c >> 18)), out += char(0x80 | ((c >> 12) & 0x3F)), out += char(0x80 | ((c >> 6) & 0x3F)),
            out += char(0x80 | (c & 0x3F));
    return out;
}

// Paints nothing for a suit that SuitGlyph does not know; the early return also keeps the
// uninitialised glyph and color from being read.
void SuitMark(Painter& p, std::string_view suit, float cx, float cy, float size) {
    char32_t glyph;
    Color color;
    if (!SceneArt::SuitGlyph(suit, glyph, color)) return;
    TextStyle style;
    style.font = Font::Sans;
    // Asks for a font size larger than the box and leaves it to DrawText to shrink the mark to
    // fit, so the box rather than the font size sets the limit.
    style.size = size * 1.25f;
    style.top = Artwork::Shade(color, 0.25f);
    style.bottom = color;
    style.shadow = Color(0, 0, 0, 0.25f);
    style.shadowOffset = {0, size * 0.03f};
    p.DrawText(Utf8(glyph), cx, cy, size, size, style);
}
}  // namespace

// An empty suit gives a blank card face, and so does an unknown one, through SuitMark. The small
// marks mirror each other through the card's centre, at (0.17, 0.12) and (0.83, 0.88), but both
// are drawn upright.
Painter SceneArt::CardFront(int width, int height, std::string_view suit) {
    Painter p(width, height);
    const float w = float(width), h = float(height);
    const Shape card = Shapes::RoundedRect(w * 0.5f, h * 0.5f, w - 4, h - 4, w * 0.1f);
    p.Shadow(card, {0, 2}, 3, Color(0, 0, 0, 0.5f));
    p.Fill(card, Paint::Vertical(0, h, Color::white(), Color::Hex(0xeeeae0)));
    p.Stroke(Shapes::Grow(card, -1), 1.5f, Paint::Solid(Color::Hex(0xb8b0a0)));
    if (!suit.empty()) {
        SuitMark(p, suit, w * 0.5f, h * 0.5f, w * 0.55f);
        SuitMark(p, suit, w * 0.17f, h * 0.12f, w * 0.18f);
        SuitMark(p, suit, w * 0.83f, h * 0.88f, w * 0.18f);
    }
    return p;
}

// The mark is limited to 90% of the canvas, which leaves room around it for its shadow.
Painter SceneArt::Suit(std::string_view suit, int size) {
    Painter p(size, size);
    SuitMark(p, suit, size * 0.5f, size * 0.5f, size * 0.9f);
    return p;
}

// The segment count is held to 2..64, so a count of 0 still draws two sectors. Sectors and their
// dividing lines come first, because the gold ring and hub then hide the ends of the lines.
Painter SceneArt::Wheel(int segments, int size) {
    Painter p(size, size);
    const float s = float(size), c = s * 0.5f;
    const int n = std::clamp(segments, 2, 64);
    const float rim = s * 0.06f, r = c - rim - 2;
    static const uint32_t palette[] = {0xe53935, 0xfdd835, 0x43a047, 0x1e88e5, 0x8e24aa, 0xfb8c00, 0x00acc1, 0xd81b60};
    for (int i = 0; i < n; ++i) {
        // Sector i is centred at i steps clockwise from the top.
        const float mid = -90.0f + 360.0f * i / n, half = 180.0f / n;
        std::vector<Vector2> corners{{c, c}};
        // Thirteen points follow the arc 1 pixel beyond r, and the intersection with the circle
        // then gives the sector its round outer edge. With 8 sectors the points are 3.75 degrees
        // apart, so the straight pieces between them dip by only about 0.05% of the radius.
        for (int k = 0; k <= 12; ++k) {
            const float a = (mid - half + 2 * half * k / 12) * Mathf::Deg2Rad;
            corners.push_back({c + std::cos(a) * (r + 1), c + std::sin(a) * (r + 1)});
        }
        // The last sector lies next to the first. With 9 sectors, cycling through all eight
        // colours would give sector 8 the colour of sector 0; cycling through seven gives it
        // colour 1 instead.
        const Color color = Color::Hex(palette[size_t(i) % (n % 8 == 1 ? 7 : 8)]);
        p.Fill(Shapes::Intersect(Shapes::Polygon(std::move(corners)), Shapes::Circle(c, c, r)),
               Paint::Radial({c, c}, r, {{0, Artwork::Shade(color, 0.35f)}, {1, color}}));
        // Only the sector's starting edge is drawn, as its other edge is the start of the next
        // sector.
        const float edge = (mid - half) * Mathf::Deg2Rad;
        p.Fill(Shapes::Segment({c, c}, {c + std::cos(edge) * r, c + std::sin(edge) * r}, std::max(1.5f, s * 0.006f)),
               Color::Hex(0xfff1c0));
    }
    const Shape ring = Shapes::Subtract(Shapes::Circle(c, c, c - 2), Shapes::Circle(c, c, r));
    p.Fill(ring, Artwork::MetalPaint(0, s, Metal::Gold()));
    for (int i = 0; i < n; ++i) {
        // The half step puts the bulbs on the borders between sectors, midway across the ring;
        // with 8 sectors the first is at -67.5 degrees.
        const float a = (-90.0f + 360.0f * (i + 0.5f) / n) * Mathf::Deg2Rad;
        const float bx = c + std::cos(a) * (r + rim * 0.5f), by = c + std::sin(a) * (r + rim * 0.5f);
        p.Glow(Shapes::Circle(bx, by, rim * 0.2f), rim * 0.6f, Color::Hex(0xfff3a0, 0.9f), 1, true, Blend::Add);
        p.Fill(Shapes::Circle(bx, by, rim * 0.22f), Color::white());
    }
    p.Fill(Shapes::Circle(c, c, s * 0.09f), Artwork::MetalPaint(c - s * 0.09f, c + s * 0.09f, Metal::Gold()));
    Artwork::Star(p, c, c, s * 0.065f, Metal::Ruby());
    return p;
}

// The triangle points down. A copy grown by 2 pixels is painted dark beneath it, and what sticks
// out forms the outline.
Painter SceneArt::WheelPointer(int width, int height) {
    Painter p(width, height);
    const float w = float(width), h = float(height);
    const Shape arrow = Shapes::Polygon({{w * 0.1f, h * 0.05f}, {w * 0.9f, h * 0.05f}, {w * 0.5f, h * 0.95f}});
    p.Shadow(arrow, {0, 3}, 4, Color(0, 0, 0, 0.5f));
    p.Fill(Shapes::Grow(arrow, 2), Metal::Gold().dark);
    p.Fill(arrow, Artwork::MetalPaint(0, h, Metal::Gold()));
    Artwork::Gem(p, w * 0.5f, h * 0.28f, w * 0.2f, Color::Hex(0xe0213a));
    return p;
}

// The two states share the body, straps and lock but differ in when the lid is painted. An open
// lid and the treasure go before the body, which hides the lower part of the coins; a closed lid
// goes after it, over the tops of the straps.
Painter SceneArt::Chest(int width, int height, bool open) {
    Painter p(width, height);
    const float w = float(width), h = float(height);
    const Color wood = Color::Hex(0x8a4b1c);
    const Metal gold = Metal::Gold();
    const float bodyTop = h * 0.45f, bodyBottom = h * 0.95f, bodyW = w * 0.86f;
    const Shape body = Shapes::RoundedRect(w * 0.5f, (bodyTop + bodyBottom) * 0.5f, bodyW, bodyBottom - bodyTop, w * 0.04f);
    if (open) {
        // Lid thrown back, the inside lit by the treasure.
        const Shape lid = Shapes::RoundedRect(w * 0.5f, h * 0.22f, bodyW * 0.96f, h * 0.3f, w * 0.05f);
        p.Fill(lid, Paint::Vertical(h * 0.07f, h * 0.37f, Artwork::Shade(wood, -0.3f), Artwork::Shade(wood, -0.6f)));
        p.Stroke(Shapes::Grow(lid, -2), 4, Artwork::MetalPaint(h * 0.07f, h * 0.37f, gold));
        Artwork::GlowSpot(p, w * 0.5f, bodyTop, w * 0.5f, Color::Hex(0xffe27a, 0.8f));
        // Seven coins run from 0.25 to 0.76 of the width, and i % 3 raises them by 0, 0.02 or 0.04
        // of the height, so the heap looks uneven.
        for (int i = 0; i < 7; ++i)
            Artwork::Coin(p, w * (0.25f + 0.085f * i), bodyTop - h * 0.02f * float(i % 3), w * 0.08f);
        Artwork::Gem(p, w * 0.36f, bodyTop - h * 0.06f, w * 0.07f, Color::Hex(0x2ecc71));
        Artwork::Diamond(p, w * 0.62f, bodyTop - h * 0.07f, w * 0.07f);
    }
    p.Shadow(body, {0, 3}, 5, Color(0, 0, 0, 0.5f));
    p.Fill(body, Paint::Vertical(bodyTop, bodyBottom, Artwork::Shade(wood, 0.15f), Artwork::Shade(wood, -0.35f)));
    for (int i = 1; i < 3; ++i) {
        const float y = bodyTop + (bodyBottom - bodyTop) * i / 3;
        p.Fill(Shapes::Intersect(Shapes::RoundedRect(w * 0.5f, y, bodyW, 2.5f, 0), body), Color(0, 0, 0, 0.3f));
    }
    for (float fx : {0.22f, 0.78f})
        p.Fill(Shapes::RoundedRect(w * fx, (bodyTop + bodyBottom) * 0.5f, w * 0.07f, bodyBottom - bodyTop, 2),
               Artwork::MetalPaint(bodyTop, bodyBottom, gold));
    if (!open) {
        const Shape lid = Shapes::Union(Shapes::Ellipse(w * 0.5f, bodyTop, bodyW * 0.5f, h * 0.24f),
                                        Shapes::RoundedRect(w * 0.5f, bodyTop, bodyW, 4, 0));
        // Keeps the upper half of the ellipse. The cutting rectangle ends at bodyTop and rises
        // 0.3h, more than the dome's 0.24h, so it trims only what would hang over the body.
        const Shape upper = Shapes::Intersect(lid, Shapes::RoundedRect(w * 0.5f, bodyTop - h * 0.15f, bodyW + 4, h * 0.3f, 0));
        p.Fill(upper, Paint::Vertical(bodyTop - h * 0.24f, bodyTop, Artwork::Shade(wood, 0.25f), Artwork::Shade(wood, -0.2f)));
        p.Stroke(Shapes::Grow(upper, -2), 4, Artwork::MetalPaint(bodyTop - h * 0.24f, bodyTop, gold));
        p.Gloss(upper, 0.25f);
    }
    const Shape lock = Shapes::RoundedRect(w * 0.5f, bodyTop + h * 0.08f, w * 0.14f, h * 0.16f, w * 0.02f);
    // Taking the gradient's ends from the lock's own box keeps the metal shading matched to it if
    // the lock is moved or resized.
    p.Fill(lock, Artwork::MetalPaint(lock.top, lock.bottom, gold));
    p.Fill(Shapes::Union(Shapes::Circle(w * 0.5f, bodyTop + h * 0.065f, w * 0.018f),
                         Shapes::Polygon({{w * 0.49f, bodyTop + h * 0.07f}, {w * 0.51f, bodyTop + h * 0.07f}, {w * 0.515f, bodyTop + h * 0.12f}, {w * 0.485f, bodyTop + h * 0.12f}})),
           Color::Hex(0x2a1500));
    return p;
}

Painter SceneArt::Portrait(char32_t glyph, Color color, int size) {
    Painter p(size, size);
    const float s = float(size), c = s * 0.5f;
    const Shape disc = Shapes::Circle(c, c, c - 3);
    p.Fill(disc, Paint::Radial({c, c * 0.8f}, c, {{0, Artwork::Shade(color, 0.35f)}, {1, Artwork::Shade(color, -0.35f)}}));
    p.DrawEmoji(glyph, c, c * 1.04f, s * 0.64f);
    // The band is centred on an edge moved inward by half its width, so its outer side meets the
    // disc's edge. At size 200 the disc has radius 97 and the ring covers 85 to 97.
    p.Stroke(Shapes::Grow(disc, -s * 0.03f), s * 0.06f, Artwork::MetalPaint(0, s, Metal::Gold()));
    return p;
}
