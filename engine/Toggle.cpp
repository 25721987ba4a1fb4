/*
 * Flips isOn on a click; SetIsOn ignores an unchanged value and updates the check mark before
 * raising onValueChanged, so listeners find both already changed.
 */
#include "engine/Toggle.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/References.h"

void Toggle::Awake() {
    Show();
    BindClick(gameObject->GetComponent<Button>(), this, [this] { SetIsOn(!isOn); });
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

void Toggle::References(ReferenceVisitor& v) { REFERENCES(v, checkmark); }
