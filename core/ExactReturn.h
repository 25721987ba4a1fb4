#pragma once
// The exact base-game figures of a mode: every combination of reel stops the draw can give counts once. Reels
// are independent, so the stops are walked reel by reel and a prefix whose lines have all ended is finished with
// the distribution of the scatter counts that the remaining reels can add, instead of visiting each of them.
#include <cstdint>
#include <string>
#include <vector>

#include "core/LevelData.h"

struct ExactResult {
    GameMode mode = GameMode::New3atk;
    int lines = 0;
    int64_t bet = 100;
    int spinMultiple = 1;
    uint64_t combinations = 0;
    int64_t sumCoins = 0;
    unsigned __int128 sumSquares = 0;
    uint64_t hits = 0;
    // Line triggers found while walking (BonusA records of 4 and of 5), summed over combinations, and the
    // combinations with at least one.
    uint64_t bonusA4 = 0, bonusA5 = 0, bonusAAny = 0;
    double seconds = 0;

    double Return() const;               // coins won / coins bet
    double HitFrequency() const;
    double StandardDeviation() const;    // of one spin's return, in bets
};

ExactResult ExactBaseReturn(GameMode mode, const ReelStrips& strips, int lines, int64_t bet = 100, int spinMultiple = 1,
                            int threads = 1);

// Probabilities of the counted specials of a window: P(count of the symbol = k), k = 0 .. 15.
struct SpecialDistribution {
    CardType symbol = CardType::None;
    std::vector<double> probability;
    double AtLeast(int k) const;
};
SpecialDistribution SpecialCountDistribution(GameMode mode, const ReelStrips& strips, CardType symbol);

// The paying combinations of the line and scatter wins: expected records per spin and their multiple.
struct CombinationRow {
    std::string type;      // symbol name ("None" for wilds only)
    int num = 0;
    bool positive = true;
    bool wilds = false;    // paid by the wild array (two or more opening wilds)
    bool scatter = false;
    double multiple = 0;
    double perSpin = 0;    // expected number of such records in one spin
};
std::vector<CombinationRow> CombinationTable(GameMode mode, const ReelStrips& strips, int lines, int spinMultiple = 1);
