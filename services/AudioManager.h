#pragma once
// All sound of the game: one music track at a time, faded when it changes, and any number of short effects
// at once, each on a player of its own that is thrown away when the effect ends. The player can switch
// effects and music off separately; both switches are kept in the profile under "Sound" and "Music".
// Every change of scene silences everything; each scene then starts its own music.
//
// Effects are named by resource path ("Sound/Clip/btnSpin"), music likewise ("Sound/Bgm/freeSpinBg").
// The manager is a component of the persistent object "GameManager" and is reached through Instance().
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "services/EffectAudio.h"

class AudioManager : public Component {
public:
    COMPONENT(AudioManager)

    // The manager, made on first use: on the object "GameManager" (which is made too when it does not
    // exist yet), with its music player and an empty effect list.
    static AudioManager* Instance();

    static constexpr const char* kSoundKey = "Sound";
    static constexpr const char* kMusicKey = "Music";
    // Steps of each half of a music change, and the volume each step takes away or gives back per second
    // of fixed step: the old track falls to about 42 % over 50 steps, the new one rises back to full.
    static constexpr int kFadeSteps = 50;
    static constexpr float kFadeRate = 0.7f;

    // The music player (made with the manager) and the effects in the order they were started.
    Handle<AudioSource> _musicSourceClip;
    std::vector<EffectAudio> _effectSourceClip;
    // Volume of new effects and of the music. Nothing in the game changes them.
    float _soundVolume = 1.0f;
    float _musicVolume = 1.0f;
    bool soundSwitch = true;
    bool musicSwitch = true;

    float SoundVolume() const { return _soundVolume; }
    float MusicVolume() const { return _musicVolume; }
    bool SoundSwitch() const { return soundSwitch; }
    // Stored as 1 or 0 under "Sound". Turning sound off stops every effect; effects started later are made
    // muted or not by the switch, and turning it on again does not unmute effects still running.
    void SetSoundSwitch(bool on);
    bool MusicSwitch() const { return musicSwitch; }
    // Stored as 1 or 0 under "Music"; mutes or unmutes the music at once, without restarting it.
    void SetMusicSwitch(bool on);

    // Load the clip at path and play it as an effect with that path as its key. A path that finds no clip
    // still makes a (silent) record, which the clean-up removes.
    void PlayEffectFromRes(const std::string& path, bool isLoop = false);
    // Play a clip object as an effect (its key is empty).
    void PlayEffect(AudioClipPtr clip, bool isLoop = false);
    // Stop every effect started from this path (effects started from clip objects are never matched).
    void StopEffect(const std::string& clip);
    void StopAllEffect();

    // Make clip the music, with the fade of DampPlayBg.
    void PlayMusic(AudioClipPtr clip, bool isLoop = true);
    // The same from a path; a path that finds no clip logs "PlayMusicFromRes null <path>" and the current
    // music goes on.
    void PlayMusicFromRes(const std::string& path, bool isLoop = true);
    void StopMusic();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    AudioSource* MusicPlayer();
    void StartEffect(const std::string& key, AudioClipPtr clip, bool isLoop);
    void ChangeMusicVolume(float delta);
    void OnSceneChanged();
    // Fades the music player out over kFadeSteps fixed steps, starts clip from its beginning, and fades it
    // back in over as many steps. A second change does not stop a fade already running: both act on the
    // same player, and the later change's clip is the one left playing.
    Routine DampPlayBg(AudioClipPtr clip);

    static Handle<AudioManager> _instance;
};
