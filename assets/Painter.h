#pragma once
// Our small picture toolkit. A Painter is a canvas of premultiplied float RGBA that shapes, gradients,
// glows, text and emoji glyphs are painted onto; ToSprite turns it into the straight-alpha picture the
// engine draws. Shapes are signed distances in pixels (negative inside), so every edge is anti-aliased
// over one pixel without supersampling, and outlines, insets and glows all come from the same function.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/Glyphs.h"
#include "engine/Math.h"
#include "engine/Resources.h"

// One colour of a gradient, at a position 0..1 along it.
struct GradientStop {
    float at = 0;
    Color color;
};

// How a shape is coloured: one colour, or a linear or radial gradient given in picture pixels.
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    std::vector<GradientStop> stops{{0, Color::white()}};
    Vector2 from;    // linear: start point; radial: centre
    Vector2 to;      // linear: end point; radial: the two radii (x, y)

    static Paint Solid(Color c);
    static Paint Linear(Vector2 from, Vector2 to, std::vector<GradientStop> stops);
    // Top-to-bottom gradient between two heights.
    static Paint Vertical(float top, float bottom, Color a, Color b);
    static Paint Vertical(float top, float bottom, std::vector<GradientStop> stops);
    static Paint Radial(Vector2 centre, float radius, std::vector<GradientStop> stops);
    static Paint Radial(Vector2 centre, Vector2 radii, std::vector<GradientStop> stops);

    Color At(float x, float y) const;
};

// A shape: a signed distance in pixels and the box outside which it is surely empty.
struct Shape {
    std::function<float(float x, float y)> distance;
    float left = 0, top = 0, right = 0, bottom = 0;

    float operator()(float x, float y) const { return distance(x, y); }
    // Coverage 0..1 of the pixel whose centre is (x, y).
    float Coverage(float x, float y) const { return Mathf::Clamp01(0.5f - distance(x, y)); }
};

namespace Shapes {
Shape RoundedRect(float centreX, float centreY, float width, float height, float radius);
Shape Circle(float centreX, float centreY, float radius);
Shape Ellipse(float centreX, float centreY, float radiusX, float radiusY);
// Any simple polygon, corners in order (either winding).
Shape Polygon(std::vector<Vector2> corners);
// A star of `points` tips; rotation 0 puts a tip straight up.
Shape Star(float centreX, float centreY, float outerRadius, float innerRadius, int points, float rotationDeg = 0);
// A regular polygon; rotation 0 puts a corner straight up.
Shape Regular(float centreX, float centreY, float radius, int corners, float rotationDeg = 0);
// A thick line with round ends.
Shape Segment(Vector2 a, Vector2 b, float thickness);
// Boolean and offset combinations.
Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Grow(Shape s, float amount);           // negative shrinks
Shape Outline(Shape s, float width);          // a band of `width` centred on the edge
Shape Translate(Shape s, float dx, float dy);
}  // namespace Shapes

enum class Blend { Over, Add };

// Style of a line of text painted with DrawText.
struct TextStyle {
    Font font = Font::SansBold;
    float size = 32;                         // pixel size asked of the font (shrunk to fit the box)
    Color top = Color::white();              // fill: vertical gradient over the letters' height
    Color bottom = Color::white();
    Color outline = Color::clear();
    float outlineWidth = 0;                  // pixels around the letters
    Color shadow = Color::clear();
    Vector2 shadowOffset{0, 2};
    float shadowBlur = 2;
    Color glow = Color::clear();
    float glowRadius = 0;
    float lineSpacing = 0.95f;               // multiple of the size between lines ("\n" breaks lines)
};

class Painter {
public:
    Painter(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    void Clear(Color c = Color::clear());
    // Paint a shape.
    void Fill(const Shape& shape, const Paint& paint, float opacity = 1, Blend blend = Blend::Over);
    void Fill(const Shape& shape, Color color, float opacity = 1, Blend blend = Blend::Over);
    void Stroke(const Shape& shape, float width, const Paint& paint, float opacity = 1);
    // A soft light around the shape that fades to nothing `radius` pixels out; `inside` lights the shape too.
    void Glow(const Shape& shape, float radius, Color color, float strength = 1, bool inside = true,
              Blend blend = Blend::Over);
    // A blurred copy of the shape, offset, under what is painted next.
    void Shadow(const Shape& shape, Vector2 offset, float blur, Color color);
    // The glassy highlight over the upper part of a shape.
    void Gloss(const Shape& shape, float strength = 0.45f);
    // Paint through an alpha mask whose top-left corner lands at (x, y).
    void FillMask(const AlphaMask& mask, float x, float y, const Paint& paint, float opacity = 1,
                  Blend blend = Blend::Over);
    // Draw another canvas into the rectangle (x, y, w, h), resampled with area averaging when shrinking.
    void DrawImage(const Painter& image, float x, float y, float w, float h, float opacity = 1,
                   Blend blend = Blend::Over);
    // Draw a canvas fitted (aspect kept) into a square of `size` centred on (cx, cy).
    void DrawImageFitted(const Painter& image, float cx, float cy, float size, float opacity = 1);
    // Colour emoji glyph fitted into a square of `size` centred on (cx, cy); false when the font lacks it.
    bool DrawEmoji(char32_t codepoint, float cx, float cy, float size, float opacity = 1);
    // Text centred on (cx, cy), shrunk to fit within maxWidth x maxHeight.
    void DrawText(std::string_view text, float cx, float cy, float maxWidth, float maxHeight, const TextStyle& style);
    // Gaussian-like blur (three box passes) of the whole canvas.
    void Blur(float radius);
    // Multiply every colour (not alpha) by factor, e.g. 0.8 for a pressed button.
    void Darken(float factor);
    // Scale the alpha of the whole canvas.
    void Fade(float factor);
    // Keep the alpha, make every pixel one colour (for shadows and glows of glyphs).
    void Silhouette(Color color);

    // Premultiplied pixel, 4 floats.
    float* Pixel(int x, int y) { return &pixels_[(size_t(y) * width_ + x) * 4]; }
    const float* Pixel(int x, int y) const { return &pixels_[(size_t(y) * width_ + x) * 4]; }
    // Straight colour of a pixel.
    Color ColorAt(int x, int y) const;

    SpritePtr ToSprite(std::string name) const;
    static Painter FromSprite(const Sprite& sprite);

private:
    void Put(int x, int y, Color c, float alpha, Blend blend);
    Color Sample(float x, float y) const;  // bilinear, premultiplied, transparent outside

    int width_, height_;
    std::vector<float> pixels_;
};
