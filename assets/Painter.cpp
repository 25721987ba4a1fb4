/*
 * Draws antialiased 2D art into a canvas of floats and converts it to and from sprites. A shape is
 * a signed distance in pixels, negative inside, with a bounding box; a paint answers a colour for
 * a canvas point. Fill, Glow and Shadow turn distance into opacity pixel by pixel and hand it to
 * Put, which blends it into the canvas. The canvas holds colour premultiplied by alpha, which
 * blurring and resampling rely on, and ToSprite and ColorAt divide the alpha out again. Drawing
 * takes effect at once, so a shadow or glow meant to lie under a shape has to be drawn before it.
 * The y axis points down.
 */
#include "assets/Painter.h"

#include <algorithm>
#include <cmath>

namespace {
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Length(Vector2 a) { return std::sqrt(Dot(a, a)); }
// Smoothstep: 0 and 1 stay put and the slope is flat at both ends. It is meant for t within 0..1,
// so callers clamp first.
float Smooth(float t) { return t * t * (3 - 2 * t); }
inline float Hypot(float x, float y) { return std::sqrt(x * x + y * y); }

// Ignores c.a: the alpha passed in is the whole opacity, so callers multiply the colour's own
// alpha into it beforehand.
Color Premultiplied(Color c, float alpha) { return {c.r * alpha, c.g * alpha, c.b * alpha, alpha}; }

// Stops must be in ascending order of position, because the first one at or past t ends the
// search. Outside the stops the nearest end colour holds. Two stops at the same place make a hard
// edge: with both at 0.5, t = 0.5 takes the first and anything above it goes on from the second.
Color StopsAt(const std::vector<GradientStop>& stops, float t) {
    if (stops.empty()) return Color::white();
    if (t <= stops.front().at) return stops.front().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            const float span = stops[i].at - stops[i - 1].at;
            // A vanishing span would blow up the division, so it counts as already crossed.
            const float k = span > 1e-6f ? (t - stops[i - 1].at) / span : 1.0f;
            return Color::Lerp(stops[i - 1].color, stops[i].color, k);
        }
    }
    return stops.back().color;
}
}  // namespace

// ---- Paint ---------------------------------------------------------------------------------------------

Paint Paint::Solid(Color c) {
    // The kind is left at its default; At reads a solid colour from the first stop.
    Paint p;
    p.stops = {{0, c}};
    return p;
}

Paint Paint::Linear(Vector2 from, Vector2 to, std::vector<GradientStop> stops) {
    Paint p;
    p.kind = Kind::Linear;
    p.from = from;
    p.to = to;
    p.stops = std::move(stops);
    return p;
}

Paint Paint::Vertical(float top, float bottom, Color a, Color b) { return Vertical(top, bottom, {{0, a}, {1, b}}); }

Paint Paint::Vertical(float top, float bottom, std::vector<GradientStop> stops) {
    return Linear({0, top}, {0, bottom}, std::move(stops));
}

// A radial paint reuses the two points of a linear one: `from` is the centre and `to` holds the
// two radii, not a position.
Paint Paint::Radial(Vector2 centre, float radius, std::vector<GradientStop> stops) {
    return Radial(centre, {radius, radius}, std::move(stops));
}

Paint Paint::Radial(Vector2 centre, Vector2 radii, std::vector<GradientStop> stops) {
    Paint p;
    p.kind = Kind::Radial;
    p.from = centre;
    p.to = radii;
    p.stops = std::move(stops);
    return p;
}

// Finds how far along the gradient a canvas point lies, as t in 0..1, and looks that up in the
// stops. A paint without stops is white.
Color Paint::At(float x, float y) const {
    switch (kind) {
        case Kind::Solid: return stops.empty() ? Color::white() : stops.front().color;
        case Kind::Linear: {
            const Vector2 d = to - from;
            const float len2 = Dot(d, d);
            // Projects the point onto the axis. From (0, 10) to (0, 30), a point at y = 15 gives 5
            // * 20 / 400 = 0.25. An axis of no length answers the start of the gradient.
            const float t = len2 > 1e-6f ? Dot(Vector2{x, y} - from, d) / len2 : 0.0f;
            return StopsAt(stops, Mathf::Clamp01(t));
        }
        case Kind::Radial: {
            // Each offset is measured in radii, so t reaches 1 on the rim of the ellipse; the
            // floor on the radii keeps a zero radius from dividing by zero.
            const float dx = (x - from.x) / std::max(to.x, 1e-3f);
            const float dy = (y - from.y) / std::max(to.y, 1e-3f);
            return StopsAt(stops, Mathf::Clamp01(std::sqrt(dx * dx + dy * dy)));
        }
    }
    return Color::white();
}

// ---- Shapes --------------------------------------------------------------------------------------------

