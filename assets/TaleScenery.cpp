/*
 * Paints the backdrop that belongs to a theme. The entry point packs the painter, the theme, the
 * pixel size, a scale, a seed and a night flag into one small struct, picks a scene function by
 * the theme's scenery value, and darkens the edges once that function returns. Scenes work from
 * back to front, because later paint covers earlier paint, so the order of calls inside them is
 * part of the picture. Positions are mostly fractions of the width and height, while sizes are
 * mostly design units times the scale. Scattered details draw from local generators seeded from
 * the theme's name plus a fixed offset, so one scatter does not disturb another.
 */
#include "assets/TaleScenery.h"

#include <cmath>

#include "assets/SceneryKit.h"
#include "base/Xoshiro256.h"

using namespace SceneryKit;

namespace {
// Holds the painter and theme by reference, so it must not outlive the Paint call that builds it
// on the stack. It is filled by position, so the field order has to match the braces there.
struct Canvas {
    Painter& p;
    const FamilyTheme& t;
    // k is h / 720: on a 1080-high painter it is 1.5, and 30 * k becomes 45 pixels. It depends on
    // the height alone, so a wider painter moves things apart without enlarging them.
    float w, h, k;   // size, and the scale of a 720-high design
    // Generators start from this plus a small offset. Two that use the same offset draw the same
    // sequence of numbers, so a new scatter in a scene wants an offset of its own.
    uint64_t seed;
    // Read by RoseBush, RoseGarden, Marsh, Undersea, SnowyStreet and WinterGarden; the other
    // scenes ignore it and differ only through the theme's colours.
    bool night;      // the free-spin light
};

// Fills the full canvas, so it has to be a scene's first layer. Pond does not call it and lays its
// own gradient instead.
void Sky(Canvas& c) { c.p.Fill(All(c.p), Paint::Vertical(0, c.h, c.t.skyTop, c.t.skyBottom)); }

// A thicket of leafy balls with roses in it.
void RoseBush(Canvas& c, float x, float y, float r, uint64_t seed) {
    // r arrives in pixels, already scaled by the caller. The seed is a parameter so that two
    // bushes in one scene can differ.
    Xoshiro256 rng(seed);
    const Color leaves = c.night ? Color::Hex(0x12301e) : Color::Hex(0x1f4a22);
    for (int i = 0; i < 7; ++i) {
        // The three values are drawn from left to right, and reordering them changes the bush. For
        // r = 80 the centres fall within 80 pixels sideways and from 40 above to 32 below y, with
        // radii of 28 to 48.
        const float bx = x + Between(rng, -r, r), by = y + Between(rng, -r * 0.5f, r * 0.4f), br = Between(rng, r * 0.35f, r * 0.6f);
        // The light's centre is moved left by 0.3 and up by 0.4 of the radius, half a radius in
        // all, so the lower right rim lies farthest from it and comes out darkest.
        c.p.Fill(Shapes::Circle(bx, by, br), Paint::Radial({bx - br * 0.3f, by - br * 0.4f}, br * 1.3f,
                                                           {{0, Artwork::Shade(leaves, 0.25f)}, {1, Artwork::Shade(leaves, -0.3f)}}));
    }
    // A second loop, so that no leafy ball is painted over a rose.
    for (int i = 0; i < 5; ++i)
        c.p.DrawEmoji(0x1F339, x + Between(rng, -r, r), y + Between(rng, -r * 0.6f, r * 0.3f), Between(rng, 34, 52) * c.k);
}

// Each petal takes the same four draws, so raising the count adds petals after the existing ones
// and leaves those where they were.
void Petals(Canvas& c, int count, Color color) {
    Xoshiro256 rng(c.seed + 31);
    for (int i = 0; i < count; ++i) {
        const float x = Between(rng, 0, c.w), y = Between(rng, 0, c.h);
        const float r = Between(rng, 4, 8) * c.k;
        c.p.Fill(Shapes::Ellipse(x, y, r, r * 0.55f), Artwork::Shade(color, Between(rng, -0.2f, 0.2f)), 0.8f);
    }
}

// top and bottom are pixels, not fractions of the height. The additive blend makes overlapping
// lights brighter instead of covering each other, and as in Petals a larger count keeps the
// earlier ones in place.
void Fireflies(Canvas& c, int count, Color color, float top, float bottom) {
    Xoshiro256 rng(c.seed + 17);
    for (int i = 0; i < count; ++i) {
        const float x = Between(rng, 0, c.w), y = Between(rng, top, bottom);
        c.p.Glow(Shapes::Circle(x, y, 1.5f * c.k), 9 * c.k, color, Between(rng, 0.5f, 1.0f), true, Blend::Add);
    }
}

// Day and night share one layout. The flag swaps the light in the sky, recolours hills, wood and
// leaves, and adds fireflies at the end.
void RoseGarden(Canvas& c) {
    Painter& p = c.p;
    const float w = c.w, h = c.h, k = c.k;
    Sky(c);
    if (c.night) {
        Stars(p, c.seed, 120, h * 0.6f);
        Moon(p, w * 0.88f, h * 0.17f, h * 0.075f, Color::Hex(0xf4f0ff));
    } else {
        Artwork::GlowSpot(p, w * 0.5f, h * 0.66f, h * 0.8f, Color::Hex(0xffc27a, 0.55f));
        Stars(p, c.seed, 30, h * 0.3f, Color::Hex(0xfff0f6));
    }
    p.Fill(Hills(w, h, h * 0.8f, h * 0.14f, 3.0f, 0.4f), c.night ? Color::Hex(0x141c30) : Color::Hex(0x3a2a48));
    // The lime tree where the lover was killed, on the right.
    Tree(p, w * 0.93f, h * 0.88f, 1.2f * k, Color::Hex(0x3a2418), c.night ? Color::Hex(0x23422e) : Color::Hex(0x4e7a36), c.seed);
    // A rose arch on the left.
    const float ax = w * 0.09f, ay = h * 0.36f, ar = w * 0.075f;
    const Color wood = c.night ? Color::Hex(0x8a88a8) : Color::Hex(0xeadcc6);
    // The inner ellipse is 9 * k smaller in both radii, which leaves a ring. The rectangle spans
    // ay - ar to ay, so the intersection keeps just the upper half; its width of 2.2 * ar clears
    // the ring's 2 * ar.
    const Shape arch = Shapes::Intersect(Shapes::Subtract(Shapes::Ellipse(ax, ay, ar, ar * 0.8f), Shapes::Ellipse(ax, ay, ar - 9 * k, ar * 0.8f - 9 * k)),
                                         Shapes::RoundedRect(ax, ay - ar * 0.5f, ar * 2.2f, ar, 0));
    p.Fill(arch, wood);
    // Centring a 9 * k post 4.5 * k inside ar makes its edges line up with the ring's outer and
    // inner radii. It runs from 0.62h - 0.26h = 0.36h, which is ay, down to 0.88h, so post and
    // arch meet without a gap.
    for (float side : {-1.0f, 1.0f}) p.Fill(Shapes::RoundedRect(ax + side * (ar - 4.5f * k), h * 0.62f, 9 * k, h * 0.52f, 2), wood);
    for (int i = 0; i < 7; ++i) {
        // Seven roses over six steps go from PI to 2 PI. The sine is negative there and y grows
        // downwards, so they follow the upper half: i = 3 gives 1.5 PI, the crown of the arch. The
        // divisor must stay a float, or the steps would truncate to 0.
        const float a = Mathf::PI * (1.0f + i / 6.0f);
        p.DrawEmoji(0x1F339, ax + std::cos(a) * ar, ay + std::sin(a) * ar * 0.8f, 30 * k);
    }
    p.Fill(Hills(w, h, h * 1.0f, h * 0.1f, 4.0f, 2.0f), c.night ? Color::Hex(0x0c1a12) : Color::Hex(0x183a1a));
    // The bushes come after the near ground so that they stand in front of it, and their different
    // seeds keep them from being copies.
    RoseBush(c, w * 0.06f, h * 0.86f, 80 * k, c.seed + 1);
    RoseBush(c, w * 0.95f, h * 0.9f, 70 * k, c.seed + 2);
    // The elf in a great rose.
    Artwork::GlowSpot(p, w * 0.9f, h * 0.62f, 90 * k, Color::Hex(0xfff0b0, 0.5f));
    // The rose goes down before the elf, who is drawn 0.115h higher and overlaps it.
    p.DrawEmoji(0x1F339, w * 0.9f, h * 0.66f, 110 * k);
    p.DrawEmoji(0x1F9DD, w * 0.9f, h * 0.545f, 64 * k);
    Artwork::Sparkle(p, w * 0.935f, h * 0.5f, 18 * k);
    Petals(c, 40, Color::Hex(0xff7a9a));
    if (c.night) Fireflies(c, 60, Color::Hex(0xd8ff8a, 0.9f), h * 0.3f, h);
}

// The far hills, the trees and, by day, the water are shades of the theme's skyBottom, so a change
// to that colour carries through them. The night flag switches the light and, at the end, the set
// of creatures.
void Marsh(Canvas& c) {
    Painter& p = c.p;
    const float w = c.w, h = c.h, k = c.k;
    Sky(c);
    if (c.night) {
        Artwork::GlowSpot(p, w * 0.5f, h * 1.0f, h * 0.9f, Color::Hex(0x6aff5a, 0.25f));
    } else {
        Artwork::GlowSpot(p, w * 0.84f, h * 0.22f, h * 0.35f, Color::Hex(0xfff6d8, 0.6f));
        p.Fill(Shapes::Circle(w * 0.84f, h * 0.22f, h * 0.06f), Color::Hex(0xfffbe8), 0.9f);
    }
    // The horizon colour darkened; the tree trunks darken it by a further 0.45 so that they stand
    // out from the hills.
    const Color far = Artwork::Shade(c.t.skyBottom, c.night ? -0.4f : -0.35f);
    p.Fill(Hills(w, h, h * 0.64f, h * 0.1f, 4.0f, 1.0f), far);
    Tree(p, w * 0.05f, h * 0.66f, 0.9f * k, Artwork::Shade(far, -0.45f), far, c.seed, true);
    Tree(p, w * 0.95f, h * 0.65f, 0.75f * k, Artwork::Shade(far, -0.45f), far, c.seed + 1, true);
    // Still black water with pale streaks.
    const Color water = c.night ? Color::Hex(0x0a1a0c) : Artwork::Shade(c.t.skyBottom, -0.3f);
    // Centred at 0.83h and 0.38h high, the water runs from 0.64h to 1.02h, and its gradient starts
    // at the same 0.64h. The extra 4 pixels of width push the soft side edges off the canvas;
    // other full-width bands here do the same.
    p.Fill(Shapes::RoundedRect(w * 0.5f, h * 0.83f, w + 4, h * 0.38f, 0),
           Paint::Vertical(h * 0.64f, h, water, Artwork::Shade(water, -0.6f)));
    // One generator places the streaks and then the mist, so changing the number of streaks, or
    // the draws each one takes, also moves the mist.
    Xoshiro256 rng(c.seed + 5);
    for (int i = 0; i < 40; ++i) {
        const float y = Between(rng, h * 0.66f, h), x = Between(rng, 0, w), len = Between(rng, 20, 90) * k;
        p.Fill(Shapes::RoundedRect(x, y, len, 2 * k, 1), c.night ? Color::Hex(0x6aff5a, 0.15f) : Color(1, 1, 1, 0.18f));
    }
    // Mist lying over the water.
    for (int i = 0; i < 6; ++i)
        p.Fill(Shapes::Ellipse(Between(rng, 0, w), h * Between(rng, 0.58f, 0.8f), w * Between(rng, 0.15f, 0.3f), h * 0.04f),
               c.night ? Color::Hex(0x9aff8a, 0.06f) : Color(1, 1, 1, 0.14f));
    // Tussocks and reeds.
    for (float x : {0.08f, 0.93f}) p.Fill(Shapes::Ellipse(w * x, h * 0.92f, w * 0.11f, h * 0.05f), Color::Hex(0x2a3012));
    const Color stem = c.night ? Color::Hex(0x2a4a1a) : Color::Hex(0x5a6a28);
    // The clumps start 10 pixels outside the canvas so that they run off its edge instead of
    // stopping at it.
    Reeds(p, -10, w * 0.2f, h * 0.93f, h * 0.4f, c.seed + 2, stem, Color::Hex(0x4a2a12));
    Reeds(p, w * 0.81f, w + 10, h * 0.93f, h * 0.42f, c.seed + 3, stem, Color::Hex(0x4a2a12));
    // The loaf going down into the mud.
    p.DrawEmoji(0x1F35E, w * 0.12f, h * 0.8f, 70 * k);
    // Mostly opaque water colour laid over the loaf's lower part makes it look sunk, so this must
    // follow the loaf. Its centre is 0.04h below the loaf's.
    p.Fill(Shapes::RoundedRect(w * 0.12f, h * 0.84f, 90 * k, 22 * k, 8 * k), water, 0.85f);
    for (float r : {50.0f, 70.0f})
        p.Stroke(Shapes::Ellipse(w * 0.12f, h * 0.835f, r * k, r * 0.22f * k), 2, Paint::Solid(Color(1, 1, 1, 0.25f)));
    if (c.night) {
        Bubbles(p, c.seed + 9, 40, Color::Hex(0x9aff8a, 0.35f));
        // The thread stops at 0.22h, about where a 48 * k spider centred at 0.25h begins: 0.25 -
        // 24 / 720 = 0.217. Move the two together.
        p.Fill(Shapes::Segment({w * 0.05f, 0}, {w * 0.05f, h * 0.22f}, 1.5f), Color(1, 1, 1, 0.4f));
        p.DrawEmoji(0x1F577, w * 0.05f, h * 0.25f, 48 * k);
        p.DrawEmoji(0x1F438, w * 0.93f, h * 0.86f, 56 * k);
        p.DrawEmoji(0x1F40D, w * 0.05f, h * 0.95f, 56 * k);
    } else {
        p.DrawEmoji(0x1F54A, w * 0.9f, h * 0.4f, 70 * k);
        p.DrawEmoji(0x1F344, w * 0.95f, h * 0.9f, 44 * k);
    }
}

// The scene has a single, moonlit form. The bridge and the moon's reflection go on after the pond,
// and the blossom, lanterns and fireflies lie over them.
void ChineseGarden(Canvas& c) {
    Painter& p = c.p;
    const float w = c.w, h = c.h, k = c.k;
    Sky(c);
    Stars(p, c.seed, 110, h * 0.55f);
    Moon(p, w * 0.87f, h * 0.2f, h * 0.085f, Color::Hex(0xfff1c4));
    // Two ridges from the same horizon colour; the nearer one is darker, which gives the depth.
    p.Fill(Hills(w, h, h * 0.66f, h * 0.2f, 2.0f, 0.8f), Artwork::Shade(c.t.skyBottom, -0.3f));
    p.Fill(Hills(w, h, h * 0.74f, h * 0.12f, 3.0f, 2.4f), Artwork::Shade(c.t.skyBottom, -0.55f));
    Pagoda(p, w * 0.09f, h * 0.82f, 0.95f * k, Color::Hex(0x080c1c));
    Pagoda(p, w * 0.94f, h * 0.8f, 0.7f * k, Color::Hex(0x080c1c));
    // The pond and the moon's path on it.
    p.Fill(Shapes::RoundedRect(w * 0.5f, h * 0.91f, w + 4, h * 0.18f, 0), Paint::Vertical(h * 0.82f, h, Color::Hex(0x14284a), Color::Hex(0x050a18)));
    // Eight bars under the moon's x of 0.87w, from 0.84h to 0.98h. They narrow from 60 * k to (60
    // - 35) * k = 25 * k, so a moved moon needs a moved reflection.
    for (int i = 0; i < 8; ++i)
        p.Fill(Shapes::RoundedRect(w * 0.87f, h * (0.84f + i * 0.02f), (60 - i * 5) * k, 2.5f * k, 1), Color::Hex(0xfff1c4, 0.5f));
    // A red moon bridge.
    const float bx = w * 0.88f, by = h * 0.86f, br = w * 0.1f;
    // The same ring and half-cut as the rose arch: the rectangle covers by - br * 0.5 to by and
    // keeps the upper half of the ring.
    p.Fill(Shapes::Intersect(Shapes::Subtract(Shapes::Ellipse(bx, by, br, br * 0.5f), Shapes::Ellipse(bx, by, br - 10 * k, br * 0.5f - 10 * k)),
                             Shapes::RoundedRect(bx, by - br * 0.25f, br * 2.2f, br * 0.5f, 0)),
           Color::Hex(0xb0221c));
    for (int i = -3; i <= 3; ++i) {
        // Finds the height of the bridge's outer ellipse under each post: sqrt(1 - u * u) times
        // its vertical radius, with u = i * 0.28. The middle post starts 0.5 * br above by; for i
        // = 3, u is 0.84 and the rise about 0.27 * br. The max keeps the root from a negative
        // number if wider spacing takes u past 1.
        const float x = bx + i * br * 0.28f, top = by - std::sqrt(std::max(0.0f, 1 - (i * 0.28f) * (i * 0.28f))) * br * 0.5f;
        p.Fill(Shapes::Segment({x, top}, {x, top - 18 * k}, 3 * k), Color::Hex(0xb0221c));
    }
    // Plum blossom branches from the top corners.
    for (float side : {0.0f, 1.0f}) {
        // side is 0 or 1: the left branch starts at x = 0 and grows right, the right one starts at
        // w and grows left, so one set of numbers serves both corners.
        const float x0 = side * w, dir = side ? -1.0f : 1.0f;
        // The main branch runs from a to b, and the twig from the middle of that line to c2. The
        // code below works that midpoint out again, so the blossoms follow if a or b changes.
        const Vector2 a{x0, h * 0.1f}, b{x0 + dir * w * 0.17f, h * 0.2f}, c2{x0 + dir * w * 0.1f, h * 0.3f};
        const Color bark = Color::Hex(0x1a0e08);
        p.Fill(Shapes::Segment(a, b, 7 * k), bark);
        p.Fill(Shapes::Segment({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}, c2, 4 * k), bark);
        // Adding side gives the two corners different seeds, so the blossoms are not mirrored.
        Xoshiro256 rng(c.seed + 40 + uint64_t(side));
        for (int i = 0; i < 16; ++i) {
            const float t = Between(rng, 0.1f, 1.0f);
            // Odd blossoms go on the main branch and even ones on the twig, eight each. t starts
            // at 0.1, which keeps them off the root of either.
            const Vector2 q = i % 2 ? Vector2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}
                                    : Vector2{(a.x + b.x) * 0.5f + (c2.x - (a.x + b.x) * 0.5f) * t, (a.y + b.y) * 0.5f + (c2.y - (a.y + b.y) * 0.5f) * t};
            const float r = Between(rng, 5, 9) * k;
            p.Fill(Shapes::Circle(q.x + Between(rng, -8, 8), q.y + Between(rng, -8, 8), r), Color::Hex(0xffb7d0), 0.9f);
        }
    }
    p.DrawEmoji(0x1F426, w * 0.12f, h * 0.15f, 58 * k);
    for (float x : {0.035f, 0.165f, 0.83f, 0.965f})
        Lantern(p, w * x, h * 0.0f, h * (x < 0.1f || x > 0.9f ? 0.2f : 0.3f), 20 * k, Color::Hex(0xe8321c));
    Fireflies(c, 40, Color::Hex(0xffe08a, 0.8f), h * 0.5f, h);
}

