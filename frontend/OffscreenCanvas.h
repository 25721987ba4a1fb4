#pragma once
// Drawing with no window at all: a canvas-sized surface and SDL's software renderer. The headless game
// uses it to take its screenshot, and it needs no video driver.
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "frontend/Renderer.h"

class OffscreenCanvas {
public:
    OffscreenCanvas();
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    bool Ready() const { return renderer_ != nullptr; }
    void Draw();
    bool SaveScreenshot(const std::string& file);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};
