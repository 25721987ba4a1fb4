#include "bonus/ThrowCoin.h"

#include "engine/GameObject.h"

ThrowCoin* ThrowCoin::instance = nullptr;

void ThrowCoin::Awake() { instance = this; }
void ThrowCoin::Start() {
    if (EndPosOBJ) EndPos = EndPosOBJ->localPosition;
}
void ThrowCoin::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ThrowCoin::RemapReferences(const CloneMap& map) {
    EmeraldPrefab = map.Remap(EmeraldPrefab);
    EndPosOBJ = map.Remap(EndPosOBJ);
}

void ThrowCoin::Throwing(int EmeraldNum, int64_t BetCoinsNow) {}