namespace Shapes {
// Measures from an inner box smaller by the radius on each side, then takes the radius off again,
// which rounds the corners. For a 20 x 10 box with radius 2 centred on the origin, the point (12,
// 0) has qx = 12 - 8 = 4 and qy = -3, so the distance is 4 - 2 = 2.
Shape RoundedRect(float cx, float cy, float width, float height, float radius) {
    const float hw = std::max(width, 0.0f) * 0.5f, hh = std::max(height, 0.0f) * 0.5f;
    // A radius beyond half the shorter side is cut to it, so an oversized radius gives a capsule
    // and the inner box never turns inside out.
    const float r = std::min(std::max(radius, 0.0f), std::min(hw, hh));
    Shape s;
    s.distance = [=](float x, float y) {
        const float qx = std::fabs(x - cx) - (hw - r);
        const float qy = std::fabs(y - cy) - (hh - r);
        const float outside = Hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        const float inside = std::min(std::max(qx, qy), 0.0f);
        return outside + inside - r;
    };
    s.left = cx - hw, s.top = cy - hh, s.right = cx + hw, s.bottom = cy + hh;
    return s;
}

Shape Circle(float cx, float cy, float radius) {
    Shape s;
    s.distance = [=](float x, float y) { return Hypot(x - cx, y - cy) - radius; };
    s.left = cx - radius, s.top = cy - radius, s.right = cx + radius, s.bottom = cy + radius;
    return s;
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
    // Nearly equal radii take the exact and cheaper circle. Otherwise both radii are divisors
    // below and must not be zero.
    if (std::fabs(rx - ry) < 1e-3f) return Circle(cx, cy, rx);
    Shape s;
    // A close approximation of the true distance, good enough for a one-pixel edge.
    s.distance = [=](float x, float y) {
        const float px = x - cx, py = y - cy;
        const float k0 = Hypot(px / rx, py / ry);
        const float k1 = Hypot(px / (rx * rx), py / (ry * ry));
        // At the centre k0 and k1 both go to zero; answer the depth to the nearest rim instead of
        // dividing.
        if (k1 < 1e-6f) return -std::min(rx, ry);
        return k0 * (k0 - 1.0f) / k1;
    };
    s.left = cx - rx, s.top = cy - ry, s.right = cx + rx, s.bottom = cy + ry;
    return s;
}

// Corners may run in either direction and the outline closes itself from last to first. Where the
// outline crosses itself the even-odd rule applies, so an area enclosed twice counts as outside.
Shape Polygon(std::vector<Vector2> v) {
    Shape s;
    if (v.size() < 3) {
        // Fewer than three corners enclose nothing: the distance is huge everywhere, so Fill finds
        // no coverage.
        s.distance = [](float, float) { return 1e9f; };
        return s;
    }
    s.left = s.right = v[0].x;
    s.top = s.bottom = v[0].y;
    for (auto p : v) {
        s.left = std::min(s.left, p.x), s.right = std::max(s.right, p.x);
        s.top = std::min(s.top, p.y), s.bottom = std::max(s.bottom, p.y);
    }
    // The corners move into the function here, so the bounds above have to be taken first.
    s.distance = [v = std::move(v)](float x, float y) {
        const Vector2 p{x, y};
        float d = Dot(p - v[0], p - v[0]);
        float sign = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const Vector2 e = v[j] - v[i];
            const Vector2 w = p - v[i];
            // The nearest point of the edge, held between its two ends. The floor on the squared
            // length covers a corner that is repeated.
            const float t = Mathf::Clamp01(Dot(w, e) / std::max(Dot(e, e), 1e-9f));
            const Vector2 b = w - e * t;
            d = std::min(d, Dot(b, b));
            // Does a sideways ray from the point cross this edge? One end is tested with >= and
            // the other with <, so a corner shared by two edges is not counted twice. Each
            // crossing flips the sign, and an odd number leaves it negative: inside.
            const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        // Squared distances are compared throughout the loop, so one square root is enough.
        return sign * std::sqrt(d);
    };
    return s;
}

// Outer and inner corners take turns, half a point apart: 5 points make 10 corners at 36 degree
// steps. With no rotation the first point faces up, since -90 degrees is up when y grows
// downwards. Fewer than 2 points are raised to 2.
Shape Star(float cx, float cy, float outerRadius, float innerRadius, int points, float rotationDeg) {
    std::vector<Vector2> corners;
    const int n = std::max(points, 2);
    for (int i = 0; i < n * 2; ++i) {
        const float angle = (rotationDeg - 90.0f) * Mathf::Deg2Rad + Mathf::PI * i / n;
        const float r = (i % 2 == 0) ? outerRadius : innerRadius;
        corners.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    return Polygon(std::move(corners));
}

// Corners lie on the circle of the given radius, the first one straight up before rotation; fewer
// than 3 are raised to 3.
Shape Regular(float cx, float cy, float radius, int count, float rotationDeg) {
    std::vector<Vector2> corners;
    const int n = std::max(count, 3);
    for (int i = 0; i < n; ++i) {
        const float angle = (rotationDeg - 90.0f) * Mathf::Deg2Rad + 2 * Mathf::PI * i / n;
        corners.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    return Polygon(std::move(corners));
}

// A line with round caps: the distance to the nearest point of the segment less half the
// thickness. When a and b coincide it becomes a disc, the floor on the squared length preventing a
// division by zero.
Shape Segment(Vector2 a, Vector2 b, float thickness) {
    const float half = thickness * 0.5f;
    Shape s;
    s.distance = [=](float x, float y) {
        const Vector2 pa = Vector2{x, y} - a, ba = b - a;
        const float t = Mathf::Clamp01(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-9f));
        return Length(pa - ba * t) - half;
    };
    s.left = std::min(a.x, b.x) - half, s.right = std::max(a.x, b.x) + half;
    s.top = std::min(a.y, b.y) - half, s.bottom = std::max(a.y, b.y) + half;
    return s;
}

// The nearer of two shapes decides. Deep inside an overlap the result can understate the depth,
// which only costs per-pixel work in the tile walk.
Shape Union(Shape a, Shape b) {
    Shape s;
    s.left = std::min(a.left, b.left), s.top = std::min(a.top, b.top);
    s.right = std::max(a.right, b.right), s.bottom = std::max(a.bottom, b.bottom);
    s.distance = [a = std::move(a.distance), b = std::move(b.distance)](float x, float y) {
        return std::min(a(x, y), b(x, y));
    };
    return s;
}

// A point is inside only when both distances are negative, which is when the larger one is. Boxes
// lying well apart give an inverted box, over which the pixel loops do not run at all.
Shape Intersect(Shape a, Shape b) {
    Shape s;
    s.left = std::max(a.left, b.left), s.top = std::max(a.top, b.top);
    s.right = std::min(a.right, b.right), s.bottom = std::min(a.bottom, b.bottom);
    s.distance = [a = std::move(a.distance), b = std::move(b.distance)](float x, float y) {
        return std::max(a(x, y), b(x, y));
    };
    return s;
}

// Negating b swaps its inside and outside, so this is a intersected with everything but b. The
// copy is made before a.distance is moved away and keeps a's bounds, as cutting can only make the
// shape smaller.
Shape Subtract(Shape a, Shape b) {
    Shape s = a;
    s.distance = [a = std::move(a.distance), b = std::move(b.distance)](float x, float y) {
        return std::max(a(x, y), -b(x, y));
    };
    return s;
}

// A negative amount shrinks the shape. The bounds then stay as they were: larger than needed,
// which is harmless, whereas bounds too small would clip the drawing.
Shape Grow(Shape s, float amount) {
    Shape g;
    const float pad = std::max(amount, 0.0f);
    g.left = s.left - pad, g.top = s.top - pad, g.right = s.right + pad, g.bottom = s.bottom + pad;
    g.distance = [d = std::move(s.distance), amount](float x, float y) { return d(x, y) - amount; };
    return g;
}

// The absolute distance makes a ring centred on the edge: a width of 4 covers distances from -2 to
// 2, half inside the shape and half outside.
Shape Outline(Shape s, float width) {
    Shape o;
    const float half = width * 0.5f;
    o.left = s.left - half, o.top = s.top - half, o.right = s.right + half, o.bottom = s.bottom + half;
    o.distance = [d = std::move(s.distance), half](float x, float y) { return std::fabs(d(x, y)) - half; };
    return o;
}

// The shape moves by (dx, dy) because each query is moved back by the same amount.
Shape Translate(Shape s, float dx, float dy) {
    Shape t;
    t.left = s.left + dx, t.right = s.right + dx, t.top = s.top + dy, t.bottom = s.bottom + dy;
    t.distance = [d = std::move(s.distance), dx, dy](float x, float y) { return d(x - dx, y - dy); };
    return t;
}
}  // namespace Shapes

// ---- Painter -------------------------------------------------------------------------------------------

Painter::Painter(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(size_t(width_) * height_ * 4, 0.0f) {}

// Replaces what was there instead of blending, and stores the colour premultiplied like the rest
// of the canvas.
void Painter::Clear(Color c) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c.r * c.a;
        pixels_[i + 1] = c.g * c.a;
        pixels_[i + 2] = c.b * c.a;
        pixels_[i + 3] = c.a;
    }
}

