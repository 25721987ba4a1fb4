/*
 * Renders strings to white textures with SDL_ttf and caches them, along with the opened fonts, for
 * reuse across frames. Get looks a text up by all that shapes it, renders it on a miss and stamps
 * it with the current frame; EndFrame advances that frame count and evicts by the stamps. Measure
 * uses the same fonts without rendering and is registered with Text, so layout and drawing agree
 * on sizes. If SDL_ttf did not start, Get returns an empty result and Measure falls back to an
 * estimate.
 */
#include "frontend/TextTextures.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Text.h"

namespace {
const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr long long kKeepFrames = 180;
constexpr size_t kMaxEntries = 2000;
// The texts that fit themselves to their frames are measured with the fonts of the newest drawer.
TextTextures* measuring = nullptr;
}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_Init() != 0) {  // counted: every TextTextures starts and stops it once
        Debug::LogError(std::string("Renderer: SDL_ttf did not start, texts are not drawn: ") + TTF_GetError());
        return;
    }
    ready_ = true;
    measuring = this;
    Text::SetMeasure([this](const std::string& text, int size, bool bold) { return Measure(text, size, bold); });
}

TextTextures::~TextTextures() {
    // The registered callback captures this object, so it must be removed before the object dies,
    // but only if a newer one has not replaced it.
    if (measuring == this) {
        measuring = nullptr;
        Text::SetMeasure(nullptr);
    }
    for (auto& [key, entry] : entries_)
        if (entry.rendered.texture) SDL_DestroyTexture(entry.rendered.texture);
    // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

// Outline and hinting are settings of the font object itself, so each mix of size, weight and
// outline gets its own font and cached ones are never switched over.
TTF_Font* TextTextures::FontFor(int size, bool bold, int outline) {
    const auto key = std::make_tuple(size, bold, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(bold ? kBold : kRegular, size);
    if (!font) {
        // Log the missing font once; later asks find the null in the map.
        Debug::LogError(std::string("Renderer: cannot open font ") + (bold ? kBold : kRegular) + ": " + TTF_GetError());
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    fonts_[key] = font;
    return font;
}

TextTextures::Rendered TextTextures::Get(const std::string& text, int size, bool bold, int outline, int align, int wrapWidth) {
    if (!ready_ || text.empty() || size <= 0) return {};
    // Clamping comes before the key is built, so sizes 400 and 500 share one entry.
    size = std::min(size, 400);
    wrapWidth = std::max(wrapWidth, 0);
    const Key key{text, size, bold, outline, align, wrapWidth};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUse = frame_;
        return it->second.rendered;
    }
    Entry entry;
    entry.lastUse = frame_;
    if (TTF_Font* font = FontFor(size, bold, outline)) {
        // Alignment is also stored in the font, which texts of different alignments share, so it
        // is set again before each render.
        TTF_SetFontWrappedAlign(font, align < 0 ? TTF_WRAPPED_ALIGN_LEFT : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                                                                        : TTF_WRAPPED_ALIGN_CENTER);
        const SDL_Color white{255, 255, 255, 255};
        // The plain call does not break lines; the wrapped one does, and with a width of 0 it
        // breaks only at newlines.
        SDL_Surface* surface = text.find('\n') == std::string::npos && wrapWidth == 0
                                   ? TTF_RenderUTF8_Blended(font, text.c_str(), white)
                                   : TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, Uint32(wrapWidth));
        if (surface) {
            entry.rendered.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.rendered.width = surface->w;
            entry.rendered.height = surface->h;
            SDL_FreeSurface(surface);
            if (entry.rendered.texture) {
                SDL_SetTextureBlendMode(entry.rendered.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.rendered.texture, SDL_ScaleModeLinear);
            }
        }
    }
    // A failed render is stored too, with a null texture, so it is not tried again each frame
    // while its entry lasts.
    entries_[key] = entry;
    return entry.rendered;
}

Vector2 TextTextures::Measure(const std::string& text, int size, bool bold) {
    TTF_Font* font = ready_ && size > 0 ? FontFor(std::min(size, 400), bold, 0) : nullptr;
    if (!font) return Text::EstimatedSize(text, size, bold);
    int widest = 0, lines = 0;
    // The last line leaves by break, which skips the loop's own count, so it is counted by hand:
    // "ab\n" gives two lines, the second empty, and an empty text gives one.
    for (size_t start = 0;; ++lines) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        if (end == std::string::npos) {
            ++lines;
            break;
        }
        start = end + 1;
    }
    return {float(widest), float(TTF_FontLineSkip(font) * lines)};
}

void TextTextures::EndFrame() {
    ++frame_;
    // A small cache is scanned only on every 60th frame, so its stale entries may stay a little
    // longer.
    if (entries_.size() < 64 && frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const bool stale = frame_ - it->second.lastUse > kKeepFrames;
        // frame_ has already moved on, so a text used in the frame just finished has age 1 and
        // survives even in a crowded cache. The size is checked anew for each entry, so this
        // eviction stops once 2000 remain.
        const bool crowded = entries_.size() > kMaxEntries && frame_ - it->second.lastUse > 1;
        if (stale || crowded) {
            if (it->second.rendered.texture) SDL_DestroyTexture(it->second.rendered.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}
