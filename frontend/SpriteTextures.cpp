/*
 * Keeps one texture per picture, keyed by the picture's address and uploaded again when its
 * version number differs from the one last sent. Entries hold only weak references, so caching
 * does not keep a picture alive; Get replaces an entry whose address was reused, and Sweep drops
 * the expired ones. The SDL renderer must outlive this object, whose destructor still destroys
 * textures.
 */
#include "frontend/SpriteTextures.h"

#include "engine/Log.h"

SpriteTextures::~SpriteTextures() {
    for (auto& [key, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SpriteTextures::Get(const SpritePtr& sprite) {
    // The upload reads four bytes per pixel, so a 2 by 3 picture with fewer than 24 bytes is
    // refused here.
    if (!sprite || sprite->width <= 0 || sprite->height <= 0 ||
        sprite->pixels.size() < size_t(sprite->width) * sprite->height * 4)
        return nullptr;
    Entry& entry = entries_[sprite.get()];
    // A new picture at the address of a released one is a different picture.
    if (entry.texture && (entry.sprite.expired() || entry.sprite.lock() != sprite)) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (!entry.texture) {
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, sprite->width,
                                          sprite->height);
        if (!entry.texture) {
            Debug::LogError(std::string("Renderer: cannot make a texture for ") + sprite->name + ": " + SDL_GetError());
            // Without the entry the next Get starts afresh; the entry reference is dead after this
            // erase.
            entries_.erase(sprite.get());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        entry.sprite = sprite;
        // The subtraction may wrap, which does no harm: version 0 stores 4294967295, still
        // different from 0.
        entry.version = sprite->version - 1;  // forces the first upload
    }
    if (entry.version != sprite->version) {
        SDL_UpdateTexture(entry.texture, nullptr, sprite->pixels.data(), sprite->width * 4);
        entry.version = sprite->version;
    }
    return entry.texture;
}

void SpriteTextures::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.sprite.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}