// Blends one pixel. It does not clip, so callers keep x and y within the canvas, and c.a must
// already be part of `alpha`. Over example: white at 0.25 on opaque black keeps 0.75 of what was
// there, giving colour 0.25 and alpha 0.25 + 0.75 = 1.
void Painter::Put(int x, int y, Color c, float alpha, Blend blend) {
    if (alpha <= 0) return;
    float* p = Pixel(x, y);
    const Color s = Premultiplied(c, alpha);
    if (blend == Blend::Over) {
        const float keep = 1 - s.a;
        p[0] = s.r + p[0] * keep;
        p[1] = s.g + p[1] * keep;
        p[2] = s.b + p[2] * keep;
        p[3] = s.a + p[3] * keep;
    } else {
        // Additive light: nothing beneath is dimmed, and the sum stops at full brightness. Alpha
        // still accumulates as in Over, so it stays within 1.
        p[0] = std::min(p[0] + s.r, 1.0f);
        p[1] = std::min(p[1] + s.g, 1.0f);
        p[2] = std::min(p[2] + s.b, 1.0f);
        p[3] = s.a + p[3] * (1 - s.a);
    }
}

namespace {
// Half-open: x1 and y1 are the first column and row not drawn.
struct PixelRange {
    int x0, y0, x1, y1;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};
// Pixels a shape may touch, with one more on each side for the soft edge, cut to the canvas. This
// cut is what lets the fill loops call Put without testing coordinates.
PixelRange RangeOf(float left, float top, float right, float bottom, float pad, int width, int height) {
    return {std::max(0, int(std::floor(left - pad - 1))), std::max(0, int(std::floor(top - pad - 1))),
            std::min(width, int(std::ceil(right + pad + 1))), std::min(height, int(std::ceil(bottom + pad + 1)))};
}
}  // namespace

