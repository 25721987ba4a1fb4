/*
 * Turns play, stop and volume requests from audio players into SDL_mixer channel calls. Play first
 * stops the player's earlier sound, then fetches or builds the clip's chunk, takes an idle channel
 * and records the pairing in channelOf_ and ownerOf_. A sound that ends by itself leaves both
 * records behind, and its channel may go to another player, so Stop and Changed touch a channel
 * only while ownerOf_ still names the asking player.
 */
#include "frontend/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/AudioSource.h"
#include "engine/Log.h"

namespace {
// A clip as an in-memory WAV file, so the mixer converts it to the device's format itself.
std::vector<uint8_t> WavOf(const AudioClip& clip) {
    // Samples take two bytes each, the header takes 44, and the RIFF size leaves out its own first
    // 8 bytes: 1000 samples give 2000 data bytes, a RIFF size of 2036 and a 2044-byte file.
    const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
    std::vector<uint8_t> wav(44 + dataBytes);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&wav[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&wav[at], &v, 2); };
    std::memcpy(&wav[0], "RIFF", 4);
    put32(4, 36 + dataBytes);
    std::memcpy(&wav[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);  // PCM
    put16(22, 1);  // mono
    put32(24, uint32_t(clip.sampleRate));
    put32(28, uint32_t(clip.sampleRate * 2));
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&wav[36], "data", 4);
    put32(40, dataBytes);
    // WAV samples are little-endian, as this machine's are.
    if (dataBytes) std::memcpy(&wav[44], clip.samples.data(), dataBytes);
    return wav;
}

int VolumeOf(const AudioSource& source) {
    return source.mute ? 0 : int(std::lround(std::clamp(source.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::Log(std::string("Audio: no sound system (") + SDL_GetError() + "); the game plays silently");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Debug::Log(std::string("Audio: no sound device (") + Mix_GetError() + "); the game plays silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    // The mixer returns how many channels it really has, and ownerOf_ takes that size so that a
    // channel number can index it.
    backend->ownerOf_.assign(size_t(Mix_AllocateChannels(32)), 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback must end before the chunks it reads are freed, and the chunks must go before the
    // mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [key, cached] : chunks_) Mix_FreeChunk(cached.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClipPtr& clip) {
    if (!clip || clip->samples.empty()) return nullptr;
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end() && it->second.clip.lock() == clip) return it->second.chunk;
    if (it != chunks_.end()) {
        // A released clip's address reused by a new one; a channel may still play the old chunk.
        for (size_t c = 0; c < ownerOf_.size(); ++c)
            if (Mix_GetChunk(int(c)) == it->second.chunk) Mix_HaltChannel(int(c));
        Mix_FreeChunk(it->second.chunk);
        chunks_.erase(it);
    }
    const std::vector<uint8_t> wav = WavOf(*clip);
    // The mixer converts the data into a buffer of its own while loading, so wav may die when this
    // method returns; the final 1 makes the mixer close the memory stream, even on failure.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    if (!chunk) {
        Debug::LogError("Audio: cannot prepare " + clip->name + ": " + Mix_GetError());
        return nullptr;
    }
    chunks_[clip.get()] = {clip, chunk};
    return chunk;
}

int SdlAudioBackend::FreeChannel() {
    for (size_t c = 0; c < ownerOf_.size(); ++c)
        if (!Mix_Playing(int(c))) return int(c);
    // With all channels busy the count doubles, and the first new channel has the old count as its
    // number: 32 busy channels become 64 and channel 32 is handed out.
    const int more = int(ownerOf_.size()) * 2;
    ownerOf_.resize(size_t(Mix_AllocateChannels(more)), 0);
    return Mix_Playing(more / 2) ? -1 : more / 2;
}

void SdlAudioBackend::ApplyVolume(int channel, const AudioSource& source) { Mix_Volume(channel, VolumeOf(source)); }

void SdlAudioBackend::Play(const AudioSource& source) {
    Stop(source);
    Mix_Chunk* chunk = ChunkFor(source.clip);
    if (!chunk) return;
    const int channel = FreeChannel();
    if (channel < 0) return;
    // Set before playback starts, because a channel keeps the volume its previous player left on
    // it.
    ApplyVolume(channel, source);
    if (Mix_PlayChannel(channel, chunk, source.loop ? -1 : 0) < 0) return;
    ownerOf_[size_t(channel)] = source.id();
    channelOf_[source.id()] = channel;
}

void SdlAudioBackend::Stop(const AudioSource& source) {
    auto it = channelOf_.find(source.id());
    if (it == channelOf_.end()) return;
    // The channel may have finished and been given to another player since.
    if (ownerOf_[size_t(it->second)] == source.id()) {
        Mix_HaltChannel(it->second);
        ownerOf_[size_t(it->second)] = 0;
    }
    channelOf_.erase(it);
}

void SdlAudioBackend::Changed(const AudioSource& source) {
    auto it = channelOf_.find(source.id());
    if (it != channelOf_.end() && ownerOf_[size_t(it->second)] == source.id()) ApplyVolume(it->second, source);
}