// Wall and floor come first, then the window, the table and the toys. The flat wall patterns run
// lower than the wall itself and rely on the skirting and floor to cover their ends.
void ToyRoom(Canvas& c) {
    Painter& p = c.p;
    const float w = c.w, h = c.h, k = c.k;
    Sky(c);
    // Striped wallpaper with little stars.
    for (float x = 0; x < w; x += 64 * k) p.Fill(Shapes::RoundedRect(x + 16 * k, h * 0.35f, 22 * k, h * 0.72f, 0), Color(1, 0.9f, 0.7f, 0.08f));
    // Stars at 48 * k stand midway between stripes that cover 5 to 27 and 69 to 91 times k, in
    // every second gap. At 720 high the last row, y = 440, lies behind the skirting, which spans
    // about 410 to 454.
    for (float y = 40 * k; y < h * 0.66f; y += 80 * k)
        for (float x = 48 * k; x < w; x += 128 * k) p.Fill(Shapes::Star(x, y, 6 * k, 2.5f * k, 5), Color::Hex(0xffd27a, 0.25f));
    Artwork::GlowSpot(p, w * 0.08f, h * 0.1f, h * 0.6f, Color::Hex(0xffd890, 0.3f));
    // Skirting and floorboards.
    p.Fill(Shapes::RoundedRect(w * 0.5f, h * 0.6f, w + 4, h * 0.06f, 0), Paint::Vertical(h * 0.57f, h * 0.63f, Color::Hex(0x5a2e12), Color::Hex(0x2a1406)));
    // Runs from 0.63h, the foot of the skirting, to the bottom edge.
    p.Fill(Shapes::RoundedRect(w * 0.5f, h * 0.815f, w + 4, h * 0.37f, 0), Paint::Vertical(h * 0.63f, h, Color::Hex(0x9a6430), Color::Hex(0x4a2a10)));
    // Seventeen lines, 0.02w apart at the wall and 0.09w apart at the bottom, so they fan out as
    // boards seen in perspective. The outermost end at 0.5w plus or minus 0.72w, well off the
    // canvas, which fills the bottom corners.
    for (int i = -8; i <= 8; ++i)
        p.Fill(Shapes::Segment({w * 0.5f + i * w * 0.02f, h * 0.63f}, {w * 0.5f + i * w * 0.09f, h}, 1.6f), Color(0, 0, 0, 0.3f));
    p.Fill(Shapes::Ellipse(w * 0.1f, h * 0.8f, w * 0.13f, h * 0.06f), Color::Hex(0x8a1a24), 0.85f);
    p.Stroke(Shapes::Ellipse(w * 0.1f, h * 0.8f, w * 0.12f, h * 0.05f), 3, Paint::Solid(Color::Hex(0xe8b536, 0.8f)));
    // The window where he fell out, rain on the panes.
    const float wx = w * 0.09f, wy = h * 0.3f, ww = w * 0.13f, wh = h * 0.32f;
    // The window is built in layers: frame, glass, rain, then the crossbars and sill.
    p.Fill(Shapes::RoundedRect(wx, wy, ww + 16 * k, wh + 16 * k, 4), Color::Hex(0xeee2c8));
    p.Fill(Shapes::RoundedRect(wx, wy, ww, wh, 2), Paint::Vertical(wy - wh / 2, wy + wh / 2, Color::Hex(0x0a1a3a), Color::Hex(0x2a4a6a)));
    Xoshiro256 rng(c.seed + 3);
    for (int i = 0; i < 30; ++i) {
        // The drops are kept inside the glass. The 18 at the bottom leaves room for a streak of 14
        // * k at the 720 design height.
        const float x = Between(rng, wx - ww / 2 + 4, wx + ww / 2 - 4), y = Between(rng, wy - wh / 2 + 4, wy + wh / 2 - 18);
        p.Fill(Shapes::Segment({x, y}, {x - 3 * k, y + 14 * k}, 1.2f), Color::Hex(0xa8d0ff, 0.6f));
    }
    // The bars follow the rain so that it appears to be outside, behind them.
    p.Fill(Shapes::RoundedRect(wx, wy, 6 * k, wh, 0), Color::Hex(0xeee2c8));
    p.Fill(Shapes::RoundedRect(wx, wy, ww, 6 * k, 0), Color::Hex(0xeee2c8));
    p.Fill(Shapes::RoundedRect(wx, wy + wh / 2 + 12 * k, ww + 36 * k, 12 * k, 3), Color::Hex(0xd8c8a8));
    // The table with the paper castle and the dancer, and the troll's snuffbox.
    const float tx = w * 0.92f, ty = h * 0.54f;
    p.Fill(Shapes::RoundedRect(tx, ty, w * 0.17f, 16 * k, 4), Paint::Vertical(ty - 8, ty + 8, Color::Hex(0xb07038), Color::Hex(0x5a3010)));
    for (float side : {-1.0f, 1.0f}) p.Fill(Shapes::RoundedRect(tx + side * w * 0.07f, ty + h * 0.1f, 10 * k, h * 0.2f, 2), Color::Hex(0x5a3010));
    Motif(p, 0x1F3F0, tx + 20 * k, ty - 70 * k, 120 * k);
    Motif(p, 0x1F483, tx - 55 * k, ty - 40 * k, 64 * k);
    // The box spans ty - 32 * k to ty - 4 * k and the table top begins at ty - 8 * k, so its foot
    // overlaps the wood and no gap shows.
    p.Fill(Shapes::RoundedRect(w * 0.975f, ty - 18 * k, 34 * k, 28 * k, 4), Color::Hex(0x2a1a10));
    p.DrawEmoji(0x1F47A, w * 0.975f, ty - 44 * k, 38 * k);
    // On the floor: the soldier, a drum, a teddy and the paper boat.
    Motif(p, 0x1F482, w * 0.12f, h * 0.72f, 100 * k);
    Motif(p, 0x1F941, w * 0.04f, h * 0.8f, 54 * k);
    Motif(p, 0x1F9F8, w * 0.96f, h * 0.74f, 70 * k);
    Motif(p, 0x26F5, w * 0.87f, h * 0.8f, 50 * k);
}

