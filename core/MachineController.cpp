/*
 * Gives a machine controller its neutral defaults: most bodies do nothing or return an empty or
 * constant answer. The few with an effect redirect the object's pointers through a clone map, keep
 * the current-machine pointer from dangling, clear the last win and store the game mode. Some
 * steps merely forward, so DelayNextState ends in NextState and SpinResult in GetRandomResult.
 */
#include "core/MachineController.h"

#include "core/CardsImagesSetting.h"
#include "core/CardsMultipleSettingComponent.h"
#include "core/CardsTypeSetting.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "reels/CardScript.h"
#include "reels/StackScript.h"
#include "bonus/SpecialRewardController.h"
#include "profile/UIBottomController.h"
#include "profile/UITopController.h"
#include "reels/LinesController.h"
#include "reels/WinAnimController.h"

MachineController* MachineController::curMachine = nullptr;
int64_t MachineController::totalCost = 0;
int64_t MachineController::totalWin = 0;

MachineController::MachineController() { spinMultiple = 1; }

void MachineController::Log(const std::string& line) const {
    if (IsLog) Debug::Log("MachineController -> " + line);
}

// Each pointer to another object is replaced by its counterpart in the map. A pointer member added
// to the class needs a line here too, or it keeps its old target.
void MachineController::RemapReferences(const CloneMap& map) {
    UITop = map.Remap(UITop);
    UIBottom = map.Remap(UIBottom);
    SRController = map.Remap(SRController);
    waController = map.Remap(waController);
    LineController = map.Remap(LineController);
    _cardsImageSetting = map.Remap(_cardsImageSetting);
    _cardsTypeSetting = map.Remap(_cardsTypeSetting);
    _cardsMultipleSettingComponent = map.Remap(_cardsMultipleSettingComponent);
    for (auto& column : AllCardsList)
        for (auto*& card : column) card = map.Remap(card);
    for (auto*& image : StackImage) image = map.Remap(image);
    for (auto*& stack : Stacks) stack = map.Remap(stack);
}

void MachineController::Awake() {}
void MachineController::Start() {}
void MachineController::OnDestroy() {
    // Clears the pointer just when it still names this object, so destroying an old machine cannot
    // wipe out one that has registered since.
    if (curMachine == this) curMachine = nullptr;
}

void MachineController::MachineSpin() {}
void MachineController::OneSpin() {}
// The co_return makes this body a coroutine, one that ends without doing any work.
Routine MachineController::DoOneSpin() { co_return; }
void MachineController::NextState() {}
ResultGrid MachineController::SpinResult() { return GetRandomResult(); }
void MachineController::InsertCoins() {}
void MachineController::ShowResult() {}
// Forgets the win of the last spin; the static totals are left alone.
void MachineController::ReSetSlots() {
    WinCoinsNow = 0;
    WinResultList.clear();
}
void MachineController::CheckChangeGameMode() {}
void MachineController::ChangeGameMode(GameMode GM) { NowUseGameMode = GM; }
void MachineController::AddBetValue() {}
void MachineController::ReduceBetValue() {}
void MachineController::SetBetValue(int index) {}
void MachineController::UpdateBetValue() {}
bool MachineController::GetMaxBet() { return false; }
void MachineController::AddRewardLine() {}
void MachineController::SubRewardLine() {}
void MachineController::CheckRewardLine() {}
// The scene name leads the key, so each scene has its own entry, such as
// "Old18200B7TinderBoxrewardline".
std::string MachineController::RewardLineKey() const { return SceneManager::ActiveSceneName() + "rewardline"; }
void MachineController::InitAllCards() {}
bool MachineController::InitStacks() { return false; }
void MachineController::RandmnStack() {}
void MachineController::SpinAnima() {}
void MachineController::McStopAnima() { StopAnima(0.3f); }
void MachineController::StopAnima(float stackStopTime) {}
Routine MachineController::AnimaStop(float stackStopTime) { co_return; }
void MachineController::CompleteStack() {}
void MachineController::AllCardStop() {}
void MachineController::DelayNextState() { NextState(); }
void MachineController::OnStackStart(StackScript* stack) {}
void MachineController::OnStackStop(StackScript* stack) {}
void MachineController::ImageDOFade(Image* image) {}
// One flag per column of the grid, all false.
std::vector<bool> MachineController::AnticipationColumns(const ResultGrid& grid) { return std::vector<bool>(grid.size()); }
bool MachineController::CheckScripts() { return true; }
void MachineController::EventHandle() {}
void MachineController::LoadFailed() {}
