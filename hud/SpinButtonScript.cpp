#include "hud/SpinButtonScript.h"

#include "machine/MachineController.h"
#include "engine/Button.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/References.h"

SpinButtonScript* SpinButtonScript::instance = nullptr;

void SpinButtonScript::Awake() {
    instance = this;
    if (!ThisImage) ThisImage = gameObject->GetComponent<Image>();
    // The press and the release are the button's own events: a press that slides off the button and is
    // let go elsewhere still ends the press.
    if (Button* button = gameObject->GetComponent<Button>()) {
        button->onPress.Add(this, [this] { OnPointerDown(); });
        button->onRelease.Add(this, [this] { OnPointerUp(); });
    }
}

void SpinButtonScript::Start() {
    MC = MachineController::curMachine;
    Look(OnButtonNomal);
}

void SpinButtonScript::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SpinButtonScript::References(ReferenceVisitor& v) { REFERENCES(v, ThisImage, MC); }

void SpinButtonScript::Log(const std::string& line) const {
    if (IsLog) Debug::Log("SpinButtonScript -> " + line);
}

MachineController* SpinButtonScript::Machine() {
    // The machine of this scene; a machine gone (scene change) is never reached through a stale pointer.
    MC = MachineController::curMachine;
    return MC;
}

void SpinButtonScript::Look(const SpritePtr& sprite) {
    if (ThisImage && sprite) ThisImage->SetSprite(sprite);
}

void SpinButtonScript::OnPointerDown() {
    MachineController* mc = Machine();
    if (IsHold) {
        // Auto spin off; the spin that runs now is the last one.
        IsHold = false;
        if (mc) mc->IsAutoSpin = false;
        Log("auto spin off");
    } else {
        Invoke("CutDown", kHoldSeconds, [this] { CutDown(); });
    }
    Look(OnButtonDown);
}

void SpinButtonScript::CutDown() {
    IsHold = true;
    Log("held: auto spin on release");
    Look(OnButtonHold);
}

void SpinButtonScript::OnPointerUp() {
    MachineController* mc = Machine();
    if (IsHold) {
        if (mc) {
            mc->AutoSpinADCD = DateTime::Now();
            mc->MachineSpin();
            mc->IsAutoSpin = true;
        }
        Log("auto spin on");
        Look(OnButtonAuto);
        return;
    }
    if (mc) mc->MachineSpin();
    CancelInvoke("CutDown");
    Look(OnButtonNomal);
}

void SpinButtonScript::SetAutoSpin(bool isTrue) {
    MachineController* mc = Machine();
    if (mc) mc->IsAutoSpin = isTrue;
    Look(isTrue ? OnButtonAuto : OnButtonNomal);
    if (isTrue && mc) mc->OneSpin();
}
