/*
 * Walks the active and the persistent scene and turns their drawable components into SDL geometry
 * on whatever target the caller has selected. DrawFrame fixes the camera's shake and background,
 * DrawTree carries a matrix from parent to child, and the drawing methods send local points
 * through that matrix and then through ToCanvas, which flips y. Nothing is sorted, so the order of
 * the walk decides what covers what. Polylines, particles, rings and radial fills share vertices_
 * and indices_, so each must clear them and submit its geometry before another begins.
 */
#include "frontend/Renderer.h"

#include <algorithm>
#include <cmath>

#include "assets/Artwork.h"
#include "assets/Painter.h"
#include "engine/AnimatedPicture.h"
#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/Polyline.h"
#include "engine/RectMask.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"

namespace {
// Channels are clamped to 0..1 and rounded, so 0.5 becomes 128. The extra alpha fades a colour
// without touching its red, green and blue.
SDL_Color ToSdl(Color c, float alpha = 1) {
    auto channel = [](float v) { return Uint8(std::lround(Mathf::Clamp01(v) * 255)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
}

Affine2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
Affine2D RotationScale(float degrees, float scale) {
    const float r = degrees * Mathf::Deg2Rad;
    return {std::cos(r) * scale, std::sin(r) * scale, -std::sin(r) * scale, std::cos(r) * scale, 0, 0};
}
// How much the matrix scales lengths (for line widths and particle sizes).
float LengthScale(const Affine2D& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

// The caller owns the texture. The pixels are copied into it, so the sprite may go when this
// returns; each row takes four bytes a pixel. Null when SDL cannot create the texture.
SDL_Texture* TextureOf(SDL_Renderer* renderer, const Painter& painter) {
    SpritePtr sprite = painter.ToSprite("frontend");
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, sprite->width, sprite->height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, sprite->pixels.data(), sprite->width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}
}  // namespace

// The SDL renderer is borrowed: it must outlive this object, whose destructor still destroys
// textures made with it.
Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer), sprites_(renderer), texts_(renderer) {}

Renderer::~Renderer() {
    if (softDot_) SDL_DestroyTexture(softDot_);
    if (vignette_) SDL_DestroyTexture(vignette_);
}

SDL_FPoint Renderer::ToCanvas(Vector2 world) const {
    // Without shake, world (0, 0) is canvas (640, 360) and world (100, 50) is (740, 310). The
    // shake is added before the flip, so a positive y moves the picture up.
    return {kCanvasWidth * 0.5f + world.x + shake_.x, kCanvasHeight * 0.5f - (world.y + shake_.y)};
}

SDL_Texture* Renderer::SoftDot() {
    // Made on first use and kept. A failed try leaves null and is repeated on the next call;
    // meanwhile SDL draws the particles as plain squares.
    if (!softDot_) {
        Painter dot(32, 32);
        // White, so that each particle's vertex colour tints it unchanged.
        Artwork::GlowSpot(dot, 16, 16, 16, Color::white());
        softDot_ = TextureOf(renderer_, dot);
    }
    return softDot_;
}

SDL_Texture* Renderer::Vignette() {
    if (!vignette_) {
        // A small picture in the canvas's 16:9 shape is enough, since a smooth gradient stretches
        // well. The filled shape reaches one pixel past each side, so the outermost pixels are
        // fully covered.
        Painter v(256, 144);
        v.Fill(Shapes::RoundedRect(128, 72, 258, 146, 0),
               Paint::Radial({128, 72}, {150, 90}, {{0, Color(0, 0, 0, 0)}, {0.55f, Color(0, 0, 0, 0.1f)}, {1, Color(0, 0, 0, 1)}}));
        vignette_ = TextureOf(renderer_, v);
    }
    return vignette_;
}

void Renderer::DrawFrame() {
    stats_ = {};
    Camera* camera = Camera::main();
    // Without a main camera the scenes are still drawn, unshaken and on a dark default colour. The
    // offset is read once, so the whole frame moves together.
    shake_ = camera ? camera->ShakeOffset() : Vector2{};
    const Color background = camera ? camera->backgroundColor : Color(0.05f, 0.05f, 0.1f, 1);
    const SDL_Color clear = ToSdl(background);
    // Opaque whatever the camera's own alpha says, so nothing of the previous frame shows through.
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    const Affine2D identity;
    // The persistent scene comes second, so its objects lie on top of the active scene.
    for (Scene* scene : {SceneManager::ActiveScene(), SceneManager::PersistentScene()}) {
        if (!scene) continue;
        for (const auto& root : scene->roots())
            if (root) DrawTree(*root, identity);
    }
    // After both scenes, so the effects cover everything.
    if (camera) DrawCameraEffects(*camera);
    texts_.EndFrame();
    // At 60 frames a second this comes round about every five seconds.
    if (++frames_ % 300 == 0) sprites_.Sweep();
}

void Renderer::DrawTree(const GameObject& object, const Affine2D& parent) {
    // Leaving here drops the whole branch, children included, while a disabled component below
    // only drops itself.
    if (!object.activeSelf() || object.destroyPending_) return;
    // The local matrix acts first and the parent's after it, so moving or scaling an object
    // carries its children along.
    const Affine2D m = parent * object.LocalMatrix();
    for (const auto& component : object.components()) {
        if (!component->enabled() || component->destroyCalled_) continue;
        const Component* c = component.get();
        // AnimatedPicture is a kind of Image and is caught here too. The object's own components
        // are drawn before its children, so the children cover them.
        if (auto* image = dynamic_cast<const Image*>(c)) DrawImage(*image, m);
        else if (auto* text = dynamic_cast<const Text*>(c)) DrawText(*text, m);
        else if (auto* line = dynamic_cast<const Polyline*>(c)) DrawPolyline(*line, m);
        else if (auto* effect = dynamic_cast<const ParticleEffect*>(c)) DrawParticles(*effect, m);
    }
    // Looked up after the components are drawn: a mask cuts its children, not its own object's
    // picture.
    const RectMask* mask = object.GetComponent<RectMask>();
    const bool clipping = mask && mask->enabled();
    SDL_Rect previous{};
    const bool hadClip = SDL_RenderIsClipEnabled(renderer_);
    if (clipping) {
        if (hadClip) SDL_RenderGetClipRect(renderer_, &previous);
        SDL_Rect clip = ClipRectOf(object, m);
        // A mask inside a mask may only narrow the area. When the two do not meet, the clip
        // becomes empty, so the inner mask cannot show anything outside the outer one.
        if (hadClip && !SDL_IntersectRect(&clip, &previous, &clip)) clip = {0, 0, 0, 0};
        SDL_RenderSetClipRect(renderer_, &clip);
    }
    for (const auto& child : object.children())
        if (child) DrawTree(*child, m);
    // Put back for the siblings that follow. Null switches clipping off when there was none
    // before.
    if (clipping) SDL_RenderSetClipRect(renderer_, hadClip ? &previous : nullptr);
}

SDL_Rect Renderer::ClipRectOf(const GameObject& object, const Affine2D& m) const {
    // SDL clips to upright rectangles only, so a rotated mask is widened to the box around its
    // four corners.
    const Vector2 h = object.size * 0.5f;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector2 c : {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}}) {
        const SDL_FPoint p = ToCanvas(m.Apply(c));
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // Rounded outwards, so no partly covered pixel is lost: a mask from x 10.4 to 20.2 starts at
    // 10 and gets ceil(10.2) = 11 pixels.
    return {int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1 - std::floor(x0))), int(std::ceil(y1 - std::floor(y0)))};
}