// Seaweed swaying up from the sand.
void Seaweed(Canvas& c, float x, float base, float height, Color color) {
    // Builds the stem as a chain of short straight pieces, each starting where the last one ended,
    // so there are no breaks in the curve.
    const int steps = 12;
    Vector2 last{x, base};
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / steps;
        // 7 radians over the full height is a little more than one wave. The x term shifts the
        // phase, so neighbouring stems do not bend in step.
        const Vector2 next{x + std::sin(t * 7 + x * 0.01f) * 12 * c.k, base - height * t};
        // The width tapers from about 7.6 * k on the first piece to 3 * k at the tip.
        c.p.Fill(Shapes::Segment(last, next, (8 - 5 * t) * c.k), color);
        last = next;
    }
}

// Two separate pictures share this function. The night branch paints the surface and returns, so a
// change below it affects the day picture alone.
void Undersea(Canvas& c) {
    Painter& p = c.p;
    const float w = c.w, h = c.h, k = c.k;
    Sky(c);
    if (c.night) {
        // At the surface at sunset: sky, sun on the sea, the prince's ship.
        const float sea = h * 0.4f;
        // Covers the part of Sky above the waterline with a sunset; what is left of the theme's
        // gradient below serves as the sea.
        p.Fill(Shapes::RoundedRect(w * 0.5f, sea * 0.5f, w + 4, sea, 0), Paint::Vertical(0, sea, Color::Hex(0x5a2a7a), Color::Hex(0xffb070)));
        Artwork::GlowSpot(p, w * 0.86f, sea, h * 0.4f, Color::Hex(0xffd08a, 0.7f));
        // The rectangle spans sea - 0.1h to sea, so it cuts the disc at the waterline and leaves
        // the half of the sun above it.
        p.Fill(Shapes::Intersect(Shapes::Circle(w * 0.86f, sea, h * 0.07f), Shapes::RoundedRect(w * 0.86f, sea - h * 0.05f, h * 0.2f, h * 0.1f, 0)),
               Color::Hex(0xfff0b0));
        Cloud(p, w * 0.12f, h * 0.12f, 0.8f * k, Color::Hex(0xffb0a0));
        p.DrawEmoji(0x1F6A2, w * 0.93f, sea - 50 * k, 120 * k);
        Xoshiro256 rng(c.seed + 4);
        for (int i = 0; i < 60; ++i) {
            // y is drawn first because the sideways spread grows with it: 100 pixels below the
            // horizon a glint may lie up to 80 pixels from the sun's x. This gives a path that
            // widens towards the viewer.
            const float y = Between(rng, sea + 4, h * 0.75f), x = w * 0.86f + Between(rng, -1, 1) * (y - sea) * 0.8f;
            p.Fill(Shapes::RoundedRect(x, y, Between(rng, 12, 40) * k, 2.5f * k, 1), Color::Hex(0xfff0b0, 0.5f), 1, Blend::Add);
        }
        // The rock's top is at 0.78h - 0.12h = 0.66h, just where the lower part of the mermaid at
        // 0.6h comes, and it is painted before her.
        p.Fill(Shapes::Ellipse(w * 0.08f, h * 0.78f, w * 0.13f, h * 0.12f), Color::Hex(0x1a1030));
        p.DrawEmoji(0x1F9DC, w * 0.08f, h * 0.6f, 110 * k);
        p.Fill(Hills(w, h, h * 1.02f, h * 0.06f, 5.0f, 0.5f), Color::Hex(0x120a2a));
        return;
    }
    // The source lies a quarter of the height above the canvas, so the beams have already spread
    // when they enter it.
    Artwork::Rays(p, w * 0.5f, -h * 0.25f, h * 1.4f, 11, Color(0.8f, 1, 1, 0.14f), 3);
    // The sea king's palace, far off.
    Castle(p, w * 0.9f, h * 0.8f, 0.55f * k, Artwork::WithAlpha(Artwork::Shade(c.t.skyBottom, 0.3f), 0.7f));
    Bubbles(p, c.seed + 1, 50, Color(0.85f, 1, 1, 0.4f));
    p.Fill(Hills(w, h, h * 0.92f, h * 0.14f, 3.0f, 0.5f), Color::Hex(0xd8b878));
    // The sine is a fixed stand of varied heights, between 0.2h and 0.4h, without a generator: x =
    // 0.02 gives about 0.37h and x = 0.16 about 0.31h. The stems are painted between the two
    // layers of sand, so the nearer one can cover their feet.
    for (float x : {0.02f, 0.05f, 0.16f, 0.19f, 0.84f, 0.87f, 0.97f})
        Seaweed(c, w * x, h * 0.88f, h * (0.3f + 0.1f * std::sin(x * 40)), Color::Hex(x < 0.5f ? 0x2a9a5a : 0x1a7a4a));
    p.Fill(Hills(w, h, h * 0.96f, h * 0.08f, 5.0f, 2.5f), Color::Hex(0x9a7a48));
    Motif(p, 0x1FAB8, w * 0.12f, h * 0.8f, 90 * k);
    Motif(p, 0x1FAB8, w * 0.9f, h * 0.8f, 80 * k);
    Motif(p, 0x1F41A, w * 0.04f, h * 0.84f, 46 * k);
    Motif(p, 0x1F9AA, w * 0.97f, h * 0.84f, 44 * k);
    p.DrawEmoji(0x1F420, w * 0.14f, h * 0.42f, 60 * k);
    p.DrawEmoji(0x1F41F, w * 0.05f, h * 0.52f, 44 * k);
    p.DrawEmoji(0x1F420, w * 0.95f, h * 0.3f, 50 * k);
    p.DrawEmoji(0x1FABC, w * 0.06f, h * 0.2f, 64 * k, 0.85f);
    p.DrawEmoji(0x1F42C, w * 0.93f, h * 0.55f, 70 * k);
}

