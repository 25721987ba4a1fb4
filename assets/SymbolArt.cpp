/*
 * Paints one reel symbol onto a new square canvas and returns it. Paint finds the design by its
 * index and branches on its kind: a blank gets only a faint trace of its cell, while the other
 * kinds get a plate first and their figure over it. The painters hand nothing to each other except
 * the canvas, so the order of the calls decides what covers what. Measures are fractions of the
 * side s, which lets the same code serve different sizes.
 */
#include "assets/SymbolArt.h"

#include <algorithm>

namespace {
// Derives a three-tone metal from a single colour, so a rank's lettering can shine like metal and
// still keep its own hue.
Metal MetalOf(Color c) { return {Artwork::Shade(c, 0.6f), c, Artwork::Shade(c, -0.55f)}; }

// Draw a glyph with a soft drop shadow, so it stands off its plate.
void GlyphWithShadow(Painter& p, char32_t glyph, float cx, float cy, float size, float shadow) {
    // The layer is 1.3 times the glyph so the blurred shadow has room to spread before the layer's
    // edge cuts it. A glyph of 112 gets a layer of 145 pixels.
    const int extent = int(size * 1.3f);
    Painter layer(extent, extent);
    // When the glyph can't be drawn, p is left untouched and the caller's plate stays empty.
    if (!layer.DrawEmoji(glyph, extent * 0.5f, extent * 0.5f, size)) return;
    // The copy is taken before the silhouette darkens it, so the layer itself keeps the glyph's
    // colours.
    Painter shade = layer;
    shade.Silhouette(Color(0, 0, 0, 0.55f));
    shade.Blur(shadow);
    const float x = cx - extent * 0.5f, y = cy - extent * 0.5f;
    // The shadow goes down first, or it would darken the glyph. One value serves as both its blur
    // and its downward offset.
    p.DrawImage(shade, x, y + shadow, float(extent), float(extent));
    p.DrawImage(layer, x, y, float(extent), float(extent));
}
}  // namespace

Painter SymbolArt::Paint(const FamilyTheme& theme, int symbolIndex, int size) {
    Painter p(size, size);
    // A bad index yields a canvas of the requested size with nothing painted on it. The test comes
    // before the cast to size_t, which would turn a negative index into a huge one.
    if (symbolIndex < 0 || symbolIndex >= int(theme.symbols.size())) return p;
    const SymbolDesign& design = theme.symbols[size_t(symbolIndex)];
    const float s = float(size);
    switch (design.kind) {
        case SymbolKind::Blank: PaintBlank(p, theme, s); break;
        case SymbolKind::Emoji: PaintPlate(p, theme, design, s); PaintEmoji(p, theme, design, s); break;
        case SymbolKind::Rank: PaintPlate(p, theme, design, s); PaintRank(p, theme, design, s); break;
        case SymbolKind::Seven: PaintPlate(p, theme, design, s); PaintSeven(p, design, s); break;
        case SymbolKind::Bar: PaintPlate(p, theme, design, s); PaintBars(p, design, s); break;
    }
    return p;
}

void SymbolArt::PaintPlate(Painter& p, const FamilyTheme& theme, const SymbolDesign& design, float s) {
    const float c = s * 0.5f;
    // Leaves a margin of 3.5% on each side: at 160 pixels the plate is 148.8 wide with 5.6 around
    // it.
    const float box = s * 0.93f;
    const float radius = s * 0.17f;
    const Shape body = Shapes::RoundedRect(c, c, box, box, radius);
    // Low symbols sit on a quieter plate than the paying pictures.
    const float lift = design.kind == SymbolKind::Rank ? 0.4f : 1.0f;
    // A lift of 1 gives the full light plate colour; a rank's 0.4 stays nearer the dark one.
    const Color centre = Color::Lerp(theme.plateDark, theme.plateLight, lift);
    p.Fill(body, Paint::Radial({c, c - s * 0.12f}, {box * 0.78f, box * 0.78f},
                               {{0, Artwork::Shade(centre, 0.12f)}, {0.55f, centre}, {1, theme.plateDark}}));
    // Rays and glow come before the frame, so the metal border stays clean on top of them.
    if (design.special) {
        Artwork::Rays(p, c, c - s * 0.05f, box * 0.5f, 14, Artwork::WithAlpha(theme.accent, 0.28f), 6);
        Artwork::GlowSpot(p, c, c - s * 0.06f, box * 0.42f, Artwork::WithAlpha(theme.accent, 0.5f));
    }
    const float thickness = s * (design.special ? 0.062f : 0.045f);
    Artwork::Frame(p, c, c, box, box, radius, thickness, design.special ? theme.specialMetal : theme.metal);
    // The shape shrinks by the frame's thickness to keep the shine on the inner field and off the
    // metal.
    p.Gloss(Shapes::Grow(body, -thickness), 0.16f);
}

