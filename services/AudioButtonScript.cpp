/*
 * Turns presses into changes of the audio manager's sound or music switch; no copy of the state is
 * kept here, so every press starts from the manager's current value.
 */
#include "services/AudioButtonScript.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/References.h"
#include "services/AudioManager.h"

bool AudioButtonScript::ButtonSwitch() const {
    AudioManager* audio = AudioManager::Instance();
    return Button == ButtonType::Music ? audio->MusicSwitch() : audio->SoundSwitch();
}

void AudioButtonScript::SetButtonSwitch(bool on) {
    AudioManager* audio = AudioManager::Instance();
    if (Button == ButtonType::Music)
        audio->SetMusicSwitch(on);
    else
        audio->SetSoundSwitch(on);
}

void AudioButtonScript::ShowPicture(bool on) {
    if (ButtonOn) ButtonOn->SetActive(on);
    if (ButtonOff) ButtonOff->SetActive(!on);
}

void AudioButtonScript::Start() {
    const bool on = ButtonSwitch();
    // Not a plain store: when sound is off, this also stops all running effects.
    SetButtonSwitch(on);
    ShowPicture(on);
    // The leading :: is needed because the member Button hides the class name.
    BindClick(gameObject->GetComponent<::Button>(), this, [this] { OnClick(); });
}

void AudioButtonScript::OnClick() {
    const bool on = !ButtonSwitch();
    ShowPicture(on);
    SetButtonSwitch(on);
}

void AudioButtonScript::References(ReferenceVisitor& v) { REFERENCES(v, ButtonOn, ButtonOff); }
