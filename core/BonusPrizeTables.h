#pragma once
// The fixed prize tables of the bonus games, one group per game family. Each drawing function has a twin that
// takes the draw itself, so the simulators can feed their own generators and tests can pick any row.
#include <array>
#include <cstdint>

// The chest pick of the New1Vamo machines (New1TheElfOfTheRoseBonus, New1VamoTrodOnTheLoafBonus):
// five prizes in multiples of the total bet.
struct ChestPickPrizes {
    static constexpr int kDrawRange = 1000;
    static std::array<int32_t, 5> GetBonusProbability(int r);
};

// The multi-round pick of the New2Fishman machines (New2NightingaleBonus, New2TinSoldierBonus): one prize
// value in multiples of the line bet.
struct MultiPickPrizes {
    static constexpr int kDrawRange = 322;
    static int32_t GetBonusProbability(int r);
};

// The treasure game of the New4Hexbrea machines (New4TheSnowQueenBonusA, New4ThumbelinaBonusA): thirteen prizes
// and the prize of the treasure pieces found, in multiples of the line bet, by the number of BonusA symbols.
struct TreasurePrizes {
    static std::array<int32_t, 13> GetBonusProbability(int NowBonusANum);
    static int32_t GetBonusTreasureMultiple(int NowBonusANum, int TreasureCount);
};

// The board walk of the New4Hexbrea machines (New4TheSnowQueenBonusB, New4ThumbelinaBonusB): the multiplier of
// each of the 23 steps; step 11 is the big step.
struct BoardPrizes {
    static constexpr int kSteps = 23;
    static constexpr int kBigStep = 11;
    static constexpr std::array<int32_t, kSteps> Multiple = {1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 4, 16,
                                                             4, 3, 2, 2, 2, 1, 1, 1, 1, 1, 1};
};
