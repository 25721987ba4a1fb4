#pragma once
// An audio player: a clip, looping, volume and mute. Its clock runs on unscaled time, so a sound takes
// as long at any game speed; a clip that is not looping stops by itself at its end.
#include <memory>

#include "engine/AudioBackend.h"
#include "engine/Component.h"
#include "engine/Resources.h"

class AudioSource : public Component {
public:
    COMPONENT(AudioSource)
    AudioSource();
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    AudioClipPtr clip;
    bool loop = false;
    float volume = 1.0f;
    bool mute = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    bool isPlaying() const;
    float time() const { return position_; }
    int id() const { return id_; }

    void Awake() override;
    void OnDestroy() override;

    // The backend all players use (the engine keeps a recording one unless the front end sets its own).
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& Backend();
    // The recording backend, when it is the one in use.
    static RecordingAudioBackend* Recording();
    static void ResetBackend();
    static void AdvanceAll(float unscaledSeconds);

private:
    void Sync();
    bool playing_ = false;
    float position_ = 0;
    int id_;
    float sentVolume_ = 1;
    bool sentMute_ = false;
};
