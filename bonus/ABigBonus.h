#pragma once
// One segment of a prize wheel: its index on the wheel, its prize and where it sits. The wheel fills the
// prize; the segment writes its label and takes its place on the wheel's circle, at the centre of its arc.
#include <cstdint>
#include <string>

#include "engine/Component.h"

class AllBigBonus;
class Text;

class ABigBonus : public Component {
public:
    COMPONENT(ABigBonus)

    int32_t bonusID = 0;      // index on the wheel
    int64_t bonusValue = 0;   // the prize (a multiplier on a bet wheel)
    int32_t bonusAngel = 0;   // degrees anticlockwise from the wheel's right, the centre of the segment
    Text* bonusTxt = nullptr;

    // The label of a prize: the short form, or "X" and the number below 500 (a multiplier reads "X2").
    static std::string LabelOf(int64_t prize);
    // Writes the label and sits the segment at the centre of its arc on a circle of `radius`, turned to
    // face outward, for a wheel of n segments.
    void Place(int n, int radius);

    void Start() override;
    void References(ReferenceVisitor& v) override;

    // The wheel that holds it (set when the wheel is created).
    AllBigBonus* wheel = nullptr;
};
