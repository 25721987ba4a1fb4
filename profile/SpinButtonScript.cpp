/*
 * Publishes the latest awakened button as the shared instance and hands the auto-spin choice to
 * the machine controller picked up in Start.
 */
#include "profile/SpinButtonScript.h"

#include "core/MachineController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"

SpinButtonScript* SpinButtonScript::instance = nullptr;

void SpinButtonScript::Awake() { instance = this; }
void SpinButtonScript::Start() { MC = MachineController::curMachine; }
void SpinButtonScript::OnDestroy() {
    // A newer button may already have taken the instance, and destroying the old one must not
    // clear it.
    if (instance == this) instance = nullptr;
}

void SpinButtonScript::RemapReferences(const CloneMap& map) {
    ThisImage = map.Remap(ThisImage);
    MC = map.Remap(MC);
}

void SpinButtonScript::OnPointerDown() {}
void SpinButtonScript::OnPointerUp() {}
void SpinButtonScript::CutDown() {}
void SpinButtonScript::SetAutoSpin(bool isTrue) {
    // Without a machine controller the choice is dropped, not remembered.
    if (MC) MC->IsAutoSpin = isTrue;
}
