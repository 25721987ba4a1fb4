#pragma once
// One prize wheel of twenty segments. A collect or bonus wheel's segments are coin prizes measured in the
// store's coins per dollar at the player's level when the wheel is made (fixed while the scene lives); a bet
// wheel's segments are small multipliers of the other two results. A spin decides the winning segment at
// once (game stream) and then turns the disc over spinTime so that segment stops under the pointer at the
// top; when the turn ends the wheel hands its result to the panel.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"

class ABigBonus;
class BigBonusForm;
class Button;
class GameObject;

class AllBigBonus : public Component {
public:
    COMPONENT(AllBigBonus)

    enum class BonusType { collect = 0, bonus = 1, bet = 2 };
    static constexpr int kSegments = 20;

    BonusType myBonusType = BonusType::collect;
    std::map<int32_t, ABigBonus*> allBigBonus;  // by scene id, the first segment of each id
    std::vector<ABigBonus*> allBigBonusList;    // in hierarchy order; a segment's index is its bonusID
    Button* spinButton = nullptr;
    GameObject* bonusRound = nullptr;  // the disc that turns
    int32_t radius = 200;
    float spinTime = 3.0f;
    GameObject* bonusPart = nullptr;   // shown while the disc turns
    // The panel the result goes to (BigBonusForm::instance when none).
    BigBonusForm* form = nullptr;

    static inline int64_t oneDollarCoins = 0;

    // The coin factors of the twenty segments for the draw r, in single precision.
    static std::array<float, kSegments> Factors(float r);
    // A segment's coin prize: factor x coins per dollar in single precision, truncated, then to whole hundreds.
    static int64_t SegmentPrize(float factor, int64_t oneDollar);
    // The bet wheel's multipliers: mostly x1 and x2, x3 twice, x4 and x5 once each (mean 1.85), so the bet
    // wheel at most quintuples the coin prize instead of multiplying it by a coin-sized number.
    static constexpr std::array<int64_t, kSegments> kBetMultipliers = {1, 2, 1, 3, 1, 2, 1, 2, 1, 5,
                                                                      1, 2, 1, 3, 1, 2, 1, 2, 1, 4};

    int32_t WinBonusID() const { return winBonusID_; }
    void SetWinBonusID(int32_t id);
    ABigBonus* winBigBonus = nullptr;

    // Collects the segments (once; the panel may ask before the wheel's own Awake) and fills their prizes.
    void Create();
    void InitGame();
    // Decides the winning segment (game stream) without moving anything.
    void DecideWinner();
    // Turns the disc to the decided winner; WinBonus when the turn ends.
    void SpinBonus(const std::function<void()>& turned = nullptr);
    void WinBonus();
    void CollectValue();
    void BonusValue();
    void BetValue();
    // The prize of the decided winner (0 before a decision).
    int64_t WinValue() const;
    // The disc's angle that brings the winner to the pointer at the top, through ten full turns.
    float TurnAngle() const;

    void Awake() override;
    void OnDisable() override;
    void References(ReferenceVisitor& v) override;
    void RemapReferences(const CloneMap& map) override;

private:
    BigBonusForm* Form() const;
    int32_t winBonusID_ = -1;
    bool created_ = false;
    std::function<void()> turned_;
};
