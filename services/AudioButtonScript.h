#pragma once
// The sound or music toggle of the settings menu: two pictures, one shown while the switch is on and the
// other while it is off; a press flips the switch.
#include "engine/Component.h"
#include "engine/Object.h"

class Button;
class GameObject;

// The value name is also the key the switch is kept under ("Sound", "Music").
enum class ButtonType { Sound = 0, Music = 1 };

class AudioButtonScript : public Component {
public:
    COMPONENT(AudioButtonScript)

    ButtonType Button = ButtonType::Sound;
    GameObject* ButtonOn = nullptr;
    GameObject* ButtonOff = nullptr;

    // The switch this button stands for: MusicSwitch for a music button, SoundSwitch otherwise.
    bool ButtonSwitch() const;
    void SetButtonSwitch(bool on);

    // A press: turn the switch over and show the matching picture.
    void OnClick();

    // First frame: write the current switch back (which also stores it under its key) and show its picture.
    void Start() override;
    void References(ReferenceVisitor& v) override;

private:
    void ShowPicture(bool on);
};
