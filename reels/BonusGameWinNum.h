#pragma once
// The win summary panel: every bonus game and the end of the free spins show their total here; it stays
// open until the player presses OK, which runs the caller's callback.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"

class Button;
class GameObject;
class Text;

class BonusGameWinNum : public Component {
public:
    COMPONENT(BonusGameWinNum)

    static BonusGameWinNum* instance;

    GameObject* Mask = nullptr;
    GameObject* BonusGameWinNumPlane = nullptr;
    Text* BonusGameWinNumText = nullptr;
    Button* OK = nullptr;
    CallBack CloseCall;

    void ShowBonusGameWinNum(int64_t BonusGameWinCoins, CallBack Call);
    void CloseBonusGameWinNum();

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;
};
