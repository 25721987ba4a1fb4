#include "reels/TubeController.h"

#include "core/MachineController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "reels/LightScript.h"

TubeController* TubeController::instance = nullptr;

void TubeController::Awake() { instance = this; }
void TubeController::Start() {}
void TubeController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TubeController::RemapReferences(const CloneMap& map) {
    MC = map.Remap(MC);
    LeftLight = map.Remap(LeftLight);
    RightLight = map.Remap(RightLight);
    imgFreeSpinBg = map.Remap(imgFreeSpinBg);
}

void TubeController::StartBlink() {}
void TubeController::StopBlink() {}
void TubeController::CheckFreeSpinBg() {}
