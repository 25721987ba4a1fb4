#pragma once
// Plays the engine's audio players through SDL_mixer. Each clip becomes a mixer chunk once (kept while
// the clip lives); each playing player gets a mixer channel, and more channels are made when all are busy.
// Open() fails, with one log line, when there is no sound device: the game then keeps the engine's
// recording backend and carries on silently.
#include <SDL2/SDL_mixer.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/AudioBackend.h"
#include "engine/Resources.h"

class SdlAudioBackend : public AudioBackend {
public:
    // Open the sound device; null (and a log line) when there is none.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;

    void Play(const AudioSource& source) override;
    void Stop(const AudioSource& source) override;
    void Changed(const AudioSource& source) override;

private:
    SdlAudioBackend() = default;
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    int FreeChannel();
    void ApplyVolume(int channel, const AudioSource& source);

    struct CachedChunk {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    std::map<const AudioClip*, CachedChunk> chunks_;
    std::map<int, int> channelOf_;     // player id -> channel
    std::vector<int> ownerOf_;         // channel -> player id (0 = none)
};
