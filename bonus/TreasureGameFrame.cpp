/*
 * Connects the bonus games to the sound player, the reward dispatcher and the current machine,
 * reading the last two at each call and passing zeros when they are absent.
 */
#include "bonus/TreasureGameFrame.h"

#include "bonus/SpecialRewardController.h"
#include "core/CardType.h"
#include "machine/MachineController.h"
#include "services/AudioManager.h"

namespace TreasureGameFrame {

void PlayClip(const AudioClipPtr& clip) {
    if (clip) AudioManager::Instance()->PlayEffect(clip);
}

int StartingBonusANum() {
    const SpecialRewardController* dispatcher = SpecialRewardController::instance;
    // The count is the WinNum of the first BonusA win in the machine's list, and also 0 when the
    // spin has none.
    return dispatcher ? dispatcher->CheckReward(CardType::BonusA) : 0;
}

void StartAtMachineBet(TreasureGame& game, int bonusANum, const std::array<int32_t, kTreasureItems>& values,
                       const std::array<int32_t, kTreasureItems>& transform) {
    const MachineController* mc = MachineController::curMachine;
    game.Start(bonusANum, values, transform, mc ? mc->BetCoinsNow : 0, mc ? mc->RewardLinesNumber : 0);
}

}  // namespace TreasureGameFrame
