/*
 * Paints pieces of scenery onto a Painter that the caller supplies, from skies and hills to
 * houses, lanterns and curtains. Most functions build outlines from Shapes and fill them at once,
 * while two return a Shape for further use. Nothing is kept between calls, so the order in which a
 * caller invokes them decides what covers what. Functions that take a seed start their own
 * generator from it, so the same arguments on the same canvas size repeat the same picture. Y
 * grows downward, and a base argument is the ground line from which things rise.
 */
#include "assets/SceneryKit.h"

#include <algorithm>
#include <cmath>

namespace SceneryKit {

// Takes one number from the generator per call. Adding, removing or reordering calls therefore
// shifts every later value drawn from the same generator and changes the picture for a given seed.
// A draw of 0.25 between 90 and 150 gives 105.
float Between(Xoshiro256& rng, float lo, float hi) { return lo + float(rng.Unit()) * (hi - lo); }

// Covers the whole canvas with 2 pixels to spare on each side, so the rectangle's own edges fall
// outside the picture.
Shape All(const Painter& p) {
    const float w = float(p.Width()), h = float(p.Height());
    return Shapes::RoundedRect(w * 0.5f, h * 0.5f, w + 4, h + 4, 0);
}

// Returns a closed outline whose top is a wavy ridge of 65 points. The ridge stays between 0.2 and
// 1.0 amplitudes above baseY: with baseY 500 and amplitude 100, y runs from 400 to 480.
Shape Hills(float width, float height, float baseY, float amplitude, float waves, float phase) {
    std::vector<Vector2> corners;
    const int steps = 64;
    for (int i = 0; i <= steps; ++i) {
        const float x = width * i / steps;
        const float t = float(i) / steps * waves * 2 * Mathf::PI + phase;
        // The second sine runs 2.3 times as fast as the first, so neighbouring crests differ in
        // height instead of repeating one plain wave.
        const float y = baseY - amplitude * (0.6f + 0.25f * std::sin(t) + 0.15f * std::sin(t * 2.3f + 1.7f));
        corners.push_back({x, y});
    }
    // The last two corners close the shape 2 pixels below the given height, which keeps its bottom
    // edge out of sight.
    corners.push_back({width, height + 2});
    corners.push_back({0, height + 2});
    return Shapes::Polygon(std::move(corners));
}

// Scatters the motifs in turn over a loose grid, seven cells along the longer side. A 1400 by 700
// canvas has 200-pixel cells, seven columns and five rows, with glyphs of 70 to 120 pixels.
void Wallpaper(Painter& p, const std::vector<char32_t>& motifs, uint64_t seed, float opacity) {
    // An empty list must stop here, because the index below is taken modulo its size.
    if (motifs.empty()) return;
    Xoshiro256 rng(seed);
    const float cell = std::max(p.Width(), p.Height()) / 7.0f;
    int k = 0;
    // Rows and columns may start up to half a cell past the far edges, so glyphs are cut off there
    // rather than leaving a bare margin. Rows sit closer than columns, at 0.8 of a cell.
    for (float y = cell * 0.5f; y < p.Height() + cell * 0.5f; y += cell * 0.8f)
        for (float x = cell * 0.5f; x < p.Width() + cell * 0.5f; x += cell) {
            const float size = Between(rng, cell * 0.35f, cell * 0.6f);
            const float jx = Between(rng, -cell * 0.3f, cell * 0.3f), jy = Between(rng, -cell * 0.25f, cell * 0.25f);
            p.DrawEmoji(motifs[size_t(k++) % motifs.size()], x + jx, y + jy, size, opacity * Between(rng, 0.6f, 1.0f));
        }
}

// Darkens the rim only. The gradient stays clear up to 0.6 of its radii, which is 0.45 of the
// width sideways from the centre, and since the corners lie at about 0.91 they become much darker
// than the middles of the sides.
void Vignette(Painter& p, float strength) {
    const float w = float(p.Width()), h = float(p.Height());
    p.Fill(All(p), Paint::Radial({w * 0.5f, h * 0.5f}, {w * 0.75f, h * 0.8f},
                                 {{0, Color(0, 0, 0, 0)}, {0.6f, Color(0, 0, 0, 0)}, {1, Color(0, 0, 0, strength)}}));
}

void Snow(Painter& p, uint64_t seed, int count, Color color) {
    Xoshiro256 rng(seed);
    for (int i = 0; i < count; ++i) {
        const float x = Between(rng, 0, float(p.Width())), y = Between(rng, 0, float(p.Height()));
        const float r = Between(rng, 1.0f, 3.5f);
        p.Glow(Shapes::Circle(x, y, r * 0.5f), r * 1.6f, color, Between(rng, 0.4f, 1.0f));
    }
}

// Keeps star centres above maxY so that the ground below can stay free of them. Additive blending
// makes the stars brighten the sky instead of covering it.
void Stars(Painter& p, uint64_t seed, int count, float maxY, Color color) {
    Xoshiro256 rng(seed);
    for (int i = 0; i < count; ++i) {
        const float x = Between(rng, 0, float(p.Width())), y = Between(rng, 0, maxY);
        const float r = Between(rng, 0.6f, 1.8f);
        p.Glow(Shapes::Circle(x, y, r * 0.5f), r * 2.2f, color, Between(rng, 0.35f, 1.0f), true, Blend::Add);
        // Starts with the first star, so 20 stars get three sparkles, at indices 0, 9 and 18.
        if (i % 9 == 0) Artwork::Sparkle(p, x, y, r * 6, Artwork::WithAlpha(color, 0.8f));
    }
}

void Moon(Painter& p, float x, float y, float radius, Color color, bool crescent) {
    Artwork::GlowSpot(p, x, y, radius * 3.2f, Artwork::WithAlpha(color, 0.35f));
    Shape disc = Shapes::Circle(x, y, radius);
    // The cutting circle is shifted right and up by about half a radius, far enough to break
    // through the rim, which leaves the lit sickle at the lower left.
    if (crescent) disc = Shapes::Subtract(disc, Shapes::Circle(x + radius * 0.45f, y - radius * 0.25f, radius * 0.88f));
    p.Fill(disc, Paint::Radial({x - radius * 0.3f, y - radius * 0.3f}, radius * 1.3f,
                               {{0, Artwork::Shade(color, 0.5f)}, {1, color}}));
    // The darker spots belong to the full disc only; on a crescent some would land in the part cut
    // away.
    if (!crescent)
        for (auto [dx, dy, r] : {std::tuple{-0.3f, 0.1f, 0.18f}, {0.25f, -0.25f, 0.12f}, {0.2f, 0.35f, 0.1f}})
            p.Fill(Shapes::Circle(x + dx * radius, y + dy * radius, r * radius), Artwork::Shade(color, -0.12f), 0.5f);
}

// A low wall with four towers of unequal height, all in one colour so that they merge into a
// silhouette. All sizes are multiplied by scale, and the tallest tower with its roof reaches 364
// units above base.
void Castle(Painter& p, float x, float base, float scale, Color color) {
    auto tower = [&](float cx, float w, float h) {
        p.Fill(Shapes::RoundedRect(cx, base - h * 0.5f, w, h, 0), color);
        p.Fill(Shapes::Polygon({{cx - w * 0.65f, base - h}, {cx + w * 0.65f, base - h}, {cx, base - h - w * 1.4f}}), color);
    };
    p.Fill(Shapes::RoundedRect(x, base - 60 * scale, 260 * scale, 120 * scale, 0), color);
    tower(x - 120 * scale, 50 * scale, 210 * scale);
    tower(x + 120 * scale, 50 * scale, 190 * scale);
    tower(x - 40 * scale, 60 * scale, 280 * scale);
    tower(x + 50 * scale, 44 * scale, 240 * scale);
    // Lit windows.
    for (float wx : {-120.0f, -40.0f, 50.0f, 120.0f})
        p.Fill(Shapes::RoundedRect(x + wx * scale, base - 150 * scale, 10 * scale, 18 * scale, 5 * scale),
               Color::Hex(0xffc95e, 0.85f));
}

void Pagoda(Painter& p, float x, float base, float scale, Color color) {
    // Storeys rise by 70 units and narrow from 220 to 100. Each roof ends 72 units above its
    // storey's foot, so it overlaps the next storey by 2 units and leaves no gap.
    for (int level = 0; level < 4; ++level) {
        const float y = base - level * 70 * scale;
        const float w = (220 - level * 40) * scale;
        p.Fill(Shapes::RoundedRect(x, y - 25 * scale, w * 0.6f, 50 * scale, 0), color);
        p.Fill(Shapes::Polygon({{x - w * 0.6f, y - 45 * scale}, {x + w * 0.6f, y - 45 * scale},
                                {x + w * 0.35f, y - 72 * scale}, {x - w * 0.35f, y - 72 * scale}}),
               color);
    }
    // The spire starts at 280 units, just inside the top roof, which ends at 210 + 72 = 282.
    p.Fill(Shapes::Segment({x, base - 280 * scale}, {x, base - 330 * scale}, 6 * scale), color);
}

// Spreads six peaks evenly over the width, then shifts each by up to 60 pixels. Their sizes are in
// fixed pixels, so a wider canvas spaces them further apart instead of enlarging them.
void Mountains(Painter& p, float base, uint64_t seed, Color rock, Color snow) {
    Xoshiro256 rng(seed);
    const float w = float(p.Width());
    for (int i = 0; i < 6; ++i) {
        const float cx = w * (i + 0.5f) / 6 + Between(rng, -60, 60);
        const float half = Between(rng, 160, 260), height = Between(rng, 180, 320);
        const Vector2 peak{cx, base - height};
        p.Fill(Shapes::Polygon({{cx - half, base}, peak, {cx + half, base}}), rock);
        // The cap's outer corners lie exactly on the slopes: at 0.7 of the height the mountain has
        // 0.3 of its half width left. With half 200 and height 300 they sit 210 above base and 60
        // to either side. The two lower corners make the snow line ragged.
        p.Fill(Shapes::Polygon({{cx - half * 0.3f, base - height * 0.7f}, peak, {cx + half * 0.3f, base - height * 0.7f},
                                {cx + half * 0.1f, base - height * 0.62f}, {cx - half * 0.12f, base - height * 0.66f}}),
               snow);
    }
}

void Aurora(Painter& p, Color first, Color second) {
    // Painted and blurred at a quarter of the size: it is all blur.
    const int qw = std::max(1, p.Width() / 4), qh = std::max(1, p.Height() / 4);
    for (int band = 0; band < 2; ++band) {
        std::vector<Vector2> corners;
        const float y0 = qh * (0.18f + band * 0.12f);
        for (int i = 0; i <= 40; ++i) corners.push_back({qw * i / 40.0f, y0 + std::sin(i * 0.35f + band) * qh * 0.05f});
        // The lower edge is traced back from right to left, so the points run around the band as
        // one outline.
        for (int i = 40; i >= 0; --i)
            corners.push_back({qw * i / 40.0f, y0 + qh * 0.09f + std::sin(i * 0.3f + band * 2) * qh * 0.05f});
        Painter aurora(qw, qh);
        aurora.Fill(Shapes::Polygon(std::move(corners)), band ? second : first);
        aurora.Blur(qh * 0.03f);
        // Stretches the small image over the full canvas. Adding the light lets the two bands
        // brighten each other where they overlap.
        p.DrawImage(aurora, 0, 0, float(p.Width()), float(p.Height()), 1, Blend::Add);
    }
}

// Lines all four sides with bulbs whose centres lie inset pixels from the edge. The spacing must
// be positive, or the loops would not advance.
void Bulbs(Painter& p, float inset, float spacing) {
    const float w = float(p.Width()), h = float(p.Height());
    auto bulb = [&](float x, float y) {
        p.Glow(Shapes::Circle(x, y, 4), 16, Color::Hex(0xffd26b, 0.7f), 0.8f, true, Blend::Add);
        p.Fill(Shapes::Circle(x, y, 5), Paint::Radial({x - 1.5f, y - 1.5f}, 6, {{0, Color::white()}, {1, Color::Hex(0xffc233)}}));
    };
    // The extra pixel absorbs rounding so that the last bulb is not lost. With width 400, inset 20
    // and spacing 40, bulbs run from 20 to 380 and meet the right corner.
    for (float x = inset; x <= w - inset + 1; x += spacing) bulb(x, inset), bulb(x, h - inset);
    // Starts one step down and stops short of the bottom row, so the corner bulbs are not painted
    // twice.
    for (float y = inset + spacing; y < h - inset; y += spacing) bulb(inset, y), bulb(w - inset, y);
}

// The branches use the same random draws whether or not the tree is bare, so one seed gives the
// same branching with and without leaves.
void Tree(Painter& p, float x, float base, float scale, Color trunk, Color leaves, uint64_t seed, bool bare) {
    Xoshiro256 rng(seed);
    const float height = 300 * scale;
    p.Fill(Shapes::Polygon({{x - 22 * scale, base}, {x - 10 * scale, base - height * 0.6f}, {x + 10 * scale, base - height * 0.6f},
                            {x + 22 * scale, base}}),
           trunk);
    // Branches.
    for (int i = 0; i < 6; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const float y = base - height * Between(rng, 0.4f, 0.75f);
        const Vector2 tip{x + side * Between(rng, 50, 110) * scale, y - Between(rng, 40, 110) * scale};
        p.Fill(Shapes::Segment({x, y}, tip, (bare ? 6.0f : 9.0f) * scale), trunk);
        // Bare branches are thinner and end in a fork of two twigs; on a leafy tree the crown is
        // painted over the branches instead.
        if (bare) {
            p.Fill(Shapes::Segment(tip, {tip.x + side * 30 * scale, tip.y - 35 * scale}, 3 * scale), trunk);
            p.Fill(Shapes::Segment(tip, {tip.x - side * 10 * scale, tip.y - 40 * scale}, 3 * scale), trunk);
        }
    }
    if (bare) return;
    for (int i = 0; i < 11; ++i) {
        const float bx = x + Between(rng, -120, 120) * scale, by = base - height * Between(rng, 0.62f, 1.0f);
        const float r = Between(rng, 45, 80) * scale;
        // Each clump gets its own tone, and its gradient is centred up and to the left, so the
        // crown reads as separate rounded masses.
        const Color tone = Artwork::Shade(leaves, Between(rng, -0.25f, 0.15f));
        p.Fill(Shapes::Circle(bx, by, r), Paint::Radial({bx - r * 0.3f, by - r * 0.4f}, r * 1.3f,
                                                        {{0, Artwork::Shade(tone, 0.2f)}, {1, Artwork::Shade(tone, -0.2f)}}));
    }
}

void Reeds(Painter& p, float x0, float x1, float base, float height, uint64_t seed, Color stem, Color head) {
    Xoshiro256 rng(seed);
    // One reed per 14 pixels, but at least three: a strip of 700 pixels gets 50, and one of 20
    // pixels still gets three.
    const int count = std::max(3, int((x1 - x0) / 14));
    for (int i = 0; i < count; ++i) {
        const float x = Between(rng, x0, x1), h = height * Between(rng, 0.55f, 1.0f);
        const float lean = Between(rng, -0.18f, 0.18f) * h;
        const Vector2 top{x + lean, base - h};
        const Color tone = Artwork::Shade(stem, Between(rng, -0.3f, 0.2f));
        p.Fill(Shapes::Segment({x, base + 4}, top, Between(rng, 2.5f, 4.5f)), tone);
        // Reeds take turns: the first of every three carries a head just below its tip, the second
        // a leaf, and the third stays a plain stem. The head's ends are shifted against the lean
        // so that it follows the stem.
        if (i % 3 == 0)
            p.Fill(Shapes::Segment({top.x - lean * 0.04f, top.y + h * 0.04f}, {top.x - lean * 0.14f, top.y + h * 0.16f}, 9), head);
        else if (i % 3 == 1)  // a long leaf bending away
            p.Fill(Shapes::Polygon({{x, base}, {x + lean * 1.6f + 20, base - h * 0.7f}, {x + 6, base}}), tone);
    }
}

// Places houses from left to right until the next one would start at or beyond x1, so the last may
// reach past it. Each house uses as many draws as it has windows, so changing the window grid also
// changes the houses after it.
void Houses(Painter& p, float x0, float x1, float base, uint64_t seed, Color wall, Color roof, Color window, bool snow) {
    Xoshiro256 rng(seed);
    for (float x = x0; x < x1;) {
        const float w = Between(rng, 90, 150), h = Between(rng, 150, 260);
        const float cx = x + w * 0.5f, top = base - h;
        const Color tone = Artwork::Shade(wall, Between(rng, -0.2f, 0.15f));
        p.Fill(Shapes::RoundedRect(cx, base - h * 0.5f, w, h, 0), tone);
        const Shape gable = Shapes::Polygon({{x - 8, top}, {x + w + 8, top}, {cx, top - w * 0.55f}});
        p.Fill(gable, roof);
        if (snow) {
            p.Fill(Shapes::Intersect(Shapes::Grow(gable, 1), Shapes::Translate(Shapes::Grow(gable, -1), 0, -10)),
                   Color::Hex(0xf4f8ff));
            p.Fill(Shapes::RoundedRect(cx, top + 2, w + 14, 8, 4), Color::Hex(0xf4f8ff));
        }
        // Windows in rows, most of them lit.
        for (float wy = top + 30; wy < base - 40; wy += 58)
            for (float wx = x + 22; wx < x + w - 20; wx += 40) {
                const bool lit = rng.Unit() < 0.7;
                const Shape pane = Shapes::RoundedRect(wx + 8, wy + 14, 22, 30, 3);
                if (lit) p.Glow(pane, 18, Artwork::WithAlpha(window, 0.35f), 1, false, Blend::Add);
                p.Fill(pane, lit ? window : Artwork::Shade(tone, -0.5f));
                p.Fill(Shapes::RoundedRect(wx + 8, wy + 14, 22, 2.5f, 0), Artwork::Shade(tone, -0.4f));
            }
        x += w + Between(rng, 4, 18);
    }
}

void Lamp(Painter& p, float x, float base, float height, Color light) {
    const Color iron = Color::Hex(0x15161c);
    p.Fill(Shapes::RoundedRect(x, base - height * 0.5f, 7, height, 2), iron);
    p.Fill(Shapes::RoundedRect(x, base - 6, 22, 12, 3), iron);
    // The lamp head is centred 16 pixels above the pole, so the bottom of the glass rests exactly
    // on its top.
    const float y = base - height - 16;
    Artwork::GlowSpot(p, x, y, 120, Artwork::WithAlpha(light, 0.45f));
    p.Fill(Shapes::Polygon({{x - 16, y - 18}, {x + 16, y - 18}, {x + 11, y + 16}, {x - 11, y + 16}}), Artwork::Shade(light, 0.4f));
    p.Stroke(Shapes::Polygon({{x - 16, y - 18}, {x + 16, y - 18}, {x + 11, y + 16}, {x - 11, y + 16}}), 3, Paint::Solid(iron));
    p.Fill(Shapes::Polygon({{x - 21, y - 18}, {x + 21, y - 18}, {x, y - 34}}), iron);
}

// Hangs downward from top, with the cord ending where the body begins. With top 0, drop 40 and
// radius 30 the body spans 40 to 100 and the tassel ends at 121.
void Lantern(Painter& p, float x, float top, float drop, float radius, Color color) {
    p.Fill(Shapes::Segment({x, top}, {x, top + drop}, 2), Color::Hex(0x2a1405, 0.9f));
    const float y = top + drop + radius;
    Artwork::GlowSpot(p, x, y, radius * 3, Artwork::WithAlpha(color, 0.45f));
    const Shape body = Shapes::Ellipse(x, y, radius * 1.15f, radius);
    p.Fill(body, Paint::Radial({x, y - radius * 0.2f}, radius * 1.2f,
                               {{0, Artwork::Shade(color, 0.6f)}, {0.6f, color}, {1, Artwork::Shade(color, -0.4f)}}));
    // Clipping the ribs to the body keeps the outer two from sticking out where the lantern curves
    // in.
    for (float k : {-0.5f, 0.0f, 0.5f})
        p.Fill(Shapes::Intersect(Shapes::Ellipse(x + k * radius * 0.6f, y, radius * 0.08f, radius), body),
               Artwork::Shade(color, -0.45f), 0.6f);
    const Color gold = Color::Hex(0xe8b536);
    p.Fill(Shapes::RoundedRect(x, y - radius, radius * 0.9f, radius * 0.22f, 2), gold);
    p.Fill(Shapes::RoundedRect(x, y + radius, radius * 0.9f, radius * 0.22f, 2), gold);
    p.Fill(Shapes::Segment({x, y + radius}, {x, y + radius * 1.7f}, 2.5f), gold);
}

void Bubbles(Painter& p, uint64_t seed, int count, Color color) {
    Xoshiro256 rng(seed);
    const float w = float(p.Width()), h = float(p.Height());
    for (int i = 0; i < count; ++i) {
        const float x = Between(rng, 0, w), y = Between(rng, h * 0.05f, h), r = Between(rng, 3, 14);
        p.Stroke(Shapes::Circle(x, y, r), 1.6f, Paint::Solid(color));
        p.Fill(Shapes::Circle(x - r * 0.35f, y - r * 0.35f, r * 0.22f), Color(1, 1, 1, 0.5f));
    }
}

void Cloud(Painter& p, float x, float y, float scale, Color color) {
    // The puffs are joined into one shape before painting, so the half-transparent shadow does not
    // darken where they overlap and the gradient runs unbroken.
    Shape puff = Shapes::Ellipse(x, y, 90 * scale, 30 * scale);
    for (auto [dx, dy, r] : {std::tuple{-45.0f, -15.0f, 38.0f}, {5.0f, -32.0f, 48.0f}, {50.0f, -12.0f, 34.0f}})
        puff = Shapes::Union(puff, Shapes::Circle(x + dx * scale, y + dy * scale, r * scale));
    p.Fill(Shapes::Translate(puff, 0, 8 * scale), Artwork::Shade(color, -0.25f), 0.5f);
    // The gradient spans the cloud exactly: the highest puff reaches 32 + 48 = 80 units above y,
    // and the flat base 30 below.
    p.Fill(puff, Paint::Vertical(y - 80 * scale, y + 30 * scale, Color::white(), color));
}

void Flower(Painter& p, float x, float base, float height, float radius, Color petals, Color heart, Color stem) {
    const Vector2 top{x, base - height};
    // The lower limit keeps the stems of small flowers visible: radius 10 would give 1.4 pixels,
    // so 2.5 is used.
    p.Fill(Shapes::Segment({x, base + 4}, top, std::max(2.5f, radius * 0.14f)), stem);
    p.Fill(Shapes::Ellipse(x + radius * 0.7f, base - height * 0.45f, radius * 0.55f, radius * 0.2f), stem);
    // Six petals stand 60 degrees apart and overlap their neighbours. They leave a small gap in
    // the middle, which the heart must be painted last to cover.
    for (int i = 0; i < 6; ++i) {
        const float a = i * Mathf::PI / 3;
        const float px = top.x + std::cos(a) * radius * 0.6f, py = top.y + std::sin(a) * radius * 0.6f;
        p.Fill(Shapes::Circle(px, py, radius * 0.48f),
               Paint::Radial({px, py}, radius * 0.55f, {{0, Artwork::Shade(petals, 0.35f)}, {1, petals}}));
    }
    p.Fill(Shapes::Circle(top.x, top.y, radius * 0.34f), heart);
}

void Drape(Painter& p, float x0, float x1, float tieY, Color cloth, bool leftSide) {
    const float h = float(p.Height());
    // Measuring from the outer to the inner edge lets the same fractions serve both sides. Between
    // 0 and 200, a left drape is tied at 70 and its hem ends at 110; a right one is tied at 130
    // and ends at 90.
    const float outer = leftSide ? x0 : x1, inner = leftSide ? x1 : x0;
    const float tied = outer + (inner - outer) * 0.35f;
    const Shape drape = Shapes::Polygon({{outer, -4}, {inner, -4}, {tied, tieY}, {outer + (inner - outer) * 0.55f, h + 4}, {outer, h + 4}});
    const float lo = std::min(x0, x1), hi = std::max(x0, x1);
    // Folds: bands of light and shade across the cloth.
    std::vector<GradientStop> folds;
    for (int i = 0; i <= 8; ++i)
        folds.push_back({i / 8.0f, i % 2 ? Artwork::Shade(cloth, -0.35f) : Artwork::Shade(cloth, 0.15f)});
    p.Fill(drape, Paint::Linear({lo, 0}, {hi, 0}, std::move(folds)));
    p.Fill(Shapes::Segment({tied - 18, tieY}, {tied + 18, tieY}, 12), Color::Hex(0xe8b536));
}

void Motif(Painter& p, char32_t glyph, float x, float y, float size, float opacity) {
    // A flat shadow under the glyph makes it seem to stand on the ground. It is painted first so
    // the glyph covers it, and it fades along with the glyph's opacity.
    p.Fill(Shapes::Ellipse(x, y + size * 0.46f, size * 0.36f, size * 0.07f), Color(0, 0, 0, 0.35f * opacity));
    p.DrawEmoji(glyph, x, y, size, opacity);
}
}  // namespace SceneryKit