void SymbolArt::PaintEmoji(Painter& p, const FamilyTheme& theme, const SymbolDesign& design, float s) {
    const float c = s * 0.5f;
    const bool caption = !design.caption.empty();
    // A caption needs room below, so the glyph moves up and shrinks. At 160 pixels its centre goes
    // from 80 to 68 and its size from 112 to 96.
    const float glyphY = caption ? c - s * 0.075f : c;
    const float glyphSize = caption ? s * 0.6f : s * 0.7f;
    GlyphWithShadow(p, design.glyph, c, glyphY, glyphSize, s * 0.02f);
    if (!caption) return;
    const float ribbonW = s * 0.9f, ribbonH = s * 0.21f;
    // Measured up from the plate's lower edge. At 160 pixels that edge is at 154.4 and the
    // ribbon's centre at 135.2, so the ribbon spans 118.4 to 152, just under the glyph's box,
    // which ends at 116.
    const float ribbonY = s * 0.93f * 0.5f + c - s * 0.12f;
    Artwork::Plate(p, c, ribbonY, ribbonW, ribbonH, ribbonH * 0.45f, theme.ribbon, true);
    // The floor of 1.5 takes over below about 94 pixels, where the scaled border would get too
    // thin to see.
    Artwork::Frame(p, c, ribbonY, ribbonW, ribbonH, ribbonH * 0.45f, std::max(1.5f, s * 0.016f), theme.specialMetal);
    Artwork::Lettering(p, design.caption, c, ribbonY, ribbonW * 0.86f, ribbonH * 0.66f, theme.captionFont,
                       Metal::Gold(), Color::Hex(0x2a1200));
}

void SymbolArt::PaintRank(Painter& p, const FamilyTheme& theme, const SymbolDesign& design, float s) {
    const float c = s * 0.5f;
    Artwork::GlowSpot(p, c, c, s * 0.34f, Artwork::WithAlpha(design.color, 0.35f));
    Artwork::Lettering(p, design.text, c, c, s * 0.72f, s * 0.6f, theme.rankFont, MetalOf(design.color),
                       Artwork::Shade(design.color, -0.78f), Artwork::WithAlpha(Color::white(), 0.35f));
}

void SymbolArt::PaintSeven(Painter& p, const SymbolDesign& design, float s) {
    const float c = s * 0.5f;
    Artwork::GlowSpot(p, c, c, s * 0.36f, Color(1, 0.85f, 0.3f, 0.55f));
    // Three layers: a wide gold border, a thin dark line, the coloured figure.
    TextStyle gold;
    gold.font = Font::SerifBoldItalic;
    gold.size = s * 0.7f;
    gold.top = Metal::Gold().light;
    gold.bottom = Metal::Gold().mid;
    gold.outline = Metal::Gold().mid;
    // Both passes draw the same text at the same place and size, so the gold rim is what this
    // outline shows beyond the narrower dark one: 9.6 against 3.5 at 160 pixels.
    gold.outlineWidth = s * 0.06f;
    gold.shadow = Color(0, 0, 0, 0.5f);
    gold.shadowOffset = {0, s * 0.025f};
    gold.shadowBlur = s * 0.02f;
    p.DrawText(design.text, c, c, s, s, gold);
    // Copying the style keeps font and size identical, which the two passes need to line up.
    TextStyle figure = gold;
    figure.top = Artwork::Shade(design.color, 0.45f);
    figure.bottom = Artwork::Shade(design.color, -0.35f);
    figure.outline = Artwork::Shade(design.color, -0.8f);
    figure.outlineWidth = s * 0.022f;
    // Without this the second pass would cast the inherited shadow onto the gold border.
    figure.shadow = Color::clear();
    p.DrawText(design.text, c, c, s, s, figure);
}