// As in Undersea, the night branch is a picture of its own and returns early; the street, its
// houses and the snowfall belong to the other one.
void SnowyStreet(Canvas& c) {
    Painter& p = c.p;
    const float w = c.w, h = c.h, k = c.k;
    Sky(c);
    if (c.night) {
        // The vision in the match's light: a warm room, the tree, the goose and the grandmother.
        Artwork::GlowSpot(p, w * 0.5f, h * 0.5f, h * 0.9f, Color::Hex(0xffe0a0, 0.35f));
        Stars(p, c.seed, 60, h, Color::Hex(0xffe08a));
        p.Fill(Shapes::RoundedRect(w * 0.5f, h * 0.9f, w + 4, h * 0.2f, 0), Paint::Vertical(h * 0.8f, h, Color::Hex(0x7a3a14), Color::Hex(0x3a1a08)));
        Artwork::GlowSpot(p, w * 0.09f, h * 0.55f, 160 * k, Color::Hex(0xfff0a0, 0.6f));
        Motif(p, 0x1F384, w * 0.09f, h * 0.6f, 220 * k);
        // i * (i % 3) scatters the sparkles without a generator: the x offsets are 0, 1, 4, 0, 4,
        // 10, 0 and 7 times 0.012w, while y steps evenly down from 0.42h to 0.77h.
        for (int i = 0; i < 8; ++i) Artwork::Sparkle(p, w * (0.05f + 0.012f * i * (i % 3)), h * (0.42f + 0.05f * i), 10 * k, Color::Hex(0xfff6c0));
        p.Fill(Shapes::RoundedRect(w * 0.92f, h * 0.76f, w * 0.16f, 14 * k, 4), Color::Hex(0xfaf4e8));
        // The cloth starts at the table top's height and spans the same 0.84w to 1.0w, then
        // narrows by 0.01w on each side, so the two read as one piece.
        p.Fill(Shapes::Polygon({{w * 0.84f, h * 0.76f}, {w * 1.0f, h * 0.76f}, {w * 0.99f, h * 0.86f}, {w * 0.85f, h * 0.86f}}), Color::Hex(0xeee6d6));
        Motif(p, 0x1FABF, w * 0.9f, h * 0.69f, 90 * k);
        p.DrawEmoji(0x1F357, w * 0.97f, h * 0.73f, 40 * k);
        Artwork::GlowSpot(p, w * 0.91f, h * 0.3f, 130 * k, Color::Hex(0xffffff, 0.55f));
        p.DrawEmoji(0x1F475, w * 0.91f, h * 0.32f, 120 * k);
        p.DrawEmoji(0x1F320, w * 0.1f, h * 0.15f, 70 * k);
        return;
    }
    Stars(p, c.seed, 90, h * 0.5f);
    Moon(p, w * 0.9f, h * 0.13f, h * 0.05f, Color::Hex(0xe8eeff), true);
    // The rows run 20 pixels past the canvas edges, and the space from 0.22w to 0.79w stays open.
    Houses(p, -20, w * 0.22f, h * 0.86f, c.seed + 1, Color::Hex(0x3a2a3a), Color::Hex(0x24182a), Color::Hex(0xffc860), true);
    Houses(p, w * 0.79f, w + 20, h * 0.86f, c.seed + 2, Color::Hex(0x2e3046), Color::Hex(0x1c1c2e), Color::Hex(0xffc860), true);
    // Drawn over the houses and under the lamps, so the snow can hide the foot of the walls while
    // the lamp posts stand on it.
    p.Fill(Hills(w, h, h * 0.95f, h * 0.16f, 2.0f, 0.9f), Paint::Vertical(h * 0.8f, h, Color::Hex(0xe8f0ff), Color::Hex(0x9aa8c8)));
    Lamp(p, w * 0.155f, h * 0.86f, h * 0.34f, Color::Hex(0xffd27a));
    Lamp(p, w * 0.855f, h * 0.86f, h * 0.34f, Color::Hex(0xffd27a));
    // The girl's match, struck in the corner of two houses.
    Artwork::GlowSpot(p, w * 0.05f, h * 0.8f, 90 * k, Color::Hex(0xffa030, 0.6f));
    p.DrawEmoji(0x1F525, w * 0.05f, h * 0.79f, 40 * k);
    p.Fill(Shapes::Segment({w * 0.05f, h * 0.82f}, {w * 0.05f + 4, h * 0.87f}, 2.5f), Color::Hex(0xc8a070));
    // Last in the scene, so that flakes fall in front of the houses, lamps and flame.
    Snow(p, c.seed + 7, 240, Color(1, 1, 1, 0.9f));
}

