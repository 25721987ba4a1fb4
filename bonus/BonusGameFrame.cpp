#include "bonus/BonusGameFrame.h"

#include "core/CoinLedger.h"
#include "core/MachineController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "profile/DataManager.h"

void BonusGameFrame::RemapReferences(const CloneMap& map) {
    RewardFather = map.Remap(RewardFather);
    RewardTransitions = map.Remap(RewardTransitions);
}

int64_t BonusGameFrame::GetRealReward(int64_t value, PrizeRule rule) {
    MachineController* mc = MachineController::curMachine;
    if (!mc) return 0;
    if (rule == PrizeRule::TotalBet) return value * mc->BetCoinsNow;
    return mc->RewardLinesNumber > 0 ? value * mc->BetCoinsNow / mc->RewardLinesNumber : 0;
}

void BonusGameFrame::PayTotal(int64_t total) {
    if (DataManager* data = DataManager::Instance()) data->AddTotalCoins(total);
    CoinLedger::Won(total);
    MachineController::totalWin += total;
    if (MachineController* mc = MachineController::curMachine) mc->WinCoinsNow += total;
}
