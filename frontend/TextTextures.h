#pragma once
// Texts drawn through SDL_ttf with the DejaVu fonts. Each (text, size, weight, outline) is rendered once
// in white, so any colour can be given when it is drawn, and kept while it is being drawn; a text not
// drawn for a few seconds is released.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

#include "engine/Math.h"

class TextTextures {
public:
    explicit TextTextures(SDL_Renderer* renderer);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // White text; `outline` > 0 renders only the letters grown by that many pixels (drawn under the text).
    // Lines break at "\n" and line up left, centred or right (align -1, 0, 1); with `wrapWidth` > 0 a line
    // wider than that many pixels also breaks between words.
    Rendered Get(const std::string& text, int size, bool bold, int outline, int align, int wrapWidth = 0);
    // The width of the widest line and the height of the lines at a font size, in pixels (no outline).
    Vector2 Measure(const std::string& text, int size, bool bold);
    // Release what has not been drawn lately; call once a frame.
    void EndFrame();
    size_t Count() const { return entries_.size(); }

private:
    using Key = std::tuple<std::string, int, bool, int, int, int>;
    struct Entry {
        Rendered rendered;
        long long lastUse = 0;
    };
    TTF_Font* FontFor(int size, bool bold, int outline);

    SDL_Renderer* renderer_;
    bool ready_ = false;
    long long frame_ = 0;
    std::map<Key, Entry> entries_;
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
};