// Large shapes are walked in 8 x 8 tiles: one distance at the tile's centre tells whether the whole tile
// is outside (skipped) or deep inside (no per-pixel distance needed). The margin is generous because some
// distances (the ellipse) are close approximations rather than exact.
namespace {
constexpr int kTile = 8;
// A tile's corner is about 5.7 pixels from its centre (4 * sqrt 2), so 10 leaves some 4 pixels for
// the soft edge and for error in the distance.
constexpr float kTileMargin = 10.0f;

// Tiles start at the corner of the range and are cut at its far sides, but they are classified by
// the centre of the full tile. perPixel is told whether its tile was solid, so it can leave the
// distance out.
template <class PerPixel, class Classify>
void ForTiles(int x0, int y0, int x1, int y1, Classify classify, PerPixel perPixel) {
    for (int ty = y0; ty < y1; ty += kTile)
        for (int tx = x0; tx < x1; tx += kTile) {
            const int ex = std::min(tx + kTile, x1), ey = std::min(ty + kTile, y1);
            const int state = classify(tx + kTile * 0.5f, ty + kTile * 0.5f);  // -1 skip, 1 solid, 0 mixed
            if (state < 0) continue;
            for (int y = ty; y < ey; ++y)
                for (int x = tx; x < ex; ++x) perPixel(x, y, state > 0);
        }
}
}  // namespace

void Painter::Fill(const Shape& shape, const Paint& paint, float opacity, Blend blend) {
    const PixelRange r = RangeOf(shape.left, shape.top, shape.right, shape.bottom, 0, width_, height_);
    const bool solidPaint = paint.kind == Paint::Kind::Solid;
    // Sampled once for a solid paint; gradients are sampled at each pixel instead.
    const Color solid = paint.At(0, 0);
    ForTiles(
        r.x0, r.y0, r.x1, r.y1,
        [&](float cx, float cy) {
            const float d = shape.distance(cx, cy);
            return d > kTileMargin ? -1 : d < -kTileMargin ? 1 : 0;
        },
        [&](int x, int y, bool inside) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Coverage ramps over one pixel around the edge: distance -0.5 is full, 0 is half,
            // 0.25 gives 0.25, and 0.5 is none. Distances are taken at pixel centres.
            const float coverage = inside ? 1.0f : Mathf::Clamp01(0.5f - shape.distance(px, py));
            if (coverage <= 0) return;
            const Color c = solidPaint ? solid : paint.At(px, py);
            Put(x, y, c, c.a * coverage * opacity, blend);
        });
}

void Painter::Fill(const Shape& shape, Color color, float opacity, Blend blend) {
    Fill(shape, Paint::Solid(color), opacity, blend);
}

void Painter::Stroke(const Shape& shape, float width, const Paint& paint, float opacity) {
    Fill(Shapes::Outline(shape, width), paint, opacity);
}

