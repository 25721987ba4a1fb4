#pragma once
// The GPU copies of the game's pictures. A picture is uploaded the first time it is drawn and again when
// its version changes; the copy of a picture nobody holds any more is released by Sweep.
#include <SDL2/SDL.h>

#include <memory>
#include <unordered_map>

#include "engine/Resources.h"

class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The texture of a picture (null for a null or empty picture, or when the upload fails).
    SDL_Texture* Get(const SpritePtr& sprite);
    void Sweep();
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        uint32_t version = 0;
        SDL_Texture* texture = nullptr;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<const Sprite*, Entry> entries_;
};
