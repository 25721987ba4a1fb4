/*
 * Makes the bottom bar reachable through one shared pointer and ties it to the current machine.
 * Awake publishes the bar, Start takes MachineController::curMachine, and OnDestroy withdraws the
 * bar. RemapReferences serves bars made by cloning, whose pointers have to lead to their own texts
 * and buttons.
 */
#include "profile/UIBottomController.h"

#include "core/MachineController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

UIBottomController* UIBottomController::instance = nullptr;

void UIBottomController::Awake() { instance = this; }
// This replaces whatever MC held before, including a value set by RemapReferences, so curMachine
// has to be set before the bar starts.
void UIBottomController::Start() { MC = MachineController::curMachine; }
void UIBottomController::OnDestroy() {
    // When a second bar has awakened before this one goes, the instance is already the other's and
    // must stay.
    if (instance == this) instance = nullptr;
}

// Every pointer field of the header has its line here; one left out would keep pointing at the bar
// this one was cloned from. levelLocalY is a plain number and needs none.
void UIBottomController::RemapReferences(const CloneMap& map) {
    MC = map.Remap(MC);
    WinCoinsText = map.Remap(WinCoinsText);
    BetCoinsText = map.Remap(BetCoinsText);
    FreeSpinView = map.Remap(FreeSpinView);
    ImagE = map.Remap(ImagE);
    AddBet = map.Remap(AddBet);
    ReduceBet = map.Remap(ReduceBet);
    ChangeRewardLine = map.Remap(ChangeRewardLine);
    AddRewardLine = map.Remap(AddRewardLine);
    SubRewardLine = map.Remap(SubRewardLine);
    MaxRewardLine = map.Remap(MaxRewardLine);
    txtBetTip = map.Remap(txtBetTip);
    objBetTip = map.Remap(objBetTip);
    LVUPPlane = map.Remap(LVUPPlane);
    NowLV = map.Remap(NowLV);
    LevelImage = map.Remap(LevelImage);
    LevelPlane = map.Remap(LevelPlane);
    RewardMoney = map.Remap(RewardMoney);
    FreeCreditsImage = map.Remap(FreeCreditsImage);
    RewardMoneyPlane = map.Remap(RewardMoneyPlane);
    ExtraLVUPPlane = map.Remap(ExtraLVUPPlane);
    txtLevel = map.Remap(txtLevel);
    txtRewardMoney = map.Remap(txtRewardMoney);
    imgBlackBg = map.Remap(imgBlackBg);
    BigLVUPPanle = map.Remap(BigLVUPPanle);
}

void UIBottomController::ShowBetValue(int64_t bet) {}
void UIBottomController::SetButtonActive(bool act) {}
void UIBottomController::SetButtonMaxMin(bool AddButton, bool SubButton) {}
void UIBottomController::SetLineButtonMaxMin(bool AddButton, bool SubButton) {}
void UIBottomController::ShowLVUPPlane(int NowPlayerLevel, int64_t LVUPRewardMoney) {}
void UIBottomController::CloseExtraLevelPlay() {}
void UIBottomController::ResetWinCoinText() {}
void UIBottomController::SetWinCoins() {}
void UIBottomController::ShowFreeSpinTime() {}
// Searched for on each call instead of being stored, so it follows ChangeRewardLine after a clone
// without a line of its own above. Answers null when ChangeRewardLine is not set.
Text* UIBottomController::LineCountText() const {
    return ChangeRewardLine ? ChangeRewardLine->GetComponentInChildren<Text>(true) : nullptr;
}
