#include "frontend/GameWindow.h"

#include "engine/Log.h"
#include "frontend/Letterbox.h"
#include "frontend/Screenshot.h"

GameWindow::~GameWindow() {
    renderer_.reset();
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GameWindow::Open(const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("Window: no display (") + SDL_GetError() + "); try --headless");
        return false;
    }
    videoStarted_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kCanvasWidth,
                               kCanvasHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Debug::LogError(std::string("Window: cannot open (") + SDL_GetError() + ")");
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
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
    renderer_ = std::make_unique<Renderer>(sdlRenderer_);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0) Debug::Log(std::string("Window: drawing with ") + info.name);
    return true;
}

SDL_Rect GameWindow::Letterbox() const {
    int w = kCanvasWidth, h = kCanvasHeight;
    if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    const ::Letterbox box = ::Letterbox::Fit(w, h);
    return {box.x, box.y, box.width, box.height};
}

Vector2 GameWindow::WindowToWorld(int x, int y) const {
    // Window coordinates to drawable pixels (they differ on high-density screens), then into the canvas.
    int ww = 1, wh = 1, dw = 1, dh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &dw, &dh);
    const float px = float(x) * float(dw) / float(std::max(ww, 1)), py = float(y) * float(dh) / float(std::max(wh, 1));
    return ::Letterbox::Fit(dw, dh).ToWorld(px, py);
}

KeyCode GameWindow::KeyOf(SDL_Keycode key) {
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
        default: return KeyCode::None;
    }
}

bool GameWindow::PumpEvents() {
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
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
            case SDL_KEYDOWN:
            case SDL_KEYUP:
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
    SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
    SDL_RenderClear(sdlRenderer_);
    const SDL_Rect box = Letterbox();
    SDL_RenderCopy(sdlRenderer_, canvas_, nullptr, &box);
    SDL_RenderPresent(sdlRenderer_);
}

bool GameWindow::SaveScreenshot(const std::string& file) {
    if (!sdlRenderer_ || !canvas_) return false;
    SDL_SetRenderTarget(sdlRenderer_, canvas_);
    const bool saved = Screenshot::Save(sdlRenderer_, file);
    SDL_SetRenderTarget(sdlRenderer_, nullptr);
    return saved;
}
