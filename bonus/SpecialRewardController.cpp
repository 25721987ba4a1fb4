#include "bonus/SpecialRewardController.h"

#include "core/MachineController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"

SpecialRewardController* SpecialRewardController::instance = nullptr;

void SpecialRewardController::Awake() { instance = this; }
void SpecialRewardController::Start() { Step = 0; }
void SpecialRewardController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SpecialRewardController::RemapReferences(const CloneMap& map) {
    BonusFather = map.Remap(BonusFather);
    BonusBFather = map.Remap(BonusBFather);
    imgTransition = map.Remap(imgTransition);
}

MachineController* SpecialRewardController::MC() const { return MachineController::curMachine; }

int32_t SpecialRewardController::CheckReward(CardType ct) const {
    MachineController* mc = MC();
    if (!mc) return 0;
    for (const SpinWinLine& win : mc->WinResultList)
        if (win.WinType == ct) return win.WinNum;
    return 0;
}

// The ladder comes with the dispatcher's own work; until then the phase ends at once.
void SpecialRewardController::StartSpecailState() { EndSpecailState(); }

void SpecialRewardController::EndSpecailState() {
    if (MachineController* mc = MC()) mc->NextState();
    Step = 0;
}
