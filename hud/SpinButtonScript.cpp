#include "hud/SpinButtonScript.h"

#include "machine/MachineController.h"
#include "engine/Button.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "reels/WinAnimController.h"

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
    Refresh();
}

void SpinButtonScript::Update() { Refresh(); }

void SpinButtonScript::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SpinButtonScript::References(ReferenceVisitor& v) { REFERENCES(v, ThisImage, txtSpinsLeft, MC); }

void SpinButtonScript::Log(const std::string& line) const {
    if (IsLog) Debug::Log("SpinButtonScript -> " + line);
}

MachineController* SpinButtonScript::Machine() {
    // The machine of this scene; a machine gone (scene change) is never reached through a stale pointer.
    MC = MachineController::curMachine;
    return MC;
}

void SpinButtonScript::Look(const SpritePtr& sprite) {
    if (ThisImage && sprite && ThisImage->sprite != sprite) ThisImage->SetSprite(sprite);
}

const SpritePtr& SpinButtonScript::CurrentLook() const {
    const MachineController* mc = MachineController::curMachine;
    const bool stoppable = mc && mc->CanStopEarly();
    const auto pick = [](const SpritePtr& wanted, const SpritePtr& fallback) -> const SpritePtr& {
        return wanted ? wanted : fallback;
    };
    if (held_) {
        if (IsHold) return OnButtonHold;
        return stoppable ? pick(OnButtonStopDown, OnButtonDown) : OnButtonDown;
    }
    if (mc && mc->IsAutoSpin) return OnButtonAuto;
    if (stoppable) return pick(OnButtonStop, OnButtonNomal);
    return OnButtonNomal;
}

bool SpinButtonScript::Waiting() const {
    const MachineController* mc = MachineController::curMachine;
    if (!mc || mc->IsAutoSpin) return false;
    const SpinStates state = mc->StateOfSpin();
    return state == SpinStates::OnStop || (state == SpinStates::OnSpin && !mc->CanStopEarly());
}

void SpinButtonScript::Refresh() {
    Look(CurrentLook());
    if (ThisImage) {
        // Only the colour: a fade of the bar keeps its alpha.
        Color tint = Waiting() ? kWaitingTint : Color::white();
        tint.a = ThisImage->color.a;
        if (ThisImage->color != tint) ThisImage->color = tint;
    }
    if (!txtSpinsLeft) return;
    const MachineController* mc = MachineController::curMachine;
    const bool counted = mc && mc->IsAutoSpin && mc->autoRun.running && mc->autoRun.spinsLeft >= 0 && !held_;
    GameObject* label = txtSpinsLeft->gameObject;
    if (label->activeSelf() != counted) label->SetActive(counted);
    if (counted)
        if (std::string left = std::to_string(mc->autoRun.spinsLeft); txtSpinsLeft->text != left) txtSpinsLeft->text = left;
}

void SpinButtonScript::OnPointerDown() {
    MachineController* mc = Machine();
    held_ = true;
    const bool countedRun = mc && mc->IsAutoSpin && mc->autoRun.running;
    // A press during the celebration only cuts it short; the release must not spin on top of it.
    if (WinAnimController* show = WinAnimController::instance; show && !IsHold && !countedRun && show->Skip()) {
        skipPress_ = true;
        Refresh();
        return;
    }
    if (IsHold) {
        // Auto spin off; the spin that runs now is the last one.
        IsHold = false;
        if (mc) mc->IsAutoSpin = false;
        Log("auto spin off");
    } else if (countedRun) {
        mc->StopAutoSpin(AutoStop::Player);
        stopPress_ = true;
        Log("auto run stopped by the player");
    } else {
        Invoke("CutDown", kHoldSeconds, [this] { CutDown(); });
    }
    Refresh();
}

void SpinButtonScript::CutDown() {
    IsHold = true;
    Log("held: auto spin on release");
    Refresh();
}

void SpinButtonScript::OnPointerUp() {
    MachineController* mc = Machine();
    held_ = false;
    if (skipPress_) {
        skipPress_ = false;
        Refresh();
        return;
    }
    if (stopPress_) {
        stopPress_ = false;
        if (mc && mc->CanStopEarly()) mc->MachineSpin();
        Refresh();
        return;
    }
    if (IsHold) {
        if (mc) {
            mc->AutoSpinADCD = DateTime::Now();
            mc->MachineSpin();
            mc->IsAutoSpin = true;
        }
        Log("auto spin on");
        Refresh();
        return;
    }
    if (mc) mc->MachineSpin();
    CancelInvoke("CutDown");
    Refresh();
}

void SpinButtonScript::SetAutoSpin(bool isTrue) {
    MachineController* mc = Machine();
    // Switched off from elsewhere (the spin meter's reward waits for the player): a counted run ends too.
    if (mc && !isTrue && mc->autoRun.running)
        mc->StopAutoSpin(AutoStop::Interrupted);
    else if (mc)
        mc->IsAutoSpin = isTrue;
    if (isTrue && mc) mc->OneSpin();
    Refresh();
}
