#pragma once
// The table of symbol animations the line display plays on winning symbols (normal and free-spin reels),
// and the screen effects of special wins.
#include <vector>

#include "core/CardType.h"
#include "engine/Component.h"

class GameObject;

class CardAnimaController : public Component {
public:
    COMPONENT(CardAnimaController)

    static CardAnimaController* instance;

    // Normal reels.
    const GameObject* A1 = nullptr;
    const GameObject* A2 = nullptr;
    const GameObject* A3 = nullptr;
    const GameObject* A4 = nullptr;
    const GameObject* Scatter = nullptr;
    const GameObject* FreeSpin = nullptr;
    const GameObject* Jackpot = nullptr;
    const GameObject* Wild = nullptr;
    const GameObject* Bonus = nullptr;
    const GameObject* BonusA = nullptr;
    const GameObject* BonusB = nullptr;
    // Free-spin reels.
    const GameObject* FA1 = nullptr;
    const GameObject* FA2 = nullptr;
    const GameObject* FA3 = nullptr;
    const GameObject* FA4 = nullptr;
    const GameObject* FScatter = nullptr;
    const GameObject* FWild = nullptr;
    std::vector<const GameObject*> AnimaList;

    const GameObject* GetSpecialAnima(CardType ct) const;
    const GameObject* GetFreeSpinSpecialAnima(CardType ct) const;
    void InitAnima();
    void OnSpinWinAnim();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
