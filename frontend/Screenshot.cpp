/*
 * Copies the canvas-sized pixels of the current render target into memory, makes them opaque and
 * encodes them as a PNG, giving up with a log line at the first step that fails.
 */
#include "frontend/Screenshot.h"

#include <SDL2/SDL_image.h>

#include <vector>

#include "engine/Log.h"
#include "frontend/Renderer.h"

bool Screenshot::Save(SDL_Renderer* renderer, const std::string& file) {
    const int w = kCanvasWidth, h = kCanvasHeight;
    std::vector<uint8_t> pixels(size_t(w) * h * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
        Debug::LogError(std::string("Screenshot: cannot read the frame (") + SDL_GetError() + ")");
        return false;
    }
    // The canvas is opaque: keep alpha full so viewers show it as drawn.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // The surface borrows the vector's memory instead of copying it, so pixels must outlive the
    // surface; freeing the surface leaves that memory to the vector.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Debug::LogError(std::string("Screenshot: ") + SDL_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!saved) Debug::LogError("Screenshot: cannot write " + file + " (" + IMG_GetError() + ")");
    SDL_FreeSurface(surface);
    return saved;
}
