/*
 * Keeps the pay arrays of one mode and answers questions about them and about the mode's line
 * counts. ReBet copies a fixed column into the public arrays and records the mode; GetMultiple
 * then hands out references to those arrays, so a later ReBet changes what an earlier reference
 * shows. The line-count methods depend on the recorded mode and work on the caller's number, since
 * no current line count is stored here.
 */
#include "core/CardsMultipleSetting.h"

#include <algorithm>

namespace {
using Pay = CardsMultipleSetting::PayArray;

// One mode's column of the paytable, in field order from num_FreeSpin to mul_Type_Null.
struct PayColumn {
    // The columns below are filled by position: moving a field here without moving its values in
    // every column gives symbols each other's pays.
    Pay FreeSpin, Bonus, Jackpot, Wild, Scatter, A1, A2, A3, A4, B1, B2, B3, B4, B5, Null;
};

// Answers null for a mode without a column. The columns are function statics, built once, so the
// pointer stays valid after the call.
const PayColumn* ColumnOf(GameMode mode) {
    // A run of n symbols reads entry n - 2: two Wilds pay 10 here and five pay 5000. An empty list
    // leaves a symbol with no entries at all, unlike four zeros.
    static const PayColumn vamo{{0, 0, 0, 0}, {}, {}, {10, 100, 500, 5000}, {}, {3, 50, 200, 1000}, {2, 40, 150, 500},
                                {0, 30, 100, 300}, {0, 30, 100, 300}, {0, 20, 75, 200}, {0, 15, 50, 100},
                                {0, 15, 50, 100}, {0, 10, 25, 50}, {0, 10, 25, 50}, {}};
    static const PayColumn vamoFree{{}, {}, {}, {0, 0, 0, 0}, {}, {0, 50, 200, 1000}, {0, 40, 150, 500},
                                    {0, 30, 100, 300}, {0, 30, 100, 300}, {0, 20, 75, 200}, {0, 15, 50, 100},
                                    {0, 15, 50, 100}, {0, 10, 25, 50}, {0, 10, 25, 50}, {}};
    static const PayColumn fishman{{}, {0, 0, 0, 0}, {}, {5, 100, 500, 10000}, {0, 5, 25, 200}, {2, 40, 200, 1000},
                                   {0, 25, 100, 500}, {0, 25, 100, 500}, {0, 10, 50, 500}, {0, 10, 50, 250},
                                   {0, 5, 30, 200}, {0, 5, 30, 200}, {0, 5, 30, 150}, {}, {}};
    static const PayColumn atk{{}, {}, {}, {5, 50, 500, 5000}, {0, 5, 25, 100}, {3, 40, 200, 1000}, {2, 30, 150, 500},
                               {2, 25, 100, 300}, {0, 20, 75, 200}, {0, 20, 75, 200}, {0, 15, 50, 100},
                               {0, 15, 50, 100}, {0, 10, 25, 50}, {0, 10, 25, 50}, {}};
    static const PayColumn hexbrea{{}, {}, {}, {5, 100, 1000, 10000}, {0, 4, 15, 150}, {0, 20, 150, 500},
                                   {0, 15, 100, 400}, {0, 15, 75, 300}, {0, 10, 50, 250}, {0, 10, 30, 200},
                                   {0, 5, 30, 200}, {0, 5, 25, 150}, {0, 5, 25, 150}, {}, {}};
    // These lists have two entries or none, so a reader must check the length before taking an
    // entry.
    static const PayColumn old{{}, {}, {}, {}, {}, {0, 250}, {0, 75}, {}, {}, {0, 30}, {0, 20}, {0, 10}, {}, {}, {0, 1}};
    switch (mode) {
        case GameMode::New1Vamo: return &vamo;
        case GameMode::New1VamoFreeSpin: return &vamoFree;
        case GameMode::New2Fishman: return &fishman;
        case GameMode::New3atk:
        case GameMode::New3atkFreeSpin: return &atk;
        case GameMode::New4Hexbrea: return &hexbrea;
        case GameMode::Old18200B7: return &old;
        default: return nullptr;
    }
}
}  // namespace

CardsMultipleSetting::CardsMultipleSetting(GameMode mode) {
    // The classes do not depend on the mode, so they are set once here and ReBet leaves them
    // alone. Symbols outside the two lists get no entry.
    for (CardType t : {CardType::A1, CardType::A2, CardType::A3, CardType::A4}) CardABType[t] = ABType::A;
    for (CardType t : {CardType::B1, CardType::B2, CardType::B3, CardType::B4, CardType::B5}) CardABType[t] = ABType::B;
    ReBet(mode);
}

