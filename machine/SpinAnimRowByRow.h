#pragma once
// The second start style of a machine: instead of scrolling, the result drops into the window row by row,
// the bottom row first. Machines with it do not anticipate and cannot be stopped early. A symbol that drops
// more than one row falls with a short streak and lands sharp.
#include <array>
#include <vector>

#include "engine/Component.h"

class CardScript;

class SpinAnimRowByRow : public Component {
public:
    COMPONENT(SpinAnimRowByRow)

    // Slot s of every column, in column order: listRectCard (slot 0), listRectCard1, listRectCard2, listRectCard3.
    std::array<std::vector<CardScript*>, 4> listRect;
    float CellHeight = 125.0f;

    void SetSpinStartAnim();

    void Start() override;
    void References(ReferenceVisitor& v) override;
};
