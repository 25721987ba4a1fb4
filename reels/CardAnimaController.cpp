#include "reels/CardAnimaController.h"

#include "engine/GameObject.h"

CardAnimaController* CardAnimaController::instance = nullptr;

void CardAnimaController::Awake() { instance = this; }
void CardAnimaController::Start() {}
void CardAnimaController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

const GameObject* CardAnimaController::GetSpecialAnima(CardType ct) const { return nullptr; }
const GameObject* CardAnimaController::GetFreeSpinSpecialAnima(CardType ct) const { return nullptr; }
void CardAnimaController::InitAnima() {}
void CardAnimaController::OnSpinWinAnim() {}