void Renderer::Quad(SDL_Texture* texture, const Affine2D& m, Vector2 topLeft, Vector2 bottomRight, SDL_FPoint uv0,
                    SDL_FPoint uv1, SDL_Color color) {
    // Local y points up while texture v points down, so the top left corner has the larger y but
    // takes uv0. The quad is split into two triangles along the diagonal from corner 0 to corner
    // 2.
    const Vector2 corners[4] = {topLeft, {bottomRight.x, topLeft.y}, bottomRight, {topLeft.x, bottomRight.y}};
    const SDL_FPoint uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {ToCanvas(m.Apply(corners[i])), color, uvs[i]};
    static const int order[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, order, 6);
}

void Renderer::DrawImage(const Image& image, Affine2D m) {
    float alpha = 1;
    if (auto* animated = dynamic_cast<const AnimatedPicture*>(&image)) {
        // `m` is this method's own copy, so the motion moves the picture alone and not the
        // object's children.
        m = m * Translation(animated->MotionOffset()) * RotationScale(animated->MotionAngle(), animated->MotionScale());
        alpha = animated->MotionAlpha();
    }
    const SDL_Color color = ToSdl(image.color, alpha);
    if (color.a == 0) return;
    SDL_Texture* texture = sprites_.Get(image.sprite);
    float w = image.gameObject->size.x, h = image.gameObject->size.y;
    if (image.preserveAspect && image.sprite && image.sprite->width > 0 && image.sprite->height > 0) {
        // Fits the picture inside the object's box, centred: a square sprite in a 200 x 100 box
        // has aspect 1 against 2, so the width shrinks to 100. The floor under h avoids dividing
        // by zero.
        const float aspect = float(image.sprite->width) / float(image.sprite->height);
        if (w / std::max(h, 1e-3f) > aspect) w = h * aspect;
        else h = w / aspect;
    }
    const float hw = w * 0.5f, hh = h * 0.5f;
    ++stats_.images;
    if (image.type == Image::Type::Simple) {
        Quad(texture, m, {-hw, hh}, {hw, -hh}, {0, 0}, {1, 1}, color);
        return;
    }
    // For the straight fills, position and texture are cut by the same fraction, so the picture is
    // uncovered and not squeezed. At 200 wide and 0.25 filled from the left, the quad runs from
    // -100 to -50 with u from 0 to 0.25.
    const float f = Mathf::Clamp01(image.fillAmount);
    if (f <= 0) return;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            // Origin 1 fills from the right here and from the top in the vertical case; any other
            // value fills from the opposite side.
            if (image.fillOrigin == 1) Quad(texture, m, {hw - w * f, hh}, {hw, -hh}, {1 - f, 0}, {1, 1}, color);
            else Quad(texture, m, {-hw, hh}, {-hw + w * f, -hh}, {0, 0}, {f, 1}, color);
            return;
        case Image::FillMethod::Vertical:
            if (image.fillOrigin == 1) Quad(texture, m, {-hw, hh}, {hw, hh - h * f}, {0, 0}, {1, f}, color);
            else Quad(texture, m, {-hw, -hh + h * f}, {hw, -hh}, {0, 1 - f}, {1, 1}, color);
            return;
        case Image::FillMethod::Radial360: {
            // A fan from the centre, swept from the origin side (0 bottom, 1 right, 2 top, 3 left); clockwise
            // on screen is a falling angle with y pointing up.
            const float start = -90.0f + 90.0f * float(std::clamp(image.fillOrigin, 0, 3));
            const float sweep = 360.0f * f * (image.fillClockwise ? -1.0f : 1.0f);
            std::vector<float> angles;
            // Steps of at most 4 degrees: a full turn takes 90.
            const int steps = std::max(2, int(std::ceil(std::fabs(sweep) / 4.0f)));
            for (int i = 0; i <= steps; ++i) angles.push_back(start + sweep * float(i) / float(steps));
            // The rectangle's corners, so the fan follows its edges exactly.
            const float cornerAngle = std::atan2(hh, hw) / Mathf::Deg2Rad;
            // Start and sweep together can reach from -450 to 540 degrees, while the corners are
            // worked out within one turn. Shifting them by whole turns finds each corner the fan
            // passes.
            for (float corner : {cornerAngle, 180 - cornerAngle, 180 + cornerAngle, 360 - cornerAngle})
                for (float turn : {-720.0f, -360.0f, 0.0f, 360.0f}) {
                    // The product below is negative when the angle lies strictly between the two
                    // ends, whichever way the sweep goes.
                    const float a = corner + turn;
                    if ((a - start) * (a - (start + sweep)) < 0) angles.push_back(a);
                }
            // The corners were added at the end, so they are sorted into the direction of the
            // sweep; otherwise the triangles would fold back over each other.
            std::sort(angles.begin(), angles.end(), [&](float x, float y) { return sweep < 0 ? x > y : x < y; });
            vertices_.clear();
            indices_.clear();
            vertices_.push_back({ToCanvas(m.Apply({0, 0})), color, {0.5f, 0.5f}});
            for (float a : angles) {
                const float c = std::cos(a * Mathf::Deg2Rad), s = std::sin(a * Mathf::Deg2Rad);
                // The distance from the centre to the rectangle's edge along this angle, taken
                // from whichever side is met first. With hw 100 and hh 50 at 45 degrees it is
                // min(141.4, 70.7), giving the point (50, 50). The huge value stands for a side
                // the ray runs parallel to.
                const float t = std::min(std::fabs(c) > 1e-6f ? hw / std::fabs(c) : 1e9f,
                                         std::fabs(s) > 1e-6f ? hh / std::fabs(s) : 1e9f);
                const Vector2 p{c * t, s * t};
                // SDL refuses texture coordinates outside 0..1, and the rounding of a corner can give -0.0000001.
                const SDL_FPoint uv{Mathf::Clamp01(p.x / std::max(w, 1e-3f) + 0.5f), Mathf::Clamp01(0.5f - p.y / std::max(h, 1e-3f))};
                vertices_.push_back({ToCanvas(m.Apply(p)), color, uv});
            }
            // Each triangle joins the centre, vertex 0, to two neighbouring edge points.
            for (int i = 1; i + 1 < int(vertices_.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
            SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
            return;
        }
    }
}

void Renderer::DrawText(const Text& text, const Affine2D& m) {
    if (text.text.empty()) return;
    // A text shown larger than its size (a punch, a zoomed panel) is rendered larger too, so it stays sharp;
    // the steps of a quarter keep a growing text from making a new texture every frame.
    const float zoom = std::clamp(std::round(LengthScale(m) * 4.0f) / 4.0f, 1.0f, 4.0f);
    // A scale of 1.3 rounds to a zoom of 1.25, so a drawn size of 40 is rendered at 50, and `unit`
    // 0.8 brings the result back to local units. Zoom stays at 1 for texts shown smaller than
    // their size.
    const int size = std::max(1, int(std::lround(text.DrawnFontSize() * zoom)));
    const float unit = 1.0f / zoom;  // local units per rendered pixel
    const int align = text.alignment == Text::Alignment::Left ? -1 : text.alignment == Text::Alignment::Right ? 1 : 0;
    // The wrapping width grows with the zoom, so a zoomed text keeps its line breaks as nearly as
    // the font allows. 0 means no wrapping.
    const int wrap = text.wrap ? std::max(1, int(text.gameObject->size.x * zoom)) : 0;
    const TextTextures::Rendered fill = texts_.Get(text.text, size, text.bold, 0, align, wrap);
    if (!fill.texture) return;
    ++stats_.texts;
    const float w = text.gameObject->size.x;
    const float fw = float(fill.width) * unit, fh = float(fill.height) * unit;
    // The alignment places the rendered block within the object's box; a text wider than the box
    // runs over the side it is not aligned to, or over both when centred.
    const float left = align < 0 ? -w * 0.5f : align > 0 ? w * 0.5f - fw : -fw * 0.5f;
    const float top = text.verticalAlignment == Text::VerticalAlignment::Top      ? text.gameObject->size.y * 0.5f
                      : text.verticalAlignment == Text::VerticalAlignment::Bottom ? fh - text.gameObject->size.y * 0.5f
                                                                                  : fh * 0.5f;
    // Drawn first, so the fill covers its inside. The ring starts one outline width further left
    // and up, which keeps it lined up with the fill, and its colour is multiplied by the text's
    // alpha so both fade together.
    if (text.outline) {
        const int width = Text::OutlineWidth(size);
        const TextTextures::Rendered ring = texts_.Get(text.text, size, text.bold, width, align, wrap);
        const float o = float(width) * unit;
        if (ring.texture)
            Quad(ring.texture, m, {left - o, top + o}, {left - o + float(ring.width) * unit, top + o - float(ring.height) * unit},
                 {0, 0}, {1, 1}, ToSdl(text.outlineColor, text.color.a));
    }
    Quad(fill.texture, m, {left, top}, {left + fw, top - fh}, {0, 0}, {1, 1}, ToSdl(text.color));
}

void Renderer::DrawPolyline(const Polyline& line, const Affine2D& m) {
    if (line.points.size() < 2) return;
    const SDL_Color color = ToSdl(line.color);
    if (color.a == 0) return;
    ++stats_.lines;
    // The points are turned into canvas positions first, so the width has to be scaled separately.
    const float half = line.lineWidth * 0.5f * LengthScale(m);
    std::vector<SDL_FPoint> points;
    for (Vector2 p : line.points) points.push_back(ToCanvas(m.Apply(p)));
    // The repeated first point makes the closing segment an ordinary one.
    if (line.closed) points.push_back(points.front());
    vertices_.clear();
    indices_.clear();
    auto add = [&](float x, float y) {
        vertices_.push_back({{x, y}, color, {0, 0}});
        return int(vertices_.size()) - 1;
    };
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const SDL_FPoint a = points[i], b = points[i + 1];
        const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
        // Repeated points give a segment without direction, and the next line would divide by
        // zero.
        if (len < 1e-4f) continue;
        // A vector at right angles to the segment, half a line width long: from (0, 0) to (10, 0)
        // with half 2 it is (0, 2), so the quad's corners lie 2 above and below the line.
        const float nx = -dy / len * half, ny = dx / len * half;
        const int v0 = add(a.x + nx, a.y + ny), v1 = add(b.x + nx, b.y + ny), v2 = add(b.x - nx, b.y - ny),
                  v3 = add(a.x - nx, a.y - ny);
        indices_.insert(indices_.end(), {v0, v1, v2, v0, v2, v3});
    }
    // Round joins, so corners of the line do not show notches.
    for (size_t i = 1; i + 1 < points.size() + (line.closed ? 1 : 0); ++i) {
        // An open line gets joins at its inner points only, so its ends stay flat. A closed
        // triangle holds four points here and gets joins at 1, 2 and 3, the last being its
        // repeated start.
        const SDL_FPoint c = points[i % points.size()];
        const int centre = add(c.x, c.y);
        const int segments = 10;
        // A ten-sided disc as wide as the line fills the gap on the outside of a bend.
        for (int k = 0; k < segments; ++k) {
            const float a0 = 2 * Mathf::PI * k / segments, a1 = 2 * Mathf::PI * (k + 1) / segments;
            const int p0 = add(c.x + std::cos(a0) * half, c.y + std::sin(a0) * half);
            const int p1 = add(c.x + std::cos(a1) * half, c.y + std::sin(a1) * half);
            indices_.insert(indices_.end(), {centre, p0, p1});
        }
    }
    if (!indices_.empty())
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
}

