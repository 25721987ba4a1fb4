/*
 * Shows the engine's frames in an SDL window and turns SDL's events into engine input. Open builds
 * a chain of video, window, SDL renderer, canvas texture and Renderer, and has to succeed before
 * the rest is used; the destructor takes down as much of the chain as was built. Present draws
 * into the canvas texture and copies it into the letterbox, while PumpEvents takes pointer
 * positions the opposite way. Both rest on the same Letterbox::Fit, so a click lands on what is
 * drawn under it. PumpEvents also tracks the windowed size that is saved at the end of a run.
 */
#include "frontend/GameWindow.h"

#include <algorithm>

#include "engine/Log.h"
#include "frontend/AppIcon.h"
#include "frontend/Letterbox.h"
#include "frontend/Screenshot.h"

GameWindow::~GameWindow() {
    // Goes first because the Renderer destroys textures of its own, which must happen while their
    // SDL renderer still exists. The rest follows in the reverse order of Open, and the tests
    // cover an Open that stopped halfway.
    renderer_.reset();
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {
// A remembered size from a bigger screen would open a window whose title bar is off this one.
WindowSize FitToScreen(WindowSize size) {
    SDL_Rect usable;
    // When the first display's usable area is unknown, or smaller than the smallest window, there
    // is nothing sensible to fit to and the size stays as it was.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w < WindowSize::kMinWidth ||
        usable.h < WindowSize::kMinHeight)
        return size;
    if (size.width <= usable.w && size.height <= usable.h) return size;
    // Shrunk to the screen keeping its shape, never below the smallest window.
    const double scale = std::min(double(usable.w) / size.width, double(usable.h) / size.height);
    // For example, 2560 x 1440 on a usable area of 1920 x 1160 gives min(0.75, 0.81) = 0.75, so
    // 1920 x 1080.
    return WindowSize::Clamped(int(size.width * scale), int(size.height * scale));
}

// Compares with the full bounds of the display the window is on, not its usable area. This
// recognises a full-screen size reported after the window's flags have already changed back.
bool CoversTheScreen(SDL_Window* window, int width, int height) {
    SDL_Rect screen;
    const int display = SDL_GetWindowDisplayIndex(window);
    return display >= 0 && SDL_GetDisplayBounds(display, &screen) == 0 && width == screen.w && height == screen.h;
}

void SetIcon(SDL_Window* window) {
    const SpritePtr icon = AppIcon::Make(64);
    // The surface points at the sprite's own pixels without copying them, so `icon` has to live
    // until the surface is freed. If no surface can be made, the window just goes without its
    // icon.
    void* pixels = const_cast<uint8_t*>(icon->pixels.data());  // SDL only reads them
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, icon->width, icon->height, 32, icon->width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}
}  // namespace

bool GameWindow::Open(const std::string& title, WindowSize size, bool fullscreen, bool fitToScreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("Window: no display (") + SDL_GetError() + "); try --headless");
        return false;
    }
    // Set at once, so that the destructor stops the video even when a later step fails.
    videoStarted_ = true;
    // SDL reads this hint when a texture is created, so it has to come before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Kept in full screen too: it is then the size asked for behind the full-screen mode.
    windowed_ = fitToScreen ? FitToScreen(size) : size;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowed_.width,
                               windowed_.height, flags);
    if (!window_) {
        Debug::LogError(std::string("Window: cannot open (") + SDL_GetError() + ")");
        return false;
    }
    SDL_SetWindowMinimumSize(window_, WindowSize::kMinWidth, WindowSize::kMinHeight);
    SetIcon(window_);
    // The canvas is a render target, so both tries ask for target support. The second falls back
    // to software drawing when no accelerated driver will do. Neither asks for vertical sync; the
    // frame loop paces itself.
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!sdlRenderer_) {
        Debug::LogError(std::string("Window: no renderer (") + SDL_GetError() + ")");
        return false;
    }
    canvas_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kCanvasWidth,
                                kCanvasHeight);
    if (!canvas_) {
        Debug::LogError(std::string("Window: no canvas texture (") + SDL_GetError() + ")");
        return false;
    }
    SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeLinear);
    // Made last, so a non-null renderer_ means the whole chain exists. Present relies on that and
    // tests nothing else.
    renderer_ = std::make_unique<Renderer>(sdlRenderer_);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0) Debug::Log(std::string("Window: drawing with ") + info.name);
    return true;
}

SDL_Rect GameWindow::Letterbox() const {
    int w = kCanvasWidth, h = kCanvasHeight;
    if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    // The leading :: is needed because this method's name hides the struct's.
    const ::Letterbox box = ::Letterbox::Fit(w, h);
    return {box.x, box.y, box.width, box.height};
}

