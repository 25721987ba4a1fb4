#pragma once
// The win summary panel: every bonus game and the end of the free spins show their total here; it stays
// open until the player presses OK, which runs the caller's callback once.
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "machine/MachinePorts.h"
#include "engine/Event.h"

class Button;
class GameObject;
class Text;

class BonusGameWinNum : public Component, public FreeSpinTotal {
public:
    COMPONENT(BonusGameWinNum)

    static BonusGameWinNum* instance;

    GameObject* Mask = nullptr;
    GameObject* BonusGameWinNumPlane = nullptr;
    Text* BonusGameWinNumText = nullptr;
    Button* OK = nullptr;
    CallBack CloseCall;

    // The advert layer's interstitial and the rate prompt's local form, once they exist; none: nothing shows.
    static inline std::function<void()> ShowInterstitial;
    static inline std::function<void()> OpenLocalRateForm;
    // A draw of 0..99 at or above this offers the rate form (49 in 100) when the player takes the total.
    static constexpr int kRateDrawFrom = 51;

    void ShowBonusGameWinNum(int64_t BonusGameWinCoins, CallBack Call) override;
    void CloseBonusGameWinNum();
    // The panel is open and waits for OK.
    bool IsOpen() const { return open_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    bool open_ = false;
    int shown_ = 0;  // how many times the panel opened: a callback that opens it again keeps it open
};
