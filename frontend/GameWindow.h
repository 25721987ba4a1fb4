#pragma once
// The game's window: resizable, showing the 1280 x 720 canvas scaled to fit and letter-boxed. Frames are
// drawn into a canvas-sized texture first, so a screenshot is always the canvas itself, whatever the
// window's size. Mouse and keyboard events go to the engine's input queue in canvas (world) units. F11
// switches between the window and desktop full screen (the key still reaches the game as well).
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/Input.h"
#include "engine/Math.h"
#include "frontend/Renderer.h"
#include "frontend/WindowSize.h"

class GameWindow {
public:
    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Start SDL's video, open the window (at `size`, shrunk to the screen when fitToScreen, or in desktop
    // full screen) and its renderer; false (and a log line) when that cannot be done.
    bool Open(const std::string& title, WindowSize size, bool fullscreen, bool fitToScreen);
    // Hand the waiting events to the engine; false once the player has closed the window.
    bool PumpEvents();
    // Draw the frame into the canvas and show it letter-boxed.
    void Present();
    // Save the last drawn canvas as a PNG.
    bool SaveScreenshot(const std::string& file);

    // Where the canvas sits in the window's drawable area.
    SDL_Rect Letterbox() const;
    // A window position (in window coordinates) in world units: canvas centre 0, y up.
    Vector2 WindowToWorld(int x, int y) const;
    static KeyCode KeyOf(SDL_Keycode key);

    void SetFullscreen(bool on);
    bool Fullscreen() const;
    // The window's size in windowed mode, and whether the player has changed it since the window opened.
    WindowSize WindowedSize() const { return windowed_; }
    bool ResizedByPlayer() const { return resized_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Texture* canvas_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool videoStarted_ = false;
    WindowSize windowed_;
    bool resized_ = false;
};
