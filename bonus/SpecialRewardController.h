#pragma once
// The special-reward dispatcher of a machine scene: after the win celebration it walks a fixed ladder of
// rewards (the machine's bonus games, the coin-grab game, the treasure map, the diamond chest), starts the
// first that applies and returns; each reward calls it again when it is over. When no rung is left it
// hands control back to the machine.
#include <cstdint>

#include "core/CardType.h"
#include "engine/Component.h"

class GameObject;
class Image;
class MachineController;

class SpecialRewardController : public Component {
public:
    COMPONENT(SpecialRewardController)

    static SpecialRewardController* instance;

    GameObject* BonusFather = nullptr;   // the machine's first bonus game
    GameObject* BonusBFather = nullptr;  // the machine's second bonus game
    Image* imgTransition = nullptr;      // full-screen fade of the coin-grab game
    int32_t Step = 0;                    // highest rung already taken in this special phase

    MachineController* MC() const;

    int32_t CheckReward(CardType ct) const;
    void StartSpecailState();
    void EndSpecailState();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;
};
