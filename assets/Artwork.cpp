/*
 * Paints the recurring decorative pieces of the pictures by stacking shadows, fills, strokes and
 * glows on a Painter. Nothing is kept between calls, and the order inside a method matters because
 * later layers cover earlier ones. Shade derives the lighter and darker tones from a base colour
 * or metal tone. Larger pieces call smaller ones: Panel ends with Frame and four Gems, Coin, Gem
 * and Diamond end with a Sparkle, and Button hands its text to Label. Sizes are mostly fractions
 * of the piece, often with a floor so thin lines survive at small scale; y grows downward.
 */
#include "assets/Artwork.h"

#include <algorithm>
#include <cmath>

// Moves each colour channel that fraction of the way to 1, or scales it toward 0, and leaves alpha
// alone. A channel of 0.4 becomes 0.7 at 0.5 and 0.3 at -0.25. Nothing is clamped, so keep amount
// within -1 to 1.
Color Artwork::Shade(Color c, float amount) {
    if (amount >= 0) return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
    const float k = 1 + amount;
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Paint Artwork::MetalPaint(float top, float bottom, const Metal& m) {
    return Paint::Vertical(top, bottom,
                           {{0.0f, m.light}, {0.28f, m.mid}, {0.52f, m.dark}, {0.62f, m.mid}, {0.85f, m.light}, {1.0f, m.mid}});
}

// Two nested shapes make the plate: the whole body in a dark tone, then a smaller one with the
// gradient, so the uncovered margin becomes the rim.
void Artwork::Plate(Painter& p, float cx, float cy, float w, float h, float radius, Color base, bool gloss) {
    const Shape body = Shapes::RoundedRect(cx, cy, w, h, radius);
    p.Shadow(body, {0, std::max(1.5f, h * 0.03f)}, std::max(2.0f, h * 0.05f), Color(0, 0, 0, 0.45f));
    p.Fill(body, Shade(base, -0.45f));
    const float rim = std::clamp(std::min(w, h) * 0.04f, 1.5f, 6.0f);
    const Shape inner = Shapes::Grow(body, -rim);
    p.Fill(inner, Paint::Vertical(cy - h * 0.5f, cy + h * 0.5f, Shade(base, 0.22f), Shade(base, -0.25f)));
    p.Stroke(Shapes::Grow(inner, -1.0f), 1.2f, Paint::Solid(WithAlpha(Shade(base, 0.6f), 0.55f)));
    if (gloss) p.Gloss(inner, 0.35f);
}

// The fills go into a ring, the outer shape minus itself shrunk by thickness, so a caller can
// paint the inside first, as Panel does.
void Artwork::Frame(Painter& p, float cx, float cy, float w, float h, float radius, float thickness, const Metal& metal) {
    const Shape outer = Shapes::RoundedRect(cx, cy, w, h, radius);
    const Shape band = Shapes::Subtract(outer, Shapes::Grow(outer, -thickness));
    p.Shadow(band, {0, thickness * 0.15f}, thickness * 0.3f, Color(0, 0, 0, 0.5f));
    // A bevelled profile across the band (outer edge to inner edge), painted as thin concentric slices
    // over a solid base so the slices never show seams.
    p.Fill(band, metal.mid);
    const std::vector<GradientStop> profile = {{0.0f, metal.dark}, {0.12f, metal.light}, {0.35f, metal.mid},
                                               {0.5f, Shade(metal.light, 0.3f)}, {0.68f, metal.mid},
                                               {0.88f, metal.dark}, {1.0f, Shade(metal.dark, -0.3f)}};
    // A gradient of length 1 used only as a lookup table: At(x, 0) gives the profile colour at
    // fraction x across the band.
    const Paint across = Paint::Linear({0, 0}, {1, 0}, profile);
    // About one slice per 1.5 units: a thickness of 9 gives 6, 2 is raised to 3, and 22 would give
    // 14 but is held to 10.
    const int slices = std::clamp(int(thickness / 1.5f), 3, 10);
    for (int i = 0; i < slices; ++i) {
        const float a = thickness * i / slices, b = thickness * (i + 1) / slices;
        const Shape slice = Shapes::Subtract(Shapes::Grow(outer, -a), Shapes::Grow(outer, -b));
        p.Fill(slice, across.At((i + 0.5f) / slices, 0));
    }
    // Light from above.
    p.Fill(band, Paint::Vertical(cy - h * 0.5f, cy + h * 0.5f,
                                 {{0, Color(1, 1, 1, 0.25f)}, {0.45f, Color(1, 1, 1, 0)}, {1, Color(0, 0, 0, 0.25f)}}));
}

// Works from back to front. Frame comes after the interior and the inner shade because its band
// fills the margin around them, and the gems come last because they sit on the band.
void Artwork::Panel(Painter& p, float cx, float cy, float w, float h, Color base, const Metal& metal) {
    const float radius = std::min(w, h) * 0.08f;
    const float frame = std::clamp(std::min(w, h) * 0.045f, 6.0f, 22.0f);
    const Shape outer = Shapes::RoundedRect(cx, cy, w, h, radius);
    p.Shadow(outer, {0, frame * 0.5f}, frame, Color(0, 0, 0, 0.55f));
    const Shape inner = Shapes::Grow(outer, -frame);
    p.Fill(inner, Paint::Radial({cx, cy - h * 0.15f}, {w * 0.7f, h * 0.8f},
                                {{0, Shade(base, 0.18f)}, {0.7f, base}, {1, Shade(base, -0.45f)}}));
    // Inner shade along the frame.
    p.Glow(Shapes::Subtract(Shapes::Grow(inner, 200), inner), frame * 1.2f, Color(0, 0, 0, 0.35f), 1, false);
    Frame(p, cx, cy, w, h, radius, frame, metal);
    const float gem = frame * 0.85f;
    // Pulls the gem centres in from the square corner onto the rounded band. A 400 by 300 panel
    // has radius 24 and frame 13.5, so the inset is 13.2 + 2.7 = 15.9.
    const float inset = radius * 0.55f + frame * 0.2f;
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            Gem(p, cx + sx * (w * 0.5f - inset), cy + sy * (h * 0.5f - inset), gem, Color::Hex(0xe0213a));
}

// The base stays in place and the face moves: pressing lowers the face by sink, dims its colours
// and leaves out the shadow. A non-zero emoji wins over the label; with neither, the face stays
// blank.
void Artwork::Button(Painter& p, float cx, float cy, float w, float h, ButtonShape shape, Color base,
                     std::string_view label, bool pressed, char32_t emoji) {
    const float sink = pressed ? std::max(2.0f, h * 0.04f) : 0.0f;
    // Never less than sink, as both have the floor 2 and 6% exceeds 4%, so a pressed face can meet
    // the base but not pass it. At h = 100 they are 6 and 4, at h = 20 both are 2.
    const float depth = std::max(2.0f, h * 0.06f);
    // Gives base and face the same outline at different heights. With the base one depth below the
    // raised face, the reduced size leaves a margin of one depth on all sides: for h = 100 the
    // face starts at cy - 44 and the base ends at cy + 44.
    auto body = [&](float y) {
        switch (shape) {
            case ButtonShape::Round: return Shapes::Ellipse(cx, y, w * 0.5f - depth, h * 0.5f - depth * 1.5f);
            case ButtonShape::Pill: return Shapes::RoundedRect(cx, y, w - depth * 2, h - depth * 3, h);
            // Falls to the return after the switch, which also covers a value that has no case.
            case ButtonShape::Square: break;
        }
        return Shapes::RoundedRect(cx, y, w - depth * 2, h - depth * 3, std::min(w, h) * 0.22f);
    };
    const float top = cy - depth * 0.5f;
    const Shape base3d = body(top + depth);
    const Shape face = body(top + sink);
    if (!pressed) p.Shadow(base3d, {0, depth * 0.6f}, depth * 1.2f, Color(0, 0, 0, 0.5f));
    p.Fill(base3d, Shade(base, -0.55f));
    p.Fill(Shapes::Grow(face, 1.5f), Shade(base, -0.35f));
    const Color lit = pressed ? Shade(base, -0.12f) : Shade(base, 0.15f);
    const Color dark = pressed ? Shade(base, -0.4f) : Shade(base, -0.28f);
    p.Fill(face, Paint::Vertical(face.top, face.bottom, lit, dark));
    p.Stroke(Shapes::Grow(face, -1.5f), 1.5f, Paint::Solid(WithAlpha(Shade(base, 0.55f), pressed ? 0.3f : 0.6f)));
    p.Gloss(face, pressed ? 0.18f : 0.38f);
    // Measured from the face, so the text or emoji sinks with it.
    const float fw = face.right - face.left, fh = face.bottom - face.top;
    const float labelY = (face.top + face.bottom) * 0.5f;
    if (emoji) {
        p.DrawEmoji(emoji, cx, labelY, std::min(fw, fh) * 0.7f, pressed ? 0.85f : 1.0f);
    } else if (!label.empty()) {
        Label(p, label, cx, labelY, fw * 0.8f, fh * 0.62f, Font::SansBold,
              pressed ? Color::Hex(0xe6e6e6) : Color::white(), Color(0, 0, 0, 0.5f));
    }
}

// The rim gradient runs from light to dark and the face gradient from mid to light, which makes
// the face look sunk into the rim.
void Artwork::Coin(Painter& p, float cx, float cy, float r) {
    const Metal gold = Metal::Gold();
    const Shape rim = Shapes::Circle(cx, cy, r);
    p.Shadow(rim, {0, r * 0.06f}, r * 0.1f, Color(0, 0, 0, 0.45f));
    p.Fill(rim, Paint::Vertical(cy - r, cy + r, {{0, gold.light}, {0.45f, gold.mid}, {1, gold.dark}}));
    // Milled edge: short notches all round.
    for (int i = 0; i < 36; ++i) {
        // The notches stand 10 degrees apart between 0.86 r and 0.95 r. The dark ring painted
        // later ends at 0.83 r, so it leaves them visible.
        const float a = 2 * Mathf::PI * i / 36;
        const Vector2 in{cx + std::cos(a) * r * 0.86f, cy + std::sin(a) * r * 0.86f};
        const Vector2 out{cx + std::cos(a) * r * 0.95f, cy + std::sin(a) * r * 0.95f};
        p.Fill(Shapes::Segment(in, out, std::max(1.0f, r * 0.035f)), Color(0.45f, 0.28f, 0.03f, 0.45f));
    }
    const Shape face = Shapes::Circle(cx, cy, r * 0.8f);
    p.Fill(Shapes::Grow(face, r * 0.03f), gold.dark);
    p.Fill(face, Paint::Vertical(cy - r * 0.8f, cy + r * 0.8f, {{0, gold.mid}, {0.5f, Color::Hex(0xf7cf4f)}, {1, gold.light}}));
    const Shape emblem = Shapes::Star(cx, cy + r * 0.02f, r * 0.52f, r * 0.23f, 5);
    p.Fill(Shapes::Translate(emblem, 0, r * 0.04f), Color(0.45f, 0.27f, 0.0f, 0.7f));
    p.Fill(emblem, Paint::Vertical(cy - r * 0.5f, cy + r * 0.5f, gold.light, gold.mid));
    p.Stroke(emblem, std::max(1.0f, r * 0.03f), Paint::Solid(WithAlpha(gold.dark, 0.6f)));
    p.Fill(Shapes::Intersect(Shapes::Ellipse(cx - r * 0.25f, cy - r * 0.45f, r * 0.55f, r * 0.3f), rim),
           Color(1, 1, 1, 0.35f));
    Sparkle(p, cx + r * 0.55f, cy - r * 0.55f, r * 0.35f);
}

// Covers a dark octagon with eight facets and then a lighter table. The facets stop at 0.97 r, so
// the dark shape stays visible as a thin outline.
void Artwork::Gem(Painter& p, float cx, float cy, float r, Color color) {
    const int sides = 8;
    const Shape outline = Shapes::Regular(cx, cy, r, sides, 180.0f / sides);
    p.Shadow(outline, {0, r * 0.08f}, r * 0.12f, Color(0, 0, 0, 0.45f));
    p.Fill(outline, Shade(color, -0.55f));
    // Facets between the rim and the table, lit from the upper left.
    const float table = r * 0.55f;
    for (int i = 0; i < sides; ++i) {
        // The multiplication by 360.0f must come before the division: i / sides alone is integer
        // division and would give 0 for all facets. The first facet runs from -67.5 to -22.5
        // degrees.
        const float a0 = (180.0f / sides - 90.0f + 360.0f * i / sides) * Mathf::Deg2Rad;
        const float a1 = (180.0f / sides - 90.0f + 360.0f * (i + 1) / sides) * Mathf::Deg2Rad;
        const float mid = (a0 + a1) * 0.5f;
        const float light = -std::cos(mid + Mathf::PI * 0.25f);  // -1 dark .. 1 lit
        // Each half of the light range has its own strength: the brightest facet is lightened by
        // 0.55, the darkest is darkened by 0.45.
        const Color shade = Shade(color, light > 0 ? light * 0.55f : light * 0.45f);
        p.Fill(Shapes::Polygon({{cx + std::cos(a0) * r * 0.97f, cy + std::sin(a0) * r * 0.97f},
                                {cx + std::cos(a1) * r * 0.97f, cy + std::sin(a1) * r * 0.97f},
                                {cx + std::cos(a1) * table, cy + std::sin(a1) * table},
                                {cx + std::cos(a0) * table, cy + std::sin(a0) * table}}),
               shade);
    }
    const Shape top = Shapes::Regular(cx, cy, table, sides, 180.0f / sides);
    p.Fill(top, Paint::Linear({cx - table, cy - table}, {cx + table, cy + table}, {{0, Shade(color, 0.45f)}, {1, color}}));
    p.Stroke(top, std::max(0.8f, r * 0.03f), Paint::Solid(Color(1, 1, 1, 0.5f)));
    Sparkle(p, cx - table * 0.4f, cy - table * 0.45f, r * 0.35f);
}

// Crown and pavilion are separate sets of polygons that meet at y1, over an enlarged dark
// silhouette that remains as the outline. The star facets must follow the crown bands, since they
// lie on top of them.
void Artwork::Diamond(Painter& p, float cx, float cy, float r, Color color) {
    // Crown (upper trapezoid) from y0 to y1, pavilion (triangle) from y1 down to the point.
    const float y0 = cy - r * 0.55f, y1 = cy - r * 0.12f, y2 = cy + r * 0.85f;
    const float crownHalf = r * 0.55f, girdleHalf = r;
    const Shape whole = Shapes::Polygon({{cx - crownHalf, y0}, {cx + crownHalf, y0}, {cx + girdleHalf, y1}, {cx, y2}, {cx - girdleHalf, y1}});
    p.Shadow(whole, {0, r * 0.08f}, r * 0.12f, Color(0, 0, 0, 0.4f));
    p.Fill(Shapes::Grow(whole, std::max(1.0f, r * 0.04f)), Shade(color, -0.6f));
    // Crown facets: three bands from the table to the girdle, and the table's star facets.
    const float top[] = {-crownHalf, -crownHalf * 0.35f, crownHalf * 0.35f, crownHalf};
    // One entry fewer than top, because a band lies between two neighbouring edges. Adding a band
    // means extending both arrays and the loop bound.
    const float crownShades[] = {0.2f, 0.6f, -0.05f};
    for (int i = 0; i < 3; ++i) {
        // Spreads table positions to the girdle: k is 1 / 0.55, about 1.82, so a corner at 0.55 r
        // lands on r and neighbouring bands share their edges.
        const float k = girdleHalf / crownHalf;
        p.Fill(Shapes::Polygon({{cx + top[i], y0}, {cx + top[i + 1], y0}, {cx + top[i + 1] * k, y1}, {cx + top[i] * k, y1}}),
               Shade(color, crownShades[i]));
    }
    p.Fill(Shapes::Polygon({{cx + top[1], y0}, {cx + top[2], y0}, {cx, y1}}), Shade(color, 0.8f));
    p.Fill(Shapes::Polygon({{cx + top[0], y0}, {cx + top[1], y0}, {cx - girdleHalf * 0.6f, y1}}), Shade(color, 0.45f));
    p.Fill(Shapes::Polygon({{cx + top[2], y0}, {cx + top[3], y0}, {cx + girdleHalf * 0.6f, y1}}), Shade(color, 0.15f));
    // Pavilion facets: fans from the girdle to the point.
    const float px[] = {-girdleHalf, -girdleHalf * 0.45f, 0, girdleHalf * 0.45f, girdleHalf};
    const float pavilionShades[] = {-0.05f, 0.3f, -0.25f, -0.45f};
    for (int i = 0; i < 4; ++i)
        p.Fill(Shapes::Polygon({{cx + px[i], y1}, {cx + px[i + 1], y1}, {cx, y2}}), Shade(color, pavilionShades[i]));
    p.Stroke(Shapes::Segment({cx - girdleHalf, y1}, {cx + girdleHalf, y1}, 0.1f), std::max(0.8f, r * 0.03f),
             Paint::Solid(Color(1, 1, 1, 0.55f)));
    Sparkle(p, cx - r * 0.3f, y0 + r * 0.12f, r * 0.45f);
}

// With radius 0.92 r and a shift of 0.06 r the star stays within r of the centre, so the rectangle
// that darkens the right half covers that half fully. The copy grown by 0.06 r is painted first
// and remains as a dark border.
void Artwork::Star(Painter& p, float cx, float cy, float r, const Metal& metal) {
    const Shape star = Shapes::Grow(Shapes::Star(cx, cy + r * 0.06f, r * 0.92f, r * 0.4f, 5), -r * 0.04f);
    p.Shadow(star, {0, r * 0.06f}, r * 0.1f, Color(0, 0, 0, 0.45f));
    p.Fill(Shapes::Grow(star, r * 0.06f), metal.dark);
    p.Fill(star, Paint::Vertical(cy - r, cy + r, {{0, metal.light}, {0.5f, metal.mid}, {1, Shade(metal.mid, -0.3f)}}));
    // Raised centre ridges: darker right half of each arm.
    p.Fill(Shapes::Intersect(star, Shapes::Polygon({{cx, cy - r}, {cx + r, cy - r}, {cx + r, cy + r}, {cx, cy + r}})),
           Color(0, 0, 0, 0.12f));
    p.Gloss(star, 0.4f);
}

// The two thin diamonds are joined before filling, because separate additive fills would add their
// light twice where they cross. Adding light needs something darker beneath, so callers paint the
// sparkle last.
void Artwork::Sparkle(Painter& p, float cx, float cy, float r, Color color) {
    const float thin = r * 0.16f;
    const Shape cross = Shapes::Union(Shapes::Polygon({{cx, cy - r}, {cx + thin, cy}, {cx, cy + r}, {cx - thin, cy}}),
                                      Shapes::Polygon({{cx - r, cy}, {cx, cy - thin}, {cx + r, cy}, {cx, cy + thin}}));
    p.Glow(Shapes::Circle(cx, cy, r * 0.12f), r * 0.55f, WithAlpha(color, 0.8f), 1, true, Blend::Add);
    p.Fill(cross, color, 0.95f, Blend::Add);
}

// The outer stops change only alpha, so the edge fades without shifting hue. Alpha falls fastest
// near the centre: 0.8 is down to 0.44 at 35% of the radius.
void Artwork::GlowSpot(Painter& p, float cx, float cy, float radius, Color color) {
    p.Fill(Shapes::Circle(cx, cy, radius),
           Paint::Radial({cx, cy}, radius, {{0, color}, {0.35f, WithAlpha(color, color.a * 0.55f)}, {1, WithAlpha(color, 0)}}));
}

// Fills 45% of each of count equal sectors: 12 rays stand 30 degrees apart and are 13.5 degrees
// wide. With a count of 0 or less the loop does not run, so nothing is divided by count.
void Artwork::Rays(Painter& p, float cx, float cy, float radius, int count, Color color, float rotationDeg) {
    const Paint fade = Paint::Radial({cx, cy}, radius, {{0, color}, {1, WithAlpha(color, 0)}});
    for (int i = 0; i < count; ++i) {
        const float a = (rotationDeg + 360.0f * i / count) * Mathf::Deg2Rad;
        const float half = Mathf::PI / count * 0.45f;
        p.Fill(Shapes::Polygon({{cx, cy},
                                {cx + std::cos(a - half) * radius, cy + std::sin(a - half) * radius},
                                {cx + std::cos(a + half) * radius, cy + std::sin(a + half) * radius}}),
               fade);
    }
}

// The effects scale with maxH: at 100 the outline is 9 wide, the shadow drops 6 with a blur of 5,
// and a glow reaches 25.
void Artwork::Lettering(Painter& p, std::string_view text, float cx, float cy, float maxW, float maxH, Font font,
                        const Metal& metal, Color outline, Color glow) {
    TextStyle style;
    style.font = font;
    style.size = maxH;
    style.top = metal.light;
    style.bottom = metal.mid;
    style.outline = outline;
    style.outlineWidth = std::max(1.5f, maxH * 0.09f);
    style.shadow = Color(0, 0, 0, 0.55f);
    style.shadowOffset = {0, std::max(1.0f, maxH * 0.06f)};
    style.shadowBlur = std::max(1.0f, maxH * 0.05f);
    style.glow = glow;
    style.glowRadius = glow.a > 0 ? maxH * 0.25f : 0;
    p.DrawText(text, cx, cy, maxW, maxH, style);
}

// Takes the same route as Lettering with a thinner outline and a nearly flat fill. The glow fields
// keep their TextStyle defaults.
void Artwork::Label(Painter& p, std::string_view text, float cx, float cy, float maxW, float maxH, Font font,
                    Color fill, Color outline) {
    TextStyle style;
    style.font = font;
    style.size = maxH;
    style.top = fill;
    style.bottom = Shade(fill, -0.12f);
    style.outline = outline;
    style.outlineWidth = std::max(1.0f, maxH * 0.07f);
    style.shadow = Color(0, 0, 0, 0.35f);
    style.shadowOffset = {0, std::max(1.0f, maxH * 0.05f)};
    style.shadowBlur = 1.5f;
    p.DrawText(text, cx, cy, maxW, maxH, style);
}
