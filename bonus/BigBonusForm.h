#pragma once
// The bonus wheel's panel, opened by the fifth collect of the timed collect. It holds an outer coin wheel
// (collect type) and an inner multiplier wheel (bet type); the player presses Spin, both wheels turn, and
// the total, multiplier x (collect + bonus), is paid on Collect.
//
// The prize is decided and stored the moment Spin is pressed: the winning segments are drawn, the total is
// stored as due, and the caller's bookkeeping (the collect's step and its next wait) goes into the same
// profile step. Collect pays the due once; a run that ends before Collect has it paid at the next start.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"

class AllBigBonus;
class Button;
class GameObject;
class Text;

class BigBonusForm : public Component {
public:
    COMPONENT(BigBonusForm)

    static BigBonusForm* instance;
    static constexpr const char* kDueKind = "collectWheel";

    Text* bigBonusCollectText = nullptr;
    Text* bigBonusBonusText = nullptr;
    Text* bigBonusBetText = nullptr;
    Button* collectButton = nullptr;
    Button* spinButton = nullptr;
    Button* closeButton = nullptr;    // only before the spin
    SpritePtr canNotSpinSpi;          // the spin button's face while it can be pressed
    SpritePtr canSpinSpi;             // its face while the wheels turn
    Text* totalWinText = nullptr;
    GameObject* spinButtonPart = nullptr;
    GameObject* panel = nullptr;      // what shows and hides (the form itself stays, for its delayed calls)
    std::vector<AllBigBonus*> wheels; // every wheel of the panel

    // The caller's part of the prize's profile step (run inside it), what follows once it is stored, and
    // what follows the panel's closing.
    std::function<void()> onDecide;
    std::function<void()> onDecided;
    std::function<void()> onClosed;

    int64_t BigBonusCollectValue() const { return bigBonusCollectValue; }
    void SetBigBonusCollectValue(int64_t value);
    int64_t BigBonusBonusValue() const { return bigBonusBonusValue; }
    void SetBigBonusBonusValue(int64_t value);
    int64_t BigBonusBetValue() const { return bigBonusBetValue; }
    void SetBigBonusBetValue(int64_t value);
    int64_t TotalCollectValue() const { return totalCollectValue; }
    void SetTotalCollectValue(int64_t value);
    bool IsCanCollect() const { return isCanCollcet; }
    void SetIsCanCollect(bool can);

    void ShowBigBonus();
    void ResetBonus();
    void SpinBonus();
    void CollectBonus();
    void CloseBigBonusForm();
    void InitGame();

    bool IsOpen() const { return open_; }
    bool IsSpun() const { return spun_; }
    // What the spin decided (0 before it): the coin prize, the bonus prize, the multiplier, the total.
    int64_t DecidedCollect() const { return decidedCollect_; }
    int64_t DecidedBet() const { return decidedBet_; }
    int64_t DecidedTotal() const { return decidedTotal_; }
    int64_t DueId() const { return dueId_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

    int64_t bigBonusCollectValue = 0;
    int64_t bigBonusBonusValue = 0;
    int64_t bigBonusBetValue = 1;
    int64_t totalCollectValue = 0;
    bool isCanCollcet = false;

private:
    void Recompute();
    AllBigBonus* WheelOf(int type) const;
    bool open_ = false;
    bool spun_ = false;
    int turning_ = 0;
    int64_t dueId_ = 0;
    int64_t decidedCollect_ = 0, decidedBonus_ = 0, decidedBet_ = 1, decidedTotal_ = 0;
};
