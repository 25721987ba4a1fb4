/*
 * Drives the side lights and the free-spin background from the machine's state. Start hooks
 * StartBlink to the processing step and StopBlink to the spin start, while CheckFreeSpinBg reads
 * the background's opacity to tell which way to fade.
 */
#include "reels/TubeController.h"

#include <vector>

#include "machine/MachineController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/References.h"
#include "engine/Tween.h"
#include "reels/LightScript.h"
#include "services/AudioManager.h"

TubeController* TubeController::instance = nullptr;

namespace {
// A side light may be a row of lamps: every light on the object or under it blinks.
std::vector<LightScript*> LightsOf(GameObject* g) {
    // A missing light gives an empty list, so the callers loop without a null check.
    return g ? g->GetComponentsInChildren<LightScript>(true) : std::vector<LightScript*>{};
}
}  // namespace

void TubeController::Awake() { instance = this; }

void TubeController::Start() {
    if (!MC) MC = MachineController::curMachine;
    if (MC) {
        MC->AddDele_Processing([this] { StartBlink(); }, this);
        MC->AddDele_OnSpinStart([this] { StopBlink(); }, this);
    }
    if (imgFreeSpinBg) {
        // A fade still running would overwrite the zero alpha that CheckFreeSpinBg needs for its
        // first fade-in.
        DOTween::Kill(imgFreeSpinBg);
        imgFreeSpinBg->color.a = 0;
    }
}

void TubeController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TubeController::References(ReferenceVisitor& v) { REFERENCES(v, MC, LeftLight, RightLight, imgFreeSpinBg); }

void TubeController::StartBlink() {
    if (!MC || MC->WinCoinsNow <= 0) return;
    for (GameObject* light : {LeftLight, RightLight})
        for (LightScript* script : LightsOf(light)) script->SetBlink(true);
}

// Runs at each spin start, whether or not the lights were blinking.
void TubeController::StopBlink() {
    for (GameObject* light : {LeftLight, RightLight})
        for (LightScript* script : LightsOf(light)) script->SetBlink(false);
}

void TubeController::CheckFreeSpinBg() {
    if (!MC || !imgFreeSpinBg) return;
    const float alpha = imgFreeSpinBg->color.a;
    // Acts only at full or zero opacity, so a call at alpha 0.4 neither restarts the fade nor the
    // music; a change during a fade waits for a later call.
    if (MC->FreeSpinTime <= 0 && alpha >= 1.0f) {
        DOFade(imgFreeSpinBg, 0.0f, 2.0f);
        AudioManager::Instance()->PlayMusic(MC->BGM, false);
    } else if (MC->FreeSpinTime > 0 && alpha <= 0.0f) {
        DOFade(imgFreeSpinBg, 1.0f, 2.0f);
        AudioManager::Instance()->PlayMusicFromRes("Sound/Bgm/freeSpinBg", true);
    }
}
