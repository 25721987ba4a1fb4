/*
 * Makes the top bar reachable through one shared pointer and keeps its references right when it is
 * cloned. Awake publishes the bar and OnDestroy withdraws it, so other code can find the instance
 * null before the first and after the last.
 */
#include "profile/UITopController.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

UITopController* UITopController::instance = nullptr;

void UITopController::Awake() { instance = this; }
void UITopController::Start() {}
void UITopController::OnDestroy() {
    // The bar that awakened last owns the instance; an older one destroyed later leaves it alone.
    if (instance == this) instance = nullptr;
}

// Called on a clone, it swaps each pointer for its counterpart in the copied tree, so the copy
// does not drive the original's views.
void UITopController::RemapReferences(const CloneMap& map) {
    LevelView = map.Remap(LevelView);
    LevelProgress = map.Remap(LevelProgress);
    TotalCoinsView = map.Remap(TotalCoinsView);
    txtDiamond = map.Remap(txtDiamond);
    CoinBox = map.Remap(CoinBox);
    PiggyUI = map.Remap(PiggyUI);
    objBtnPiggyFull = map.Remap(objBtnPiggyFull);
    ShopUI = map.Remap(ShopUI);
    LobbyUI = map.Remap(LobbyUI);
    GameUI = map.Remap(GameUI);
    UTMask = map.Remap(UTMask);
    btnDiamond = map.Remap(btnDiamond);
    btnAd = map.Remap(btnAd);
}

void UITopController::SetExpView(int64_t BetCoinsNow) {}
void UITopController::ShowMenu() {}
void UITopController::CloseMenu() {}
void UITopController::ShowShop() {}
// Forwards to ShowShop, so both names lead to the same behaviour and a change belongs there.
void UITopController::OpenShop() { ShowShop(); }
void UITopController::ShowDiamondShop(bool isTrue) {}
void UITopController::ShowPiggy() {}
void UITopController::ClosePiggy() {}
void UITopController::ShutDownPiggy() {}
void UITopController::ReturnLobby() {}
void UITopController::OnExit() {}
void UITopController::SetLevelView() {}
void UITopController::SetTotalCoinsView(int64_t val) {}
void UITopController::UpdateDiamond(int64_t val) {}
void UITopController::OnRewardVideoLoaded() {}