void Renderer::DrawParticles(const ParticleEffect& effect, const Affine2D& m) {
    const auto& particles = effect.Particles();
    if (particles.empty()) return;
    SDL_Texture* texture = effect.sprite ? sprites_.Get(effect.sprite) : SoftDot();
    const float scale = LengthScale(m);
    vertices_.clear();
    indices_.clear();
    for (const auto& p : particles) {
        // A particle without a lifetime counts as finished and takes the end colour.
        const float t = p.life > 0 ? Mathf::Clamp01(p.age / p.life) : 1.0f;
        const Color c = Color::Lerp(effect.startColor, effect.endColor, t);
        const SDL_Color color = ToSdl({c.r * effect.color.r, c.g * effect.color.g, c.b * effect.color.b, c.a * effect.color.a});
        if (color.a == 0) continue;
        // Only the centre goes through the matrix; the square itself stays upright, so turning the
        // object moves its particles without rotating them.
        const SDL_FPoint centre = ToCanvas(m.Apply(p.position));
        const float half = p.size * 0.5f * scale;
        // The indices count from this particle's first vertex, which lets all particles go to SDL
        // in one call. Faded ones were skipped before adding vertices, so they leave no gap.
        const int base = int(vertices_.size());
        vertices_.push_back({{centre.x - half, centre.y - half}, color, {0, 0}});
        vertices_.push_back({{centre.x + half, centre.y - half}, color, {1, 0}});
        vertices_.push_back({{centre.x + half, centre.y + half}, color, {1, 1}});
        vertices_.push_back({{centre.x - half, centre.y + half}, color, {0, 1}});
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        ++stats_.particles;
    }
    if (!indices_.empty())
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
}