Vector2 GameWindow::WindowToWorld(int x, int y) const {
    // Window coordinates to drawable pixels (they differ on high-density screens), then into the canvas.
    int ww = 1, wh = 1, dw = 1, dh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &dw, &dh);
    // On a 1280 x 720 window with 2560 x 1440 drawable pixels, a click at (640, 360) becomes pixel
    // (1280, 720), which Fit maps to world (0, 0). The lower limit of 1 avoids a division by zero.
    const float px = float(x) * float(dw) / float(std::max(ww, 1)), py = float(y) * float(dh) / float(std::max(wh, 1));
    return ::Letterbox::Fit(dw, dh).ToWorld(px, py);
}

bool GameWindow::Fullscreen() const {
    // SDL's desktop full-screen value includes the plain full-screen bit, so either kind gives
    // true.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GameWindow::SetFullscreen(bool on) {
    if (!window_ || on == Fullscreen()) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Debug::LogError(std::string("Window: cannot switch full screen (") + SDL_GetError() + ")");
}

KeyCode GameWindow::KeyOf(SDL_Keycode key) {
    // These three ranges count on KeyCode having its letters, digits and function keys in an
    // unbroken run: SDLK_c is 2 past SDLK_a, so it becomes KeyCode::A + 2.
    if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_PLUS: case SDLK_KP_PLUS: return KeyCode::Plus;
        case SDLK_MINUS: case SDLK_KP_MINUS: return KeyCode::Minus;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_COMMA: return KeyCode::Comma;
        case SDLK_PERIOD: return KeyCode::Period;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        // PumpEvents drops None, so an unlisted key never reaches the input queue.
        default: return KeyCode::None;
    }
}

bool GameWindow::PumpEvents() {
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            // The loop still empties the queue, and the caller hears of the closing only
            // afterwards.
            case SDL_QUIT: open = false; break;
            case SDL_MOUSEMOTION: Input::QueuePointerMove(WindowToWorld(event.motion.x, event.motion.y)); break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT)
                    Input::QueuePointerDown(WindowToWorld(event.button.x, event.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT)
                    Input::QueuePointerUp(WindowToWorld(event.button.x, event.button.y));
                break;
            case SDL_WINDOWEVENT:
                // Only the player's own resizing of a plain window is its size to remember, not the size of
                // full screen or of a maximized window (nor a late answer to an F11 already switched back).
                if (event.window.event == SDL_WINDOWEVENT_RESIZED &&
                    (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) == 0 &&
                    !CoversTheScreen(window_, event.window.data1, event.window.data2)) {
                    // Clamped so that the remembered size stays one the settings file accepts on
                    // the next start.
                    const WindowSize now = WindowSize::Clamped(event.window.data1, event.window.data2);
                    // Stays true once set, even if the player drags the window back to its first
                    // size.
                    resized_ = resized_ || now != windowed_;
                    windowed_ = now;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Repeats are ignored here and below: a held key gives one press and one release,
                // and holding F11 does not flicker between modes.
                if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_F11)
                    SetFullscreen(!Fullscreen());
                if (event.key.repeat == 0)
                    if (KeyCode key = KeyOf(event.key.keysym.sym); key != KeyCode::None)
                        Input::QueueKey(key, event.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT: Input::QueueText(event.text.text); break;
            case SDL_MOUSEWHEEL: Input::QueueWheel(event.wheel.preciseY); break;
            default: break;
        }
    }
    return open;
}

void GameWindow::Present() {
    if (!renderer_) return;
    SDL_SetRenderTarget(sdlRenderer_, canvas_);
    renderer_->DrawFrame();
    SDL_SetRenderTarget(sdlRenderer_, nullptr);
    // DrawFrame leaves its own colour set, so black is chosen again; otherwise the bars would take
    // on that colour.
    SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
    SDL_RenderClear(sdlRenderer_);
    // Worked out anew for each frame, so a resized window or a switch to full screen needs no
    // other handling.
    const SDL_Rect box = Letterbox();
    SDL_RenderCopy(sdlRenderer_, canvas_, nullptr, &box);
    SDL_RenderPresent(sdlRenderer_);
}

bool GameWindow::SaveScreenshot(const std::string& file) {
    if (!sdlRenderer_ || !canvas_) return false;
    // Present leaves the window as the target, so the canvas is selected again. Nothing is
    // redrawn: the texture still holds the last frame.
    SDL_SetRenderTarget(sdlRenderer_, canvas_);
    const bool saved = Screenshot::Save(sdlRenderer_, file);
    SDL_SetRenderTarget(sdlRenderer_, nullptr);
    return saved;
}
