/*
 * Draws the current scenes into a memory surface through SDL's software renderer. If construction
 * fails, Ready is false, Draw does nothing and SaveScreenshot returns false.
 */
#include "frontend/OffscreenCanvas.h"

#include "engine/Log.h"
#include "frontend/Screenshot.h"

OffscreenCanvas::OffscreenCanvas() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdlRenderer_) {
        Debug::LogError(std::string("Offscreen canvas: ") + SDL_GetError());
        return;
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_);
}

OffscreenCanvas::~OffscreenCanvas() {
    // Taken down from the top, as each layer draws through the one below it.
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenCanvas::Draw() {
    if (renderer_) renderer_->DrawFrame();
}

bool OffscreenCanvas::SaveScreenshot(const std::string& file) {
    return sdlRenderer_ && Screenshot::Save(sdlRenderer_, file);
}