// Light falling off from the edge outwards, reaching nothing at `radius`. With `inside` set the
// interior is lit at full strength; otherwise it is left alone and its deep tiles are skipped.
void Painter::Glow(const Shape& shape, float radius, Color color, float strength, bool inside, Blend blend) {
    if (radius <= 0) return;
    const PixelRange r = RangeOf(shape.left, shape.top, shape.right, shape.bottom, radius, width_, height_);
    ForTiles(
        r.x0, r.y0, r.x1, r.y1,
        [&](float cx, float cy) {
            const float d = shape.distance(cx, cy);
            return (d > radius + kTileMargin || (!inside && d < -kTileMargin)) ? -1 : 0;
        },
        [&](int x, int y, bool) {
            const float d = shape.distance(x + 0.5f, y + 0.5f);
            float a;
            if (d <= 0) {
                a = inside ? 1.0f : 0.0f;
            } else {
                const float t = Mathf::Clamp01(1 - d / radius);
                // Falls steeply near the shape and tails off softly: halfway out, t = 0.5 gives
                // 0.25 * 0.5 = 0.125.
                a = t * t * Smooth(t);
                // The complement of Fill's edge coverage: at distance 0.25 Fill covers 0.25 and
                // the glow keeps 0.75, so the two share the edge pixels without doubling up.
                if (!inside) a *= Mathf::Clamp01(d + 0.5f);
            }
            Put(x, y, color, color.a * a * strength, blend);
        });
}

// No blur pass is needed: the softness comes straight from the distance. Opacity is full from
// `blur` pixels inside the moved edge, half on it, and gone `blur` pixels outside. The inside is
// filled too. The floor of 0.5 avoids dividing by zero and keeps about the one-pixel edge of Fill.
void Painter::Shadow(const Shape& shape, Vector2 offset, float blur, Color color) {
    const float b = std::max(blur, 0.5f);
    const Shape moved = Shapes::Translate(shape, offset.x, offset.y);
    const PixelRange r = RangeOf(moved.left, moved.top, moved.right, moved.bottom, b, width_, height_);
    ForTiles(
        r.x0, r.y0, r.x1, r.y1,
        [&](float cx, float cy) { return moved.distance(cx, cy) > b + kTileMargin ? -1 : 0; },
        [&](int x, int y, bool) {
            const float d = moved.distance(x + 0.5f, y + 0.5f);
            const float a = Smooth(Mathf::Clamp01(0.5f - d / (2 * b)));
            Put(x, y, color, color.a * a, Blend::Over);
        });
}

void Painter::Gloss(const Shape& shape, float strength) {
    const float w = shape.right - shape.left, h = shape.bottom - shape.top;
    const float cx = (shape.left + shape.right) * 0.5f;
    // The ellipse is centred above the shape so that only its lower curve shows. For a height of
    // 100 it sits 42 above the top and reaches 90 down, ending 48 below the top, just before the
    // gradient below ends at 50.
    const Shape band = Shapes::Ellipse(cx, shape.top - h * 0.42f, w * 0.95f, h * 0.9f);
    // Shrinking the shape first leaves a rim of at least 1.5 pixels without shine around the
    // highlight.
    const Shape highlight = Shapes::Intersect(Shapes::Grow(shape, -std::max(1.5f, std::min(w, h) * 0.05f)), band);
    Fill(highlight, Paint::Vertical(shape.top, shape.top + h * 0.5f, Color(1, 1, 1, strength), Color(1, 1, 1, 0.02f)));
}

// The position is rounded to whole pixels, so the mask is never resampled and stays crisp; parts
// off the canvas are skipped. The paint is asked in canvas coordinates, not the mask's, which lets
// one gradient run across several masks.
void Painter::FillMask(const AlphaMask& mask, float x, float y, const Paint& paint, float opacity, Blend blend) {
    const int ox = int(std::lround(x)), oy = int(std::lround(y));
    for (int my = 0; my < mask.height; ++my) {
        const int py = oy + my;
        if (py < 0 || py >= height_) continue;
        for (int mx = 0; mx < mask.width; ++mx) {
            const int px = ox + mx;
            if (px < 0 || px >= width_) continue;
            const uint8_t a = mask.At(mx, my);
            if (a == 0) continue;
            const Color c = paint.At(px + 0.5f, py + 0.5f);
            Put(px, py, c, c.a * (a / 255.0f) * opacity, blend);
        }
    }
}

Color Painter::Sample(float x, float y) const {
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    float acc[4] = {0, 0, 0, 0};
    // All four neighbours exist, so they can be read by pointer steps without further tests.
    if (x0 >= 0 && y0 >= 0 && x0 + 1 < width_ && y0 + 1 < height_) {
        const float* a = Pixel(x0, y0);
        const float* b = a + 4;
        const float* c = a + size_t(width_) * 4;
        const float* d = c + 4;
        const float wa = (1 - tx) * (1 - ty), wb = tx * (1 - ty), wc = (1 - tx) * ty, wd = tx * ty;
        for (int k = 0; k < 4; ++k) acc[k] = a[k] * wa + b[k] * wb + c[k] * wc + d[k] * wd;
        return {acc[0], acc[1], acc[2], acc[3]};
    }
    // At the border, missing neighbours count as transparent and the weights are not rescaled, so
    // the image fades out at its edge: x = 0 gets half of column 0.
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const int sx = x0 + i, sy = y0 + j;
            if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
            const float w = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
            const float* p = Pixel(sx, sy);
            for (int k = 0; k < 4; ++k) acc[k] += p[k] * w;
        }
    return {acc[0], acc[1], acc[2], acc[3]};
}