void CardsMultipleSetting::ReBet(GameMode mode) {
    mode_ = mode;
    Pay* arrays[] = {&num_FreeSpin, &mul_Bonus,   &mul_Jackpot, &mul_Wild,    &mul_Scatter,
                     &mul_Type_A1,  &mul_Type_A2, &mul_Type_A3, &mul_Type_A4, &mul_Type_B1,
                     &mul_Type_B2,  &mul_Type_B3, &mul_Type_B4, &mul_Type_B5, &mul_Type_Null};
    // The ones remain only for a mode without a column; otherwise each array is replaced whole and
    // takes the column's length, even when that is 0.
    for (Pay* array : arrays) *array = {1, 1, 1, 1};
    const PayColumn* column = ColumnOf(mode);
    if (!column) return;
    const Pay* values[] = {&column->FreeSpin, &column->Bonus, &column->Jackpot, &column->Wild, &column->Scatter,
                           &column->A1,       &column->A2,    &column->A3,      &column->A4,   &column->B1,
                           &column->B2,       &column->B3,    &column->B4,      &column->B5,   &column->Null};
    // Pairs the two lists by index, so both must name the symbols in the same order.
    for (size_t i = 0; i < std::size(arrays); ++i) *arrays[i] = *values[i];
}

const CardsMultipleSetting::PayArray& CardsMultipleSetting::GetMultiple(CardType type) const {
    switch (type) {
        case CardType::FreeSpin: return num_FreeSpin;
        case CardType::Bonus: return mul_Bonus;
        case CardType::Jackpot: return mul_Jackpot;
        case CardType::Wild: return mul_Wild;
        case CardType::Scatter: return mul_Scatter;
        case CardType::A1: return mul_Type_A1;
        case CardType::A2: return mul_Type_A2;
        case CardType::A3: return mul_Type_A3;
        case CardType::A4: return mul_Type_A4;
        case CardType::B1: return mul_Type_B1;
        case CardType::B2: return mul_Type_B2;
        case CardType::B3: return mul_Type_B3;
        case CardType::B4: return mul_Type_B4;
        case CardType::B5: return mul_Type_B5;
        case CardType::Null: return mul_Type_Null;
        default: return mul_Zero;
    }
}

int32_t CardsMultipleSetting::GetOld18200B7SpecialBet(SpecialPay pay) {
    switch (pay) {
        case SpecialPay::SameAllAType: return 50;
        case SpecialPay::SameAllBType: return 5;
        case SpecialPay::A12JP: return 1250;
        case SpecialPay::A22JP: return 150;
        case SpecialPay::B12JP: return 60;
        case SpecialPay::B22JP: return 40;
        case SpecialPay::B32JP: return 20;
        case SpecialPay::Null2JP: return 2;
        case SpecialPay::ATypeJ2P: return 100;
        case SpecialPay::BType2JP: return 10;
    }
    // Reached through the int32_t overload when the number matches no enumerator.
    return 0;
}

std::vector<int32_t> CardsMultipleSetting::GetLimitLines(GameMode mode) {
    switch (mode) {
        case GameMode::New1Vamo: return {1, 5, 10, 15, 20};
        case GameMode::New2Fishman: return {15};
        case GameMode::New3atk: return {1, 10, 25, 40, 50};
        case GameMode::New4Hexbrea: return {1, 5, 10, 20};
        case GameMode::Old18200B7: return {1};
        // The free-spin modes land here; with an empty list the stepping methods leave the count
        // alone and CheckRewardLine answers nullopt.
        default: return {};
    }
}

std::vector<int32_t> CardsMultipleSetting::GetLimitLines() const { return GetLimitLines(mode_); }

void CardsMultipleSetting::GetRewardLine(bool AddOrSub, int32_t& RewardLinesNumber) const {
    const auto counts = GetLimitLines();
    auto it = std::find(counts.begin(), counts.end(), RewardLinesNumber);
    if (it == counts.end()) return;
    size_t k = static_cast<size_t>(it - counts.begin());
    if (AddOrSub) {
        // In New1Vamo, adding at 20 gives 1 and subtracting at 1 gives 20; with a single
        // selectable count both directions give it back.
        RewardLinesNumber = k + 1 == counts.size() ? counts.front() : counts[k + 1];
    } else {
        RewardLinesNumber = k == 0 ? counts.back() : counts[k - 1];
    }
}

void CardsMultipleSetting::GetMaxRewardLine(int32_t& RewardLinesNumber) const {
    const auto counts = GetLimitLines();
    // The last entry is the largest because the lists ascend.
    if (!counts.empty()) RewardLinesNumber = counts.back();
}

std::optional<LineButtons> CardsMultipleSetting::CheckRewardLine(int32_t RewardLinesNumber) const {
    const auto counts = GetLimitLines();
    auto it = std::find(counts.begin(), counts.end(), RewardLinesNumber);
    if (it == counts.end()) return std::nullopt;
    size_t k = static_cast<size_t>(it - counts.begin());
    // The buttons stop at the ends although GetRewardLine would wrap: in New1Vamo, 1 allows only
    // adding and 20 only subtracting, while 15 in New2Fishman allows neither.
    return LineButtons{k + 1 != counts.size(), k != 0};
}
