/*
 * Subscribes to two events of the current machine and passes them on to the animator as one flag.
 */
#include "reels/LevelItemAnim.h"

#include "machine/MachineController.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/References.h"

void LevelItemAnim::Start() {
    if (!animator) animator = gameObject->GetComponent<Animator>();
    if (MachineController* mc = MachineController::curMachine) {
        mc->AddDele_OnSpinStart([this] { OnSpinStart(); }, this);
        mc->AddDele_Processing([this] { OnProcessing(); }, this);
    }
}

void LevelItemAnim::References(ReferenceVisitor& v) { REFERENCES(v, animator); }

void LevelItemAnim::OnSpinStart() {
    if (animator) animator->SetBool(kIsWin, false);
}

void LevelItemAnim::OnProcessing() {
    MachineController* mc = MachineController::curMachine;
    // Only ever switches the flag on; after a spin without a win it keeps the false that
    // OnSpinStart gave it.
    if (animator && mc && mc->WinCoinsNow > 0) animator->SetBool(kIsWin, true);
}
