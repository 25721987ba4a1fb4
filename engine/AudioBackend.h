#pragma once
// Where audio players send their sound. The front end installs one that plays through the sound card;
// headless runs and tests keep the recording backend, which notes what played, so a test can see it.
#include <string>
#include <vector>

class AudioSource;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Play(const AudioSource& source) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    // Volume or mute changed while playing.
    virtual void Changed(const AudioSource& source) = 0;
};

class RecordingAudioBackend : public AudioBackend {
public:
    struct Entry {
        double time;         // unscaled seconds
        std::string action;  // "play", "stop", "volume", "mute", "unmute"
        int source;
        std::string clip;
        float volume;
        bool mute;
        bool loop;
    };
    void Play(const AudioSource& source) override;
    void Stop(const AudioSource& source) override;
    void Changed(const AudioSource& source) override;
    const std::vector<Entry>& Entries() const { return entries_; }
    // Clips started (and audible: not muted, volume above zero) since the recording began.
    std::vector<std::string> AudibleStarts() const;
    int CountPlays(const std::string& clip) const;
    void Clear() { entries_.clear(); }

private:
    void Note(const char* action, const AudioSource& source);
    std::vector<Entry> entries_;
};
