#pragma once
// The gem throw of every paid spin: small gems arc from the reels into the experience bar, and the bar is
// updated when the first gem lands.
#include <cstdint>

#include "engine/Component.h"
#include "machine/MachinePorts.h"
#include "engine/Math.h"

class GameObject;

class ThrowCoin : public Component, public CoinThrow {
public:
    COMPONENT(ThrowCoin)

    static ThrowCoin* instance;

    const GameObject* EmeraldPrefab = nullptr;  // the gem template (an Image)
    GameObject* EndPosOBJ = nullptr;            // the landing point's object, in the thrower's space
    Vector3 EndPos;                             // its local position, read at the first frame

    // The machine's bet has been taken: throw EmeraldNum gems (BetIndex + 1). The experience bar is
    // updated when gem 0 lands.
    void Throwing(int EmeraldNum, int64_t BetCoinsNow) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    void Landed(GameObject* gem, bool first, int64_t BetCoinsNow);
    static void UpdateExpBar(int64_t BetCoinsNow);
};