void SymbolArt::PaintBars(Painter& p, const SymbolDesign& design, float s) {
    const float c = s * 0.5f;
    // A count of 0 still paints one bar, and more than 3 paints three.
    const int n = std::clamp(design.count, 1, 3);
    const float gap = s * 0.04f;
    // One or two bars get the full 0.26 of the side; three must share 0.66 less two gaps, about
    // 0.193 each.
    const float h = std::min(s * 0.26f, (s * 0.66f - gap * (n - 1)) / n);
    const float w = s * 0.74f;
    const float total = h * n + gap * (n - 1);
    // A tale's bar is painted in its colour with its motif at the left end; the classic bar is black.
    const bool tale = design.glyph != 0;
    const Color top = tale ? Artwork::Shade(design.color, 0.3f) : Color::Hex(0x3a3a3a);
    const Color bottom = tale ? Artwork::Shade(design.color, -0.6f) : Color::Hex(0x050505);
    for (int i = 0; i < n; ++i) {
        // Centres the stack on c. With three bars the centres fall at -0.233, 0 and +0.233 of the
        // side from it.
        const float y = c - total * 0.5f + h * 0.5f + i * (h + gap);
        const Shape bar = Shapes::RoundedRect(c, y, w, h, h * 0.28f);
        p.Shadow(bar, {0, s * 0.015f}, s * 0.015f, Color(0, 0, 0, 0.5f));
        p.Fill(bar, Paint::Vertical(y - h * 0.5f, y + h * 0.5f, top, bottom));
        // Moved inwards by half the stroke's width, so the gold line stays within the bar's edge.
        p.Stroke(Shapes::Grow(bar, -s * 0.008f), s * 0.016f, Artwork::MetalPaint(y - h * 0.5f, y + h * 0.5f, Metal::Gold()));
        if (!tale) {
            Artwork::Lettering(p, "BAR", c, y, w * 0.78f, h * 0.68f, Font::SansBold, Metal::Silver(), Color(0, 0, 0, 0.8f));
            continue;
        }
        const float motif = h * 0.78f;
        const float left = c - w * 0.5f;
        GlyphWithShadow(p, design.glyph, left + h * 0.62f, y, motif, s * 0.01f);
        // The motif is centred at 0.62 of the bar's height and 0.78 wide, so it ends near 1.01;
        // the text starts at 1.15 to clear it.
        const float textLeft = left + h * 1.15f;
        const float textWidth = c + w * 0.5f - textLeft - h * 0.25f;
        Artwork::Lettering(p, "BAR", textLeft + textWidth * 0.5f, y, textWidth, h * 0.68f, Font::SansBold,
                           Metal::Silver(), Color(0, 0, 0, 0.8f));
    }
}

void SymbolArt::PaintBlank(Painter& p, const FamilyTheme& theme, float s) {
    // The empty position still shows a trace of its cell, so a blank reads as a stop and not a hole.
    const float c = s * 0.5f;
    // Same box and corner radius as PaintPlate, so blanks line up with their neighbours on the
    // reel.
    const Shape body = Shapes::RoundedRect(c, c, s * 0.93f, s * 0.93f, s * 0.17f);
    p.Fill(body, Artwork::WithAlpha(theme.plateDark, 0.16f));
    p.Stroke(Shapes::Grow(body, -s * 0.02f), s * 0.012f, Paint::Solid(Artwork::WithAlpha(theme.metal.mid, 0.22f)));
    p.Fill(Shapes::Segment({c - s * 0.12f, c}, {c + s * 0.12f, c}, s * 0.025f), Artwork::WithAlpha(theme.metal.mid, 0.25f));
}
