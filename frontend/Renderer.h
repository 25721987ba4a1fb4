#pragma once
// Draws the object tree onto a 1280 x 720 canvas: the active scene's objects, then the surviving ones,
// each object's graphics in component order before its children. Pictures keep their tint, alpha, fill
// amount, scale and rotation (a turn about the vertical axis shows as a horizontal squash, so cards flip);
// texts go through SDL_ttf; polylines, particles and the camera's screen effects are drawn too.
#include <SDL2/SDL.h>

#include <vector>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "frontend/SpriteTextures.h"
#include "frontend/TextTextures.h"

class Image;
class Text;
class Polyline;
class ParticleEffect;
class Camera;

class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draw one frame onto the renderer's current target, which must be canvas sized.
    void DrawFrame();

    struct Stats {
        int images = 0, texts = 0, lines = 0, particles = 0;
    };
    const Stats& LastFrame() const { return stats_; }

private:
    void DrawTree(const GameObject& object, const Affine2D& parent);
    // Canvas pixels covered by an object's rectangle (for clipping below a mask).
    SDL_Rect ClipRectOf(const GameObject& object, const Affine2D& m) const;
    void DrawImage(const Image& image, Affine2D m);
    void DrawText(const Text& text, const Affine2D& m);
    void DrawPolyline(const Polyline& line, const Affine2D& m);
    void DrawParticles(const ParticleEffect& effect, const Affine2D& m);
    void DrawCameraEffects(const Camera& camera);
    void DrawRing(Vector2 centreWorld, float radius, float width, SDL_Color color);

    // A quad from local corners (top-left, top-right, bottom-right, bottom-left) with texture coordinates.
    void Quad(SDL_Texture* texture, const Affine2D& m, Vector2 topLeft, Vector2 bottomRight, SDL_FPoint uv0,
              SDL_FPoint uv1, SDL_Color color);
    SDL_FPoint ToCanvas(Vector2 world) const;
    SDL_Texture* SoftDot();
    SDL_Texture* Vignette();

    SDL_Renderer* renderer_;
    SpriteTextures sprites_;
    TextTextures texts_;
    Vector2 shake_;
    Stats stats_;
    SDL_Texture* softDot_ = nullptr;
    SDL_Texture* vignette_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    long long frames_ = 0;

public:
    ~Renderer();
};