// A snow man of three balls with coal eyes, a carrot nose, a pot for a hat and a broom.
void PaintedSnowMan(Canvas& c, float x, float base, float scale) {
    // base is the ground line: the lowest ball's centre is 0.92 of its radius above it, so the
    // ball sinks in slightly. The caller includes k in scale, and nothing here applies it again.
    Painter& p = c.p;
    const Color snow = Color::Hex(0xf6faff), shade = Color::Hex(0xa8c0e0);
    float y = base;
    float headY = 0, headR = 0;
    for (float r : {62.0f, 46.0f, 32.0f}) {
        // r is a copy, so it can be scaled in place. With scale 1 the centres come out 57, 149 and
        // 215.2 above base; a step is 0.8 of the lower radius plus 0.92 of the upper, less than
        // their sum, so the balls overlap.
        r *= scale;
        y -= r * 0.92f;
        p.Fill(Shapes::Circle(x, y, r), Paint::Radial({x - r * 0.35f, y - r * 0.4f}, r * 1.5f, {{0, snow}, {0.7f, Artwork::Shade(shade, 0.4f)}, {1, shade}}));
        // Overwritten on each pass, so after the loop they describe the last ball. The radii must
        // stay listed from the bottom up, since the face, hat, scarf and buttons hang on these two
        // values.
        headY = y, headR = r;
        y -= r * 0.8f;
    }
    // The broom's handle ends at 95, 190 above base, and the bristles below start from that same
    // point; change both together.
    p.Fill(Shapes::Segment({x + 40 * scale, base - 100 * scale}, {x + 95 * scale, base - 190 * scale}, 5 * scale), Color::Hex(0x6a4020));
    for (int i = -3; i <= 3; ++i)
        p.Fill(Shapes::Segment({x + 95 * scale, base - 190 * scale}, {x + (98 + i * 6) * scale, base - 225 * scale}, 2 * scale), Color::Hex(0xb08a40));
    for (float dx : {-10.0f, 10.0f}) p.Fill(Shapes::Circle(x + dx * scale, headY - 6 * scale, 4 * scale), Color::Hex(0x1a1a1a));
    p.Fill(Shapes::Polygon({{x, headY}, {x, headY + 8 * scale}, {x + 30 * scale, headY + 6 * scale}}), Color::Hex(0xff7a1a));
    // Buttons run down from 16 below the head's lower edge. With scale 1 that is 167, 151 and 135
    // above base, on the middle ball, which covers about 103 to 195.
    for (int i = 0; i < 3; ++i) p.Fill(Shapes::Circle(x, headY + headR + (16 + i * 16) * scale, 4 * scale), Color::Hex(0x1a1a1a));
    // The pot's lower edge is 8 * scale below the top of the head, so it sits on the head and does
    // not float.
    p.Fill(Shapes::RoundedRect(x, headY - headR - 6 * scale, 40 * scale, 28 * scale, 4 * scale), Color::Hex(0x4a5560));
    p.Fill(Shapes::RoundedRect(x, headY + headR * 0.9f, 58 * scale, 12 * scale, 5 * scale), Color::Hex(0xc02030));
}

// One layout for day and night; the flag changes the sky light, the colours, the strength of the
// window's glow and the number of snowflakes.
void WinterGarden(Canvas& c) {
    Painter& p = c.p;
    const float w = c.w, h = c.h, k = c.k;
    Sky(c);
    if (c.night) {
        Stars(p, c.seed, 160, h * 0.7f);
        Moon(p, w * 0.12f, h * 0.16f, h * 0.075f, Color::Hex(0xfff6d0));
    } else {
        Artwork::GlowSpot(p, w * 0.82f, h * 0.28f, h * 0.5f, Color::Hex(0xfff0b0, 0.6f));
        p.Fill(Shapes::Circle(w * 0.82f, h * 0.28f, h * 0.05f), Color::Hex(0xfffbe0));
    }
    const Color hill = c.night ? Color::Hex(0x3a4a7a) : Color::Hex(0xdce8f8);
    p.Fill(Hills(w, h, h * 0.7f, h * 0.14f, 2.0f, 1.4f), hill);
    const Color bark = c.night ? Color::Hex(0x10142a) : Color::Hex(0x3a3448);
    Tree(p, w * 0.2f, h * 0.72f, 0.8f * k, bark, bark, c.seed, true);
    Tree(p, w * 0.97f, h * 0.7f, 0.9f * k, bark, bark, c.seed + 1, true);
    // The house with the stove behind its window.
    const float hx = w * 0.085f, base = h * 0.8f;
    p.Fill(Shapes::RoundedRect(hx, base - 70 * k, 150 * k, 140 * k, 0), c.night ? Color::Hex(0x4a3a4a) : Color::Hex(0xa0604a));
    // The walls end at base - 140 * k, where the roof starts. The roof reaches 90 * k to each side
    // against the walls' 75 * k, which leaves eaves of 15 * k.
    p.Fill(Shapes::Polygon({{hx - 90 * k, base - 140 * k}, {hx + 90 * k, base - 140 * k}, {hx, base - 215 * k}}), Color::Hex(0xf4f8ff));
    p.Fill(Shapes::RoundedRect(hx + 45 * k, base - 190 * k, 20 * k, 50 * k, 0), Color::Hex(0x6a3a2a));
    const Shape pane = Shapes::RoundedRect(hx - 25 * k, base - 80 * k, 44 * k, 40 * k, 3);
    // The halo comes before the pane so that the pane stays crisp on top of it. Its strength at
    // night is twice that of the day.
    p.Glow(pane, 40 * k, Color::Hex(0xff9a30, c.night ? 0.7f : 0.35f), 1, false, Blend::Add);
    p.Fill(pane, Color::Hex(0xffb050));
    p.Fill(Shapes::RoundedRect(hx - 25 * k, base - 80 * k, 3 * k, 40 * k, 0), Color::Hex(0x3a2010));
    // Smoke drifts up and to the right from the chimney: four puffs growing from 10 * k to 25 * k
    // in radius while their opacity falls from 0.35 to 0.17.
    for (int i = 0; i < 4; ++i)
        p.Fill(Shapes::Circle(hx + 55 * k + i * 10 * k, base - 230 * k - i * 28 * k, (10 + i * 5) * k), Color(1, 1, 1, 0.35f - i * 0.06f));
    // Snow on the ground, a fence, the yard dog by its kennel.
    p.Fill(Hills(w, h, h * 0.96f, h * 0.22f, 1.5f, 0.3f), Paint::Vertical(h * 0.74f, h, Color::Hex(0xffffff), c.night ? Color::Hex(0x7a8ab8) : Color::Hex(0xc8d8f0)));
    // Pickets stand 26 * k apart, so their number follows the width. The rail after them runs from
    // 0.795w to 1.005w and so ties them all together.
    for (float x = w * 0.8f; x < w; x += 26 * k) p.Fill(Shapes::RoundedRect(x, h * 0.8f, 9 * k, 56 * k, 3), Color::Hex(0x8a5a3a));
    p.Fill(Shapes::RoundedRect(w * 0.9f, h * 0.79f, w * 0.21f, 7 * k, 2), Color::Hex(0x8a5a3a));
    const float kx = w * 0.09f, ky = h * 0.87f;
    p.Fill(Shapes::RoundedRect(kx, ky - 35 * k, 90 * k, 70 * k, 0), Color::Hex(0x8a4a2a));
    p.Fill(Shapes::Polygon({{kx - 55 * k, ky - 70 * k}, {kx + 55 * k, ky - 70 * k}, {kx, ky - 115 * k}}), Color::Hex(0xf4f8ff));
    p.Fill(Shapes::Ellipse(kx, ky - 25 * k, 22 * k, 28 * k), Color::Hex(0x1a0e08));
    p.DrawEmoji(0x1F415, kx + 60 * k, ky - 14 * k, 60 * k);
    PaintedSnowMan(c, w * 0.9f, h * 0.84f, 0.9f * k);
    Snow(p, c.seed + 3, c.night ? 90 : 140, Color(1, 1, 1, 0.9f));
    Xoshiro256 rng(c.seed + 8);
    // Sparkles are kept to the lowest 15 percent of the canvas, on the snow, and lie over the
    // falling flakes.
    for (int i = 0; i < 14; ++i) Artwork::Sparkle(p, Between(rng, 0, w), Between(rng, h * 0.85f, h), Between(rng, 6, 12) * k);
}

