#include "reels/WinAnimController.h"

#include "core/MachineController.h"
#include "engine/GameObject.h"
#include "engine/ParticleEffect.h"
#include "engine/Text.h"

WinAnimController* WinAnimController::instance = nullptr;

void WinAnimController::Awake() { instance = this; }
void WinAnimController::Start() {}
void WinAnimController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void WinAnimController::RemapReferences(const CloneMap& map) {
    fiveKindAnim = map.Remap(fiveKindAnim);
    for (auto*& g : winAnims) g = map.Remap(g);
    mc = map.Remap(mc);
    for (auto*& g : listWinCellAnim) g = map.Remap(g);
    txtWin = map.Remap(txtWin);
    psText = map.Remap(psText);
    psCoin = map.Remap(psCoin);
}

void WinAnimController::StartWinAnim() {}
void WinAnimController::OnSpinWinAnim() {}
void WinAnimController::OnSpinStart() {}
void WinAnimController::ShowTextAnim() {}
Routine WinAnimController::DoStartWinAnim() { co_return; }
