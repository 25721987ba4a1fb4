#pragma once
// An older front end to the audio manager, kept for scenes that still carry it: background music and
// effects by clip name. The game's own code calls the audio manager directly.
#include <string>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

class SoundManager : public Component {
public:
    COMPONENT(SoundManager)

    static SoundManager* instance;

    // Two players set in the scene.
    Handle<AudioSource> bgSource;
    Handle<AudioSource> clipSource;

    // Looping music through the audio manager, unless bgSource already holds a clip of that name.
    void PlayBg(AudioClipPtr clip);
    // The same for the clip at "Sound/Bgm/<clipName>".
    void PlayBg(const std::string& clipName);
    // An effect at once through the audio manager.
    void PlayClip(AudioClipPtr clip);
    // The effect "Sound/Clip/<clipName>" at once (the delay is not used).
    void PlayClip(const std::string& clipName, float delayTime = 0.0f);
    // After delayTime seconds, play "Sound/Clip/<clipName>" once on clipSource.
    Routine DelayPlayClip(std::string clipName, float delayTime);

    void Awake() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    bool HoldsBg(const std::string& clipName) const;
};