// A spire of ice: a shaft and a point, lit from inside.
void Spire(Canvas& c, float x, float base, float width, float height) {
    // The shaft takes the lower 0.8 of the height and the point the rest, with eaves of 0.12 of
    // the width on each side. Joining them into one shape lets the glow and the gradient treat the
    // spire as a whole, without a seam.
    const Shape shaft = Shapes::Union(Shapes::RoundedRect(x, base - height * 0.4f, width, height * 0.8f, 0),
                                      Shapes::Polygon({{x - width * 0.62f, base - height * 0.8f}, {x + width * 0.62f, base - height * 0.8f}, {x, base - height}}));
    c.p.Glow(shaft, 24 * c.k, Color::Hex(0x8ae8ff, 0.35f), 1, false, Blend::Add);
    c.p.Fill(shaft, Paint::Linear({x - width * 0.5f, 0}, {x + width * 0.5f, 0},
                                  {{0, Color::Hex(0xf0feff)}, {0.45f, Color::Hex(0x9adcf4)}, {1, Color::Hex(0x3a7ab8)}}));
    // Windows go down from 0.7 of the height in steps of 46 * k and stop 20 * k above the foot. A
    // spire 380 * k high gets six, at 266, 220, 174, 128, 82 and 36 times k above base.
    for (float y = base - height * 0.7f; y < base - 20 * c.k; y += 46 * c.k)
        c.p.Fill(Shapes::RoundedRect(x, y, width * 0.28f, 18 * c.k, width * 0.14f), Color::Hex(0xe0ffff, 0.9f));
}

// Light and stars lie behind the mountains, the spires in front of them, and the loose shards and
// snowfall over the lot. The night flag plays no part here.
void IcePalace(Canvas& c) {
    Painter& p = c.p;
    const float w = c.w, h = c.h, k = c.k;
    Sky(c);
    Aurora(p, Color::Hex(0x6affc0, 0.45f), Color::Hex(0xb08aff, 0.4f));
    Stars(p, c.seed, 140, h * 0.6f);
    Mountains(p, h * 0.86f, c.seed, Color::Hex(0x1a3a6a), Color::Hex(0xe8f4ff));
    // Entries are x as a fraction of the width, then width and height in design units; the loop
    // applies w and k. The first entry names the tuple type, and the other braces are converted to
    // it.
    for (auto [x, width, height] : {std::tuple{0.03f, 46.0f, 380.0f}, {0.1f, 60.0f, 470.0f}, {0.175f, 40.0f, 330.0f},
                                    {0.83f, 42.0f, 350.0f}, {0.9f, 62.0f, 480.0f}, {0.97f, 44.0f, 390.0f}})
        Spire(c, w * x, h * 0.88f, width * k, height * k);
    p.Fill(Hills(w, h, h * 1.0f, h * 0.14f, 3.0f, 1.2f), Paint::Vertical(h * 0.86f, h, Color::Hex(0xf4fbff), Color::Hex(0xa8c8e8)));
    Xoshiro256 rng(c.seed + 6);
    for (int i = 0; i < 18; ++i) {
        const float x = Between(rng, 0, w), y = Between(rng, h * 0.3f, h * 0.95f), r = Between(rng, 6, 16) * k;
        // A triangle turned by 120 degrees looks the same again, so a range of 0 to 120 already
        // gives all orientations.
        p.Fill(Shapes::Regular(x, y, r, 3, Between(rng, 0, 120)), Color::Hex(0xe0fcff, 0.7f));
        Artwork::Sparkle(p, x, y, r * 1.6f, Color::Hex(0xd0ffff));
    }
    p.DrawEmoji(0x2744, w * 0.06f, h * 0.12f, 60 * k, 0.8f);
    p.DrawEmoji(0x2744, w * 0.95f, h * 0.14f, 48 * k, 0.8f);
    Snow(p, c.seed + 7, 150, Color(1, 1, 1, 0.9f));
}

void FlowerMeadow(Canvas& c) {
    Painter& p = c.p;
    const float w = c.w, h = c.h, k = c.k;
    Sky(c);
    // Rays, halo and disc share one centre and are painted in that order, so the sun's edge stays
    // sharp. Move all three together.
    Artwork::Rays(p, w * 0.07f, h * 0.1f, h * 0.9f, 14, Color(1, 1, 0.8f, 0.18f));
    Artwork::GlowSpot(p, w * 0.07f, h * 0.1f, h * 0.3f, Color::Hex(0xfff6c0, 0.9f));
    p.Fill(Shapes::Circle(w * 0.07f, h * 0.1f, h * 0.06f), Color::Hex(0xffe860));
    Cloud(p, w * 0.92f, h * 0.14f, 0.8f * k, Color::Hex(0xdcefff));
    Cloud(p, w * 0.2f, h * 0.3f, 0.55f * k, Color::Hex(0xdcefff));
    p.Fill(Hills(w, h, h * 0.76f, h * 0.16f, 1.6f, 0.9f), Color::Hex(0x8ad865));
    p.Fill(Hills(w, h, h * 0.9f, h * 0.14f, 2.4f, 2.2f), Color::Hex(0x56b042));
    p.Fill(Hills(w, h, h * 1.02f, h * 0.1f, 3.4f, 0.2f), Color::Hex(0x3a8a2e));
    Xoshiro256 rng(c.seed + 2);
    const Color petals[] = {Color::Hex(0xff7ab0), Color::Hex(0xffe04a), Color::Hex(0xffffff), Color::Hex(0xb88aff), Color::Hex(0xff8a4a)};
    // Even flowers stand in the left fifth and odd ones in the right, seven each. Because the five
    // colours do not divide evenly by two sides, both get all of them: the left takes petals 0, 2,
    // 4, 1, 3 and then starts again.
    for (int i = 0; i < 14; ++i) {
        const bool left = i % 2 == 0;
        const float x = left ? Between(rng, 0, w * 0.2f) : Between(rng, w * 0.8f, w);
        Flower(p, x, h * Between(rng, 0.9f, 1.0f), Between(rng, 90, 260) * k, Between(rng, 18, 30) * k, petals[i % 5],
               Color::Hex(0xffc21a), Color::Hex(0x2a7a22));
    }
    for (int i = 0; i < 60; ++i) {
        // The blades are rooted 4 pixels below the canvas so that their lower ends do not show.
        const float x = Between(rng, 0, w), base = h + 4;
        p.Fill(Shapes::Segment({x, base}, {x + Between(rng, -14, 14), base - Between(rng, 30, 80) * k}, 2.5f), Color::Hex(0x2e8a2a));
    }
    p.DrawEmoji(0x1F337, w * 0.12f, h * 0.62f, 140 * k);
    p.DrawEmoji(0x1F9DA, w * 0.12f, h * 0.52f, 60 * k);
    Artwork::Sparkle(p, w * 0.16f, h * 0.47f, 18 * k);
    p.DrawEmoji(0x1F98B, w * 0.04f, h * 0.4f, 52 * k);
    p.DrawEmoji(0x1F98B, w * 0.94f, h * 0.46f, 44 * k);
    p.DrawEmoji(0x1F426, w * 0.86f, h * 0.3f, 60 * k);
    p.DrawEmoji(0x1F438, w * 0.93f, h * 0.9f, 60 * k);
}