void Painter::DrawImage(const Painter& image, float x, float y, float w, float h, float opacity, Blend blend) {
    if (w <= 0 || h <= 0 || image.width_ == 0 || image.height_ == 0) return;
    // Same size at a whole-pixel position: plain compositing.
    if (w == float(image.width_) && h == float(image.height_) && x == std::floor(x) && y == std::floor(y)) {
        // Source and canvas are both premultiplied, so only the opacity has to be applied. The
        // loops start at -ox and -oy when the image hangs off the top or left.
        const int ox = int(x), oy = int(y);
        for (int sy = std::max(0, -oy); sy < image.height_ && oy + sy < height_; ++sy)
            for (int sx = std::max(0, -ox); sx < image.width_ && ox + sx < width_; ++sx) {
                const float* src = image.Pixel(sx, sy);
                const float a = src[3] * opacity;
                if (a <= 1e-5f) continue;
                float* dst = Pixel(ox + sx, oy + sy);
                if (blend == Blend::Over) {
                    const float keep = 1 - a;
                    for (int k = 0; k < 3; ++k) dst[k] = src[k] * opacity + dst[k] * keep;
                    dst[3] = a + dst[3] * keep;
                } else {
                    for (int k = 0; k < 3; ++k) dst[k] = std::min(dst[k] + src[k] * opacity, 1.0f);
                    dst[3] = a + dst[3] * (1 - a);
                }
            }
        return;
    }
    // Source pixels per canvas pixel. When shrinking, one sample would miss detail, so several are
    // averaged: 100 pixels drawn at 30 gives 3.33, hence 4 taps along that axis. The limit of 8
    // caps the work at 64 samples a pixel.
    const float sx = image.width_ / w, sy = image.height_ / h;
    const int tapsX = std::clamp(int(std::ceil(sx)), 1, 8), tapsY = std::clamp(int(std::ceil(sy)), 1, 8);
    const PixelRange r = RangeOf(x, y, x + w, y + h, 0, width_, height_);
    for (int py = r.y0; py < r.y1; ++py)
        for (int px = r.x0; px < r.x1; ++px) {
            const float u = (px + 0.5f - x) * sx, v = (py + 0.5f - y) * sy;
            if (u < -sx || v < -sy || u > image.width_ + sx || v > image.height_ + sy) continue;
            float acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < tapsY; ++j)
                for (int i = 0; i < tapsX; ++i) {
                    // Taps are spread evenly over the pixel's footprint in the source; two taps
                    // sit a quarter of the footprint either side of its centre.
                    const Color c = image.Sample(u + ((i + 0.5f) / tapsX - 0.5f) * sx, v + ((j + 0.5f) / tapsY - 0.5f) * sy);
                    acc[0] += c.r, acc[1] += c.g, acc[2] += c.b, acc[3] += c.a;
                }
            const float n = float(tapsX * tapsY);
            const float a = acc[3] / n * opacity;
            // Also keeps the division by `a` below away from zero.
            if (a <= 1e-4f) continue;
            // Back to a straight colour for Put, which premultiplies again.
            Put(px, py, {acc[0] / n * opacity / a, acc[1] / n * opacity / a, acc[2] / n * opacity / a, 1}, a, blend);
        }
}

// The longer side becomes `size` and the proportions stay: 200 x 100 at size 50 is drawn 50 x 25,
// centred on (cx, cy).
void Painter::DrawImageFitted(const Painter& image, float cx, float cy, float size, float opacity) {
    if (image.width_ == 0 || image.height_ == 0) return;
    const float scale = size / float(std::max(image.width_, image.height_));
    const float w = image.width_ * scale, h = image.height_ * scale;
    DrawImage(image, cx - w * 0.5f, cy - h * 0.5f, w, h, opacity);
}

// Answers false, with nothing drawn, when there is no picture for the codepoint, so the caller can
// fall back on something else.
bool Painter::DrawEmoji(char32_t codepoint, float cx, float cy, float size, float opacity) {
    auto glyph = Glyphs::Emoji(codepoint);
    if (!glyph) return false;
    DrawImageFitted(*glyph, cx, cy, size, opacity);
    return true;
}

