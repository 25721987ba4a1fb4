#pragma once
// The table of symbol animations the line display plays on winning symbols (normal and free-spin reels),
// and the screen effects of special wins: a shock wave when a feature symbol wins, and on the mermaid's
// machine a water drop when the scene opens.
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

    // The screen effects of this table: centre of the screen, 1.5 s, size 2.
    static constexpr float kEffectDuration = 1.5f;
    static constexpr float kEffectSize = 2.0f;

    // The normal-reel animation of a symbol; none for B1..B5, Null and None.
    const GameObject* GetSpecialAnima(CardType ct) const;
    // The free-spin animation of a symbol: Wild, Scatter and A1..A4 only.
    const GameObject* GetFreeSpinSpecialAnima(CardType ct) const;
    // Every template that is set, normal kinds first, then the free-spin ones.
    void InitAnima();
    // A feature symbol among the spin's wins shakes the screen with a shock wave.
    void OnSpinWinAnim();
    // Whether a win of this kind sends the shock wave (BonusA and line wins do not).
    static bool IsShockWaveKind(CardType ct);

    // A copy of an animation template under parent, at its origin, hidden until the line display shows it,
    // its first animation looping.
    static GameObject* CreateAnima(const GameObject* templ, GameObject* parent);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;
};
