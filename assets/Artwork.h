#pragma once
// The common pieces of the game's look, painted with the Painter: metals, plates, panels, frames, buttons,
// coins, gems, the diamond, stars, sparkles, glows, banners and lettering. Each piece paints into a given
// region of a canvas, so the symbol, background and icon pictures are composed from the same pieces.
#include <string>
#include <string_view>

#include "assets/Painter.h"

// A metal as three tones, lit from above.
struct Metal {
    Color light, mid, dark;
    static Metal Gold() { return {Color::Hex(0xfff4b8), Color::Hex(0xe8b536), Color::Hex(0x7a4f0c)}; }
    static Metal Silver() { return {Color::Hex(0xffffff), Color::Hex(0xb8c2cc), Color::Hex(0x4b5560)}; }
    static Metal RoseGold() { return {Color::Hex(0xffe1d6), Color::Hex(0xd8897a), Color::Hex(0x6e2c25)}; }
    static Metal Ice() { return {Color::Hex(0xf4fdff), Color::Hex(0x9fd8f0), Color::Hex(0x2d5d8a)}; }
    static Metal Jade() { return {Color::Hex(0xe9ffe9), Color::Hex(0x5fc28d), Color::Hex(0x0e4a33)}; }
    static Metal Chrome() { return {Color::Hex(0xffffff), Color::Hex(0x9aa4ae), Color::Hex(0x2e3338)}; }
    static Metal Ruby() { return {Color::Hex(0xffc2c2), Color::Hex(0xd42a2a), Color::Hex(0x5a0505)}; }
};

enum class ButtonShape { Round, Pill, Square };

class Artwork {
public:
    // amount > 0 lightens toward white, < 0 darkens toward black (by that fraction).
    static Color Shade(Color c, float amount);
    static Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
    // Banded metallic paint between two heights.
    static Paint MetalPaint(float top, float bottom, const Metal& metal);

    // A rounded plate with a soft vertical gradient, rim and gloss.
    static void Plate(Painter& p, float cx, float cy, float w, float h, float radius, Color base, bool gloss = true);
    // A popup panel: drop shadow, metal frame, inner shade and corner gems.
    static void Panel(Painter& p, float cx, float cy, float w, float h, Color base, const Metal& metal);
    // A metal frame only (the inside stays transparent).
    static void Frame(Painter& p, float cx, float cy, float w, float h, float radius, float thickness, const Metal& metal);
    // A push button; `label` is text, or an emoji when `emoji` is set.
    static void Button(Painter& p, float cx, float cy, float w, float h, ButtonShape shape, Color base,
                       std::string_view label, bool pressed, char32_t emoji = 0);
    static void Coin(Painter& p, float cx, float cy, float radius);
    // A faceted gem seen from above, in any colour.
    static void Gem(Painter& p, float cx, float cy, float radius, Color color);
    // The diamond of the second wallet: a brilliant cut seen from the side.
    static void Diamond(Painter& p, float cx, float cy, float radius, Color color = Color::Hex(0x7fe3ff));
    static void Star(Painter& p, float cx, float cy, float radius, const Metal& metal);
    // A four-pointed twinkle, added as light.
    static void Sparkle(Painter& p, float cx, float cy, float radius, Color color = Color::white());
    // A round light that fades to nothing at `radius`.
    static void GlowSpot(Painter& p, float cx, float cy, float radius, Color color);
    // Light rays fanning from a centre, faded outward.
    static void Rays(Painter& p, float cx, float cy, float radius, int count, Color color, float rotationDeg = 0);
    // Big outlined lettering for banners and captions (gold unless colours are given).
    static void Lettering(Painter& p, std::string_view text, float cx, float cy, float maxW, float maxH,
                          Font font = Font::SerifBold, const Metal& metal = Metal::Gold(),
                          Color outline = Color::Hex(0x3a1d02), Color glow = Color::clear());
    // White text with a dark outline, as on buttons.
    static void Label(Painter& p, std::string_view text, float cx, float cy, float maxW, float maxH,
                      Font font = Font::SansBold, Color fill = Color::white(), Color outline = Color(0, 0, 0, 0.55f));
};
