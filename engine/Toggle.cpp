#include "engine/Toggle.h"

#include "engine/Button.h"
#include "engine/GameObject.h"

void Toggle::Awake() {
    Show();
    if (wired_) return;
    if (Button* button = gameObject->GetComponent<Button>()) {
        button->onClick.Add([this] { SetIsOn(!isOn); }, this);
        wired_ = true;
    }
}

void Toggle::SetIsOn(bool on) {
    if (isOn == on) return;
    isOn = on;
    Show();
    onValueChanged.Raise(isOn);
}

void Toggle::Show() {
    if (checkmark) checkmark->SetActive(isOn);
}

void Toggle::RemapReferences(const CloneMap& map) { checkmark = map.Remap(checkmark); }
