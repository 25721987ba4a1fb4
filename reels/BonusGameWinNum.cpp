#include "reels/BonusGameWinNum.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

BonusGameWinNum* BonusGameWinNum::instance = nullptr;

void BonusGameWinNum::Awake() { instance = this; }
void BonusGameWinNum::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void BonusGameWinNum::RemapReferences(const CloneMap& map) {
    Mask = map.Remap(Mask);
    BonusGameWinNumPlane = map.Remap(BonusGameWinNumPlane);
    BonusGameWinNumText = map.Remap(BonusGameWinNumText);
    OK = map.Remap(OK);
}

void BonusGameWinNum::ShowBonusGameWinNum(int64_t BonusGameWinCoins, CallBack Call) { CloseCall = std::move(Call); }
void BonusGameWinNum::CloseBonusGameWinNum() {
    if (CloseCall) CloseCall();
}