void Renderer::DrawRing(Vector2 centre, float radius, float width, SDL_Color color) {
    // Callers may pass a radius of zero or less for a ring that has not started yet; it is simply
    // not drawn.
    if (radius <= 0 || width <= 0 || color.a == 0) return;
    vertices_.clear();
    indices_.clear();
    const int segments = 72;
    const SDL_FPoint c = ToCanvas(centre);
    // A band wider than its ring would give a negative inner radius and cross over the centre, so
    // it stops there.
    const float inner = std::max(0.0f, radius - width * 0.5f), outer = radius + width * 0.5f;
    SDL_Color clear = color;
    clear.a = 0;
    // One step more than there are segments: the last three vertices repeat the first at a full
    // turn, so the ring closes without wrapping the indices.
    for (int k = 0; k <= segments; ++k) {
        const float a = 2 * Mathf::PI * k / segments, x = std::cos(a), y = std::sin(a);
        // Soft on both sides: transparent edges, the colour along the middle of the band.
        vertices_.push_back({{c.x + x * inner, c.y + y * inner}, clear, {0, 0}});
        vertices_.push_back({{c.x + x * radius, c.y + y * radius}, color, {0, 0}});
        vertices_.push_back({{c.x + x * outer, c.y + y * outer}, clear, {0, 0}});
    }
    for (int k = 0; k < segments; ++k) {
        const int a = k * 3, b = (k + 1) * 3;
        // Vertices come in threes (inner, middle, outer), so each segment is two quads: two
        // triangles from inner to middle and two from middle to outer.
        indices_.insert(indices_.end(), {a, b, a + 1, a + 1, b, b + 1, a + 1, b + 1, a + 2, a + 2, b + 1, b + 2});
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
}

void Renderer::DrawCameraEffects(const Camera& camera) {
    for (const Camera::Effect& e : camera.Effects()) {
        const float p = Mathf::Clamp01(e.Progress());
        const float strength = std::max(0.0f, e.strength);
        switch (e.kind) {
            case Camera::EffectKind::Shake: break;  // moves the whole canvas
            case Camera::EffectKind::ShockWave:
                // The ring grows while it thins and fades: halfway, at strength 1, its radius is
                // 480, its width 36 and its alpha 0.275.
                DrawRing(e.center, 30 + p * 900, 60 * (1 - p) + 6, ToSdl({1, 1, 1, 0.55f * (1 - p) * std::min(strength, 1.5f)}));
                break;
            case Camera::EffectKind::WaterDrop:
                for (int k = 0; k < 3; ++k) {
                    // Three rings follow each other 70 units apart. At a quarter of the way the
                    // radii are 130, 60 and -10, so the third has not appeared yet.
                    const float r = p * 520 - k * 70;
                    DrawRing(e.center, r, 18, ToSdl({0.75f, 0.9f, 1, 0.45f * (1 - p) * std::min(strength, 1.5f)}));
                }
                break;
            case Camera::EffectKind::RadialBlur: {
                // Cheap stand-in: the edges darken and close in, rising and falling over the effect.
                const float amount = std::sin(p * Mathf::PI) * std::min(strength, 1.5f);
                // The texture is already black; white leaves it so, and only the alpha changes the
                // strength.
                const SDL_Color dark = ToSdl({1, 1, 1, 0.75f * amount});
                SDL_Texture* v = Vignette();
                // At amount 0 the vignette is 1.3 times the canvas, its dark rim mostly outside;
                // at amount 1 it is exactly the canvas.
                const float grow = 1.0f + 0.3f * (1.0f - amount);
                // The offset keeps the effect's centre in place while the rest scales: with the
                // centre at x 100 and grow 1.3 it is -30, and 100 * 1.3 - 30 is 100 again.
                const Affine2D m{grow, 0, 0, grow, e.center.x * (1 - grow), e.center.y * (1 - grow)};
                Quad(v, m, {-kCanvasWidth * 0.5f, kCanvasHeight * 0.5f}, {kCanvasWidth * 0.5f, -kCanvasHeight * 0.5f},
                     {0, 0}, {1, 1}, dark);
                break;
            }
        }
    }
}