// The wallpaper shifts alternate rows by 45 * k, half the spacing. The row number is the whole
// part of y / (70 * k); because y starts at 30 * k the quotients are 0.43, 1.43, 2.43 and so on,
// far enough from whole numbers that rounding cannot put a row on the wrong side.
void PalaceBedroom(Canvas& c) {
    Painter& p = c.p;
    const float w = c.w, h = c.h, k = c.k;
    Sky(c);
    // Damask on the walls.
    for (float y = 30 * k; y < h; y += 70 * k)
        for (float x = (int(y / (70 * k)) % 2) * 45 * k; x < w; x += 90 * k)
            p.Stroke(Shapes::Regular(x, y, 18 * k, 4), 1.6f, Paint::Solid(Color::Hex(0xe8b536, 0.22f)));
    Artwork::GlowSpot(p, w * 0.14f, h * 0.08f, h * 0.45f, Color::Hex(0xffe0a0, 0.35f));
    // The window at the right, the storm the princess came in.
    const float wx = w * 0.86f, wy = h * 0.34f, ww = w * 0.12f, wh = h * 0.36f;
    p.Fill(Shapes::RoundedRect(wx, wy, ww + 18 * k, wh + 18 * k, ww * 0.5f), Color::Hex(0xe8b536));
    p.Fill(Shapes::RoundedRect(wx, wy, ww, wh, ww * 0.45f), Paint::Vertical(wy - wh / 2, wy + wh / 2, Color::Hex(0x1a1a3a), Color::Hex(0x3a4a6a)));
    p.Fill(Shapes::Polygon({{wx + 10 * k, wy - wh * 0.42f}, {wx - 14 * k, wy - 2 * k}, {wx + 2 * k, wy}, {wx - 10 * k, wy + wh * 0.3f},
                            {wx + 18 * k, wy - 10 * k}, {wx + 2 * k, wy - 12 * k}}),
           Color::Hex(0xfff6b0));
    p.Glow(Shapes::Circle(wx, wy - 10 * k, 10 * k), 70 * k, Color::Hex(0xfff6b0, 0.5f), 1, true, Blend::Add);
    Xoshiro256 rng(c.seed + 4);
    for (int i = 0; i < 24; ++i) {
        const float x = Between(rng, wx - ww / 2 + 6, wx + ww / 2 - 6), y = Between(rng, wy - wh / 2 + 20, wy + wh / 2 - 20);
        p.Fill(Shapes::Segment({x, y}, {x - 3 * k, y + 12 * k}, 1.2f), Color::Hex(0xb8d0ff, 0.6f));
    }
    Drape(p, w * 0.78f, w * 0.95f, h * 0.5f, Color::Hex(0x8a1a5a), false);
    Drape(p, 0, w * 0.05f, h * 0.5f, Color::Hex(0x8a1a5a), true);
    // The carpet.
    p.Fill(Shapes::RoundedRect(w * 0.5f, h * 0.94f, w + 4, h * 0.12f, 0), Paint::Vertical(h * 0.88f, h, Color::Hex(0xa01a3a), Color::Hex(0x4a0818)));
    p.Fill(Shapes::RoundedRect(w * 0.5f, h * 0.885f, w + 4, 5 * k, 0), Color::Hex(0xe8b536));
    // The bed of twenty mattresses and twenty eiderdowns, the pea at the bottom.
    const float bx = w * 0.15f, bw = w * 0.2f, bottom = h * 0.88f;
    const uint32_t quilts[] = {0xff9ab8, 0x9ae8c8, 0xffe08a, 0x9ac8ff, 0xd0a8ff, 0xffb88a, 0xf0f0f0, 0xff7a9a};
    const float layer = 19 * k;
    int i = 0;
    // Declared outside the loop because its final value, one layer above the top mattress, places
    // the posts, pillow and princess.
    float y = bottom - 30 * k;
    // Stacks layers upwards until 0.3h. At 720 high y runs from 603.6 to 223.6 in steps of 19,
    // which is 21 layers, and stops at 204.6. All terms scale with the height, so the count does
    // not change with the size.
    for (; y > h * 0.3f; y -= layer, ++i) {
        const Color q = Color::Hex(quilts[size_t(i) % 8]);
        p.Fill(Shapes::RoundedRect(bx + std::sin(i * 1.7f) * 4 * k, y, bw, layer - 2, layer * 0.45f),
               Paint::Vertical(y - layer / 2, y + layer / 2, Artwork::Shade(q, 0.3f), Artwork::Shade(q, -0.2f)));
    }
    for (float side : {-1.0f, 1.0f}) {
        const float px = bx + side * (bw * 0.5f + 8 * k);
        // The post reaches from y - 10 * k to bottom + 10 * k. The knob below spans y - 21 * k to
        // y - 3 * k, the same range as its metal gradient, and overlaps the post's end.
        p.Fill(Shapes::RoundedRect(px, (y + bottom) * 0.5f, 10 * k, bottom - y + 20 * k, 4), Artwork::MetalPaint(y, bottom, Metal::Gold()));
        p.Fill(Shapes::Circle(px, y - 12 * k, 9 * k), Artwork::MetalPaint(y - 21 * k, y - 3 * k, Metal::Gold()));
    }
    p.Fill(Shapes::RoundedRect(bx, bottom - 12 * k, bw + 10 * k, 24 * k, 4), Color::Hex(0x6a3a1a));
    p.Fill(Shapes::Ellipse(bx - bw * 0.25f, y + 2 * k, 30 * k, 12 * k), Color::white());
    p.DrawEmoji(0x1F478, bx + 10 * k, y - 14 * k, 54 * k);
    // The pea lies at bottom - 30 * k, the centre line of the first mattress. It has to be painted
    // after the stack, or that mattress would hide it.
    Artwork::GlowSpot(p, bx + bw * 0.1f, bottom - 30 * k, 30 * k, Color::Hex(0xb0ff70, 0.7f));
    p.Fill(Shapes::Circle(bx + bw * 0.1f, bottom - 30 * k, 6 * k), Color::Hex(0x5ac02a));
    // A ladder to climb up, and candles.
    const float lx = bx + bw * 0.62f;
    for (float side : {-1.0f, 1.0f})
        p.Fill(Shapes::Segment({lx + side * 14 * k, bottom}, {lx + side * 14 * k - 50 * k, h * 0.42f}, 3.5f * k), Color::Hex(0xc08a4a));
    // Eight rungs at ninths of the height, none at either end. Each moves left by 50 * k * t to
    // follow the leaning rails: at r = 3, t is one third, so the rung is at about 0.727h and 16.7
    // * k to the left.
    for (int r = 1; r < 9; ++r) {
        const float t = r / 9.0f, ry = bottom + (h * 0.42f - bottom) * t;
        p.Fill(Shapes::Segment({lx - 14 * k - 50 * k * t, ry}, {lx + 14 * k - 50 * k * t, ry}, 3 * k), Color::Hex(0xc08a4a));
    }
    Motif(p, 0x1F56F, w * 0.96f, h * 0.8f, 60 * k);
}

