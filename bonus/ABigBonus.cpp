/*
 * Labels a wheel segment with its prize and sets it on the circle by its index. The owning wheel
 * calls Place once the prize is filled, and Start repeats it.
 */
#include "bonus/ABigBonus.h"

#include <cmath>
#include <string>

#include "bonus/AllBigBonus.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "services/MyExtension.h"

void ABigBonus::References(ReferenceVisitor& v) { REFERENCES(v, bonusTxt, wheel); }

std::string ABigBonus::LabelOf(int64_t prize) {
    return prize < 500 ? "X" + MyExtension::ToStringN0(prize) : MyExtension::ToValue(prize);
}

void ABigBonus::Place(int n, int radius) {
    if (bonusTxt) bonusTxt->text = LabelOf(bonusValue);
    if (n <= 0) return;
    // Multiplying before dividing keeps the integer angle close: with n = 20, segment 5 gets 1800
    // / 20 + 9 = 99 degrees.
    bonusAngel = bonusID * 360 / n + 180 / n;
    const float rad = static_cast<float>(bonusAngel) * Mathf::Deg2Rad;
    gameObject->localPosition = {std::cos(rad) * static_cast<float>(radius), std::sin(rad) * static_cast<float>(radius), 0};
    gameObject->localEulerAngles = {0, 0, static_cast<float>(bonusAngel)};
}

void ABigBonus::Start() {
    if (wheel) Place(static_cast<int>(wheel->allBigBonusList.size()), wheel->radius);
}
