#pragma once
// Plays one clip for its object: each time the object is shown, or on each click of the button on it or
// below it, after a delay.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Resources.h"

class Button;

enum class PlayType { onEnable = 0, onClick = 1 };

class SoundEffect : public Component {
public:
    COMPONENT(SoundEffect)

    AudioClipPtr clip;
    float delayTime = 0.0f;  // seconds
    PlayType playType = PlayType::onEnable;

    // Play the clip as an effect (nothing without a clip).
    void PlayClip();

    void OnEnable() override;
    // With onClick: finds the button, or logs "not find button!" and does nothing more.
    void Start() override;

private:
    void PlayLater();
};