// Splits the text at line breaks, shrinks it until it fits the box, renders each line as masks,
// then centres the block by its visible ink and draws line by line.
void Painter::DrawText(std::string_view text, float cx, float cy, float maxWidth, float maxHeight,
                       const TextStyle& style) {
    std::vector<std::string_view> lines;
    // There is at least one line even for empty text, so lines.size() - 1 below cannot wrap
    // around. A trailing break adds an empty last line.
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const float pad = style.outlineWidth;
    // Shrink to fit: measure the widest line and the block's height at the asked size.
    float size = style.size;
    // Repeated because the size is rounded down and the outline does not shrink with the text, so
    // one scaling may not be exact. Example: 200 wide in a box of 150 gives a fit of 0.75, and
    // size 40 becomes 30. The size stops at 4, where text may still run past the box.
    for (int attempt = 0; attempt < 3; ++attempt) {
        float widest = 0;
        for (auto line : lines) widest = std::max(widest, Glyphs::Measure(style.font, size, line) + 2 * pad);
        const float block = size * (1 + style.lineSpacing * float(lines.size() - 1)) + 2 * pad;
        const float fit = std::min({1.0f, maxWidth / std::max(widest, 1.0f), maxHeight / std::max(block, 1.0f)});
        if (fit >= 0.999f) break;
        size = std::max(4.0f, std::floor(size * fit));
    }
    // Room around the glyphs for outline, glow and displaced shadow, so that a blurred layer is
    // not cut off at the edge of its mask.
    const int padding = int(std::ceil(pad + style.glowRadius + style.shadowBlur * 2 +
                                      std::max(std::fabs(style.shadowOffset.x), std::fabs(style.shadowOffset.y))));
    struct Line { AlphaMask fill, outer; };
    std::vector<Line> masks;
    for (auto line : lines) {
        Line l;
        l.fill = Glyphs::Text(style.font, size, line, padding);
        // Made with the same padding as the fill because both are drawn at the same x and y.
        l.outer = style.outlineWidth > 0 ? Glyphs::Text(style.font, size, line, padding, style.outlineWidth) : l.fill;
        masks.push_back(std::move(l));
    }
    if (masks.empty() || masks[0].fill.Empty()) return;
    // Lines stand lineSpacing x size apart; the block is centred on the ink of its first and last lines.
    const float step = size * style.lineSpacing;
    const AlphaMask::Box firstInk = masks.front().fill.Ink(), lastInk = masks.back().fill.Ink();
    // Ink edges relative to the baseline. With ink rows 10 to 40 and the baseline at 38, one line
    // spans -28 to 2, and its baseline goes 13 below cy to centre it.
    const float inkTop = float(firstInk.top - masks.front().fill.baseline);
    const float inkBottom = float(lastInk.bottom - masks.back().fill.baseline) + step * float(masks.size() - 1);
    const float firstBaseline = cy - (inkTop + inkBottom) * 0.5f;
    // One gradient over the whole block, so lines share it instead of each starting afresh.
    const Paint fill = Paint::Vertical(firstBaseline + inkTop, firstBaseline + inkBottom, style.top, style.bottom);

    for (size_t i = 0; i < masks.size(); ++i) {
        const Line& l = masks[i];
        const AlphaMask::Box ink = l.fill.Ink();
        // A line without ink draws nothing but still takes up its step, as y is worked out from
        // the index.
        if (ink.right == 0) continue;
        const float x = cx - (ink.left + ink.right) * 0.5f;
        const float y = firstBaseline + step * float(i) - float(l.fill.baseline);
        // Glow and shadow are drawn on a layer of their own so that the blur does not touch the
        // canvas. They use the outlined mask, so they spread from the outline and not from the
        // thinner fill.
        auto softLayer = [&](Color color, float blur, Vector2 offset) {
            if (color.a <= 0) return;
            Painter layer(l.outer.width, l.outer.height);
            layer.FillMask(l.outer, 0, 0, Paint::Solid(color));
            layer.Blur(blur);
            DrawImage(layer, x + offset.x, y + offset.y, float(layer.width_), float(layer.height_));
        };
        // Back to front: glow, shadow, outline, fill. The order holds within one line only; a
        // later line's glow or shadow can fall on the line before it.
        if (style.glowRadius > 0) softLayer(style.glow, style.glowRadius, {0, 0});
        softLayer(style.shadow, style.shadowBlur, style.shadowOffset);
        if (style.outlineWidth > 0 && style.outline.a > 0) FillMask(l.outer, x, y, Paint::Solid(style.outline));
        FillMask(l.fill, x, y, fill);
    }
}