void Pond(Canvas& c) {
    Painter& p = c.p;
    const float w = c.w, h = c.h, k = c.k;
    // The sun, trees, water and glints are all placed from this line, so the waterline can be
    // moved here.
    const float horizon = h * 0.5f;
    // Takes the place of Sky: the gradient ends in skyTop at the horizon, and skyBottom is kept
    // for the water, which later covers the lower half.
    p.Fill(All(p), Paint::Vertical(0, horizon, Color::Hex(0x8ac8f0), c.t.skyTop));
    Artwork::GlowSpot(p, w * 0.86f, horizon, h * 0.45f, Color::Hex(0xffe0a0, 0.8f));
    p.Fill(Shapes::Intersect(Shapes::Circle(w * 0.86f, horizon, h * 0.06f), Shapes::RoundedRect(w * 0.86f, horizon - h * 0.04f, h * 0.14f, h * 0.08f, 0)),
           Color::Hex(0xfff4c0));
    Cloud(p, w * 0.14f, h * 0.14f, 0.7f * k, Color::Hex(0xffd8c8));
    // The trees' feet are 6 pixels below the horizon and the water is painted next, which hides
    // them. x * 100 gives each tree a seed of its own.
    for (float x : {0.02f, 0.09f, 0.22f, 0.75f, 0.95f}) Tree(p, w * x, horizon + 6, 0.45f * k, Color::Hex(0x2a3a2a), Color::Hex(0x3a5a3a), c.seed + uint64_t(x * 100));
    // Water with the sun's path and rings.
    p.Fill(Shapes::RoundedRect(w * 0.5f, (horizon + h) * 0.5f, w + 4, h - horizon, 0), Paint::Vertical(horizon, h, c.t.skyBottom, Artwork::Shade(c.t.skyBottom, -0.55f)));
    Xoshiro256 rng(c.seed + 5);
    for (int i = 0; i < 50; ++i) {
        // Glints spread with their distance below the horizon, as in Undersea but narrower, at 0.6
        // of it.
        const float y = Between(rng, horizon + 3, h * 0.8f), x = w * 0.86f + Between(rng, -1, 1) * (y - horizon) * 0.6f;
        p.Fill(Shapes::RoundedRect(x, y, Between(rng, 10, 36) * k, 2.2f * k, 1), Color::Hex(0xfff0b0, 0.55f), 1, Blend::Add);
    }
    for (auto [x, y, r] : {std::tuple{0.3f, 0.7f, 70.0f}, {0.7f, 0.64f, 50.0f}, {0.1f, 0.72f, 40.0f}})
        for (float s : {1.0f, 0.65f}) p.Stroke(Shapes::Ellipse(w * x, h * y, r * s * k, r * s * 0.25f * k), 1.5f, Paint::Solid(Color(1, 1, 1, 0.3f)));
    // Lily pads.
    for (auto [x, y, r] : {std::tuple{0.2f, 0.8f, 36.0f}, {0.26f, 0.9f, 28.0f}, {0.76f, 0.84f, 32.0f}, {0.8f, 0.94f, 26.0f}}) {
        // Cuts a wedge from the centre to the right edge of a flattened ellipse, which gives the
        // pad its notch.
        const Shape pad = Shapes::Subtract(Shapes::Ellipse(w * x, h * y, r * k, r * 0.4f * k),
                                           Shapes::Polygon({{w * x, h * y}, {w * x + r * k, h * y - r * 0.2f * k}, {w * x + r * k, h * y + r * 0.1f * k}}));
        p.Fill(pad, Color::Hex(0x3a9a3a));
    }
    p.DrawEmoji(0x1FAB7, w * 0.2f, h * 0.77f, 44 * k);
    Reeds(p, -10, w * 0.16f, h * 1.0f, h * 0.5f, c.seed + 2, Color::Hex(0x5a7a2a), Color::Hex(0x5a3a1a));
    Reeds(p, w * 0.86f, w + 10, h * 1.0f, h * 0.48f, c.seed + 3, Color::Hex(0x5a7a2a), Color::Hex(0x5a3a1a));
    // The nearer swan is larger and lower, the farther one smaller and closer to the horizon; keep
    // size and height in step.
    p.DrawEmoji(0x1F9A2, w * 0.84f, h * 0.7f, 120 * k);
    p.DrawEmoji(0x1F9A2, w * 0.93f, h * 0.62f, 70 * k);
    p.DrawEmoji(0x1F425, w * 0.2f, h * 0.64f, 56 * k);
    p.DrawEmoji(0x1F986, w * 0.07f, h * 0.86f, 60 * k);
}

void NightRoad(Canvas& c) {
    Painter& p = c.p;
    const float w = c.w, h = c.h, k = c.k;
    Sky(c);
    Stars(p, c.seed, 170, h * 0.65f);
    Moon(p, w * 0.83f, h * 0.15f, h * 0.06f, Color::Hex(0xfff1c4), true);
    Castle(p, w * 0.86f, h * 0.72f, 0.55f * k, Color::Hex(0x0c0e22));
    p.Fill(Hills(w, h, h * 0.78f, h * 0.12f, 2.0f, 2.0f), Color::Hex(0x141a34));
    p.Fill(Hills(w, h, h * 1.0f, h * 0.18f, 1.3f, 0.6f), Color::Hex(0x0c1020));
    // The road winding away to the town.
    p.Fill(Shapes::Polygon({{w * 0.0f, h + 4}, {w * 0.4f, h + 4}, {w * 0.62f, h * 0.78f}, {w * 0.8f, h * 0.7f}, {w * 0.82f, h * 0.7f},
                            {w * 0.64f, h * 0.8f}, {w * 0.16f, h + 4}}),
           Paint::Vertical(h * 0.7f, h, Color::Hex(0x3a3044), Color::Hex(0x6a5a5a)));
    // The hollow tree where the dogs keep the witch's money.
    const float tx = w * 0.13f, base = h * 0.86f;
    // The hollow and the glow in it are centred 110 * k above the same base, so they must be
    // painted after the trunk.
    Tree(p, tx, base, 1.1f * k, Color::Hex(0x3a2414), Color::Hex(0x1c3426), c.seed);
    p.Fill(Shapes::Ellipse(tx, base - 110 * k, 18 * k, 36 * k), Color::Hex(0x050302));
    p.Glow(Shapes::Ellipse(tx, base - 110 * k, 14 * k, 30 * k), 16 * k, Color::Hex(0xffa030, 0.4f), 1, true, Blend::Add);
    // Three dogs' eyes in the dark: as big as teacups, as mill wheels, as round towers.
    for (auto [x, y, r] : {std::tuple{0.25f, 0.8f, 5.0f}, {0.79f, 0.62f, 8.0f}, {0.25f, 0.5f, 12.0f}}) {
        for (float dx : {-1.6f, 1.6f}) {
            // An eye sits 1.6 * 1.4 = 2.24 radii from the middle of its pair: 11.2 * k for r = 5
            // and about 26.9 * k for r = 12. As spacing, halo and pupil all follow r, the pairs
            // differ in size but not in shape.
            const float ex = w * x + dx * r * k * 1.4f, ey = h * y;
            p.Glow(Shapes::Circle(ex, ey, r * k), r * 2.5f * k, Color::Hex(0xffe070, 0.7f), 1, true, Blend::Add);
            p.Fill(Shapes::Circle(ex, ey, r * k), Color::Hex(0xfff0a0));
            p.Fill(Shapes::Ellipse(ex, ey, r * 0.3f * k, r * 0.8f * k), Color::Hex(0x1a0a00));
        }
    }
    // The tinderbox's sparks by the road.
    Xoshiro256 rng(c.seed + 2);
    Artwork::GlowSpot(p, w * 0.79f, h * 0.82f, 70 * k, Color::Hex(0xff9a30, 0.6f));
    // Sparks scatter up to 40 * k sideways and rise as much as 70 * k from the box, which is
    // painted after them and covers the lowest.
    for (int i = 0; i < 10; ++i)
        Artwork::Sparkle(p, w * 0.79f + Between(rng, -40, 40) * k, h * 0.82f - Between(rng, 0, 70) * k, Between(rng, 6, 14) * k, Color::Hex(0xffc060));
    p.DrawEmoji(0x1F4E6, w * 0.79f, h * 0.84f, 44 * k);
    p.DrawEmoji(0x1FA99, w * 0.2f, h * 0.85f, 34 * k);
    p.DrawEmoji(0x1FA99, w * 0.24f, h * 0.87f, 28 * k);
}
}  // namespace

// Builds a fresh Canvas for each call, so nothing carries over from one theme to the next. The
// seed comes from the theme's name, which means that renaming a theme rearranges its scattered
// details.
void TaleScenery::Paint(Painter& p, const FamilyTheme& theme) {
    Canvas c{p, theme, float(p.Width()), float(p.Height()), float(p.Height()) / 720.0f, Xoshiro256::SeedOf(theme.name), theme.freeSpin};
    // There is no default case: a scenery value without a case here gets the vignette and nothing
    // else, so a new scene needs both its function and its line.
    switch (theme.scenery) {
        case Scenery::Family: Sky(c); break;
        case Scenery::RoseGarden: RoseGarden(c); break;
        case Scenery::Marsh: Marsh(c); break;
        case Scenery::ChineseGarden: ChineseGarden(c); break;
        case Scenery::ToyRoom: ToyRoom(c); break;
        case Scenery::Undersea: Undersea(c); break;
        case Scenery::SnowyStreet: SnowyStreet(c); break;
        case Scenery::WinterGarden: WinterGarden(c); break;
        case Scenery::IcePalace: IcePalace(c); break;
        case Scenery::FlowerMeadow: FlowerMeadow(c); break;
        case Scenery::PalaceBedroom: PalaceBedroom(c); break;
        case Scenery::Pond: Pond(c); break;
        case Scenery::NightRoad: NightRoad(c); break;
    }
    // Runs after the switch, so it also covers the scenes that return early from their night
    // branch.
    Vignette(p, 0.45f);
}
