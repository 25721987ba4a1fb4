/*
 * Turns a draw or a symbol count into fixed prize multiples. The functions draw nothing themselves
 * and keep no state, so equal arguments give equal prizes. Where a draw is taken, the width of a
 * range is its chance, which holds only for uniform draws below the struct's kDrawRange.
 */
#include "core/BonusPrizeTables.h"

#include <string>

#include "base/Report.h"


std::array<int32_t, 5> ChestPickPrizes::GetBonusProbability(int r) {
    // Of 1000 draws, 888 land here, 102 in the next row and 10 in the last.
    if (r < 888) return {5, 10, 20, 30, 50};
    if (r < 990) return {15, 30, 60, 90, 150};
    return {50, 100, 200, 300, 500};
}


int32_t MultiPickPrizes::GetBonusProbability(int r) {
    // Upper ends of the ranges, tested in order; 10 has two ranges.
    struct Row { int last; int32_t value; };
    static constexpr Row rows[] = {{9, 10},    {14, 5},   {19, 6},   {24, 7},   {29, 8},   {39, 10},
                                   {49, 15},   {59, 12},  {79, 20},  {99, 22},  {119, 25}, {139, 27},
                                   {158, 30},  {180, 35}, {204, 45}, {223, 50}, {238, 55}, {253, 60},
                                   {268, 65},  {283, 70}, {298, 75}, {308, 100}, {316, 150}, {321, 250}};
    for (const Row& row : rows) {
        // The first end not below r wins: 12 passes 9, stops at 14 and pays 5.
        if (r <= row.last) return row.value;
    }
    return 250;
}

std::array<int32_t, 13> TreasurePrizes::GetBonusProbability(int NowBonusANum) {
    if (NowBonusANum == 5) return {10, 20, 25, 20, 25, 30, 35, 40, 65, 90, 90, 140, 190};
    if (NowBonusANum != 4) {
        Report::Error("TreasurePrizes: " + std::to_string(NowBonusANum) + " BonusA symbols; the prizes of four are used");
    }
    return {5, 10, 12, 5, 10, 15, 15, 20, 25, 30, 40, 40, 90};
}

int32_t TreasurePrizes::GetBonusTreasureMultiple(int NowBonusANum, int TreasureCount) {
    static constexpr int32_t four[] = {0, 15, 25, 75, 125, 1000};
    static constexpr int32_t five[] = {0, 35, 150, 500, 1000, 3000};
    // Both rows hold six entries, so this check keeps the index inside them.
    if (TreasureCount < 0 || TreasureCount > 5) return 0;
    return NowBonusANum == 5 ? five[TreasureCount] : four[TreasureCount];
}