// Three box blurs along rows and columns come close to a Gaussian. A radius of 10 gives half = 6,
// a window of 13 pixels. The least window is 3, so even a radius of 0 softens a little. Since
// colour is premultiplied, transparent pixels bring no colour into the mix.
void Painter::Blur(float radius) {
    const int half = std::max(1, int(std::lround(radius * 0.6f)));
    std::vector<float> line;
    // Blurs `count` lines of `length` pixels; `index` gives the offset of pixel i of line c, which
    // lets the same code serve rows and columns. Each line is copied first because results
    // overwrite the pixels the window still has to read.
    auto pass = [&](int count, int length, auto index) {
        line.resize(size_t(length) * 4);
        for (int c = 0; c < count; ++c) {
            for (int i = 0; i < length; ++i) {
                const float* p = &pixels_[index(c, i)];
                std::copy(p, p + 4, &line[size_t(i) * 4]);
            }
            float sum[4] = {0, 0, 0, 0};
            for (int i = -half; i <= half; ++i)
                if (i >= 0 && i < length)
                    for (int k = 0; k < 4; ++k) sum[k] += line[size_t(i) * 4 + k];
            // Always the full window, even where part of it hangs off the canvas: what lies
            // outside counts as transparent and the borders fade.
            const float norm = 1.0f / float(2 * half + 1);
            for (int i = 0; i < length; ++i) {
                float* p = &pixels_[index(c, i)];
                for (int k = 0; k < 4; ++k) p[k] = sum[k] * norm;
                // The window slides by adding the pixel that enters and dropping the one that
                // leaves, so the cost does not grow with the radius.
                const int add = i + half + 1, drop = i - half;
                if (add < length)
                    for (int k = 0; k < 4; ++k) sum[k] += line[size_t(add) * 4 + k];
                if (drop >= 0)
                    for (int k = 0; k < 4; ++k) sum[k] -= line[size_t(drop) * 4 + k];
            }
        }
    };
    for (int repeat = 0; repeat < 3; ++repeat) {
        pass(height_, width_, [&](int row, int i) { return (size_t(row) * width_ + i) * 4; });
        pass(width_, height_, [&](int col, int i) { return (size_t(i) * width_ + col) * 4; });
    }
}

// Alpha is left alone, so the picture gets darker without becoming more transparent.
void Painter::Darken(float factor) {
    for (size_t i = 0; i < pixels_.size(); i += 4)
        for (int k = 0; k < 3; ++k) pixels_[i + k] *= factor;
}

// Scales colour and alpha together; in premultiplied form that changes the opacity and leaves the
// visible colour the same.
void Painter::Fade(float factor) {
    for (float& v : pixels_) v *= factor;
}

// Keeps only the alpha of the picture, scaled by the colour's own, and paints it in one flat
// colour.
void Painter::Silhouette(Color color) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        const float a = pixels_[i + 3] * color.a;
        pixels_[i] = color.r * a;
        pixels_[i + 1] = color.g * a;
        pixels_[i + 2] = color.b * a;
        pixels_[i + 3] = a;
    }
}

// Answers straight alpha. A pixel with next to no alpha has no colour to recover and comes back
// clear.
Color Painter::ColorAt(int x, int y) const {
    const float* p = Pixel(x, y);
    if (p[3] <= 1e-6f) return Color::clear();
    return {std::min(p[0] / p[3], 1.0f), std::min(p[1] / p[3], 1.0f), std::min(p[2] / p[3], 1.0f), std::min(p[3], 1.0f)};
}

SpritePtr Painter::ToSprite(std::string name) const {
    auto sprite = std::make_shared<Sprite>(std::move(name), width_, height_);
    const float* in = pixels_.data();
    uint8_t* out = sprite->pixels.data();
    // Clamps before scaling, since sums and rounding can leave the range, and adds 0.5 to round to
    // nearest: 0.5 becomes 128.
    auto byte = [](float v) { return uint8_t(std::min(std::max(v, 0.0f), 1.0f) * 255.0f + 0.5f); };
    for (size_t i = 0, n = size_t(width_) * height_; i < n; ++i, in += 4, out += 4) {
        const float a = in[3];
        if (a <= 1e-6f) {
            out[0] = out[1] = out[2] = out[3] = 0;
            continue;
        }
        // Back to straight alpha.
        const float k = 1.0f / a;
        out[0] = byte(in[0] * k);
        out[1] = byte(in[1] * k);
        out[2] = byte(in[2] * k);
        out[3] = byte(a);
    }
    return sprite;
}

// The reverse of ToSprite: bytes become premultiplied floats. The colour hidden under fully
// transparent pixels is lost here, as it is multiplied by zero.
Painter Painter::FromSprite(const Sprite& sprite) {
    Painter p(sprite.width, sprite.height);
    for (int y = 0; y < sprite.height; ++y)
        for (int x = 0; x < sprite.width; ++x) {
            const uint8_t* in = sprite.At(x, y);
            const float a = in[3] / 255.0f;
            float* out = p.Pixel(x, y);
            out[0] = in[0] / 255.0f * a;
            out[1] = in[1] / 255.0f * a;
            out[2] = in[2] / 255.0f * a;
            out[3] = a;
        }
    return p;
}
