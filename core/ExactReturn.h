#pragma once
// The exact base-game figures of a mode: every combination of reel stops the draw can give counts once. Reels
// are independent, so the stops are walked reel by reel and a prefix whose lines have all ended is finished with
// the distribution of the scatter counts that the remaining reels can add, instead of visiting each of them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/LevelData.h"

struct ExactResult {
    GameMode mode = GameMode::New3atk;
    int lines = 0;
    int64_t bet = 100;
    int spinMultiple = 1;
    // Every stop combination by the sum of multiples its window pays: (sum, combinations), ascending. The
    // figures of any bet follow from it (ValueAt, AtBet) without walking the combinations again.
    std::vector<std::pair<int64_t, uint64_t>> multiples;
    // The figures at `bet`.
    uint64_t combinations = 0;
    __int128 sumCoins = 0;
    long double sumSquares = 0;  // of each combination's coins (the spread needs no more precision)
    uint64_t hits = 0;
    // Line triggers found while walking (BonusA records of 4 and of 5), summed over combinations, and the
    // combinations with at least one.
    uint64_t bonusA4 = 0, bonusA5 = 0, bonusAAny = 0;
    double seconds = 0;

    // The figures at another bet: coins valued as the game values them, (bet x multiples) / lines truncated.
    void ValueAt(int64_t bet);
    ExactResult AtBet(int64_t bet) const;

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

// The return of the game's own play that follows exactly from per-spin figures. A paid spin grants free spins
// (FreeSpinAwardOf); every free spin may grant more; the machine plays them all in its free-spin mode. When
// the free spins are alike and independent (no sticky wilds, pays that do not follow spinMultiple), the series
// holds E[N] = granted / (1 - granted per free spin) spins on average and pays E[N] times the return of one free
// spin (Wald's identity). Bonus games are not counted: the machine plays none yet, so in play they pay nothing.
struct PlayReturnFigures {
    bool exact = false;          // false: the free spins are not alike (see why)
    std::string why;             // why the play return is not exact here
    double grantedPerSpin = 0;   // free spins a paid spin grants, on average
    double grantedPerFreeSpin = 0;
    double freeSpinsPerSpin = 0; // E[N] per paid spin
    double baseReturn = 0;
    double freeReturn = 0;
    double Return() const { return baseReturn + freeReturn; }
};
// base: the exact figures of the mode at a bet; freePerSpin: those of the free-spin mode it enters
// (FreeSpinModeOf) at the same bet and lines, on freeStrips (the same as base for a mode that plays its free
// spins on itself).
PlayReturnFigures PlayReturnOf(GameMode mode, const ReelStrips& strips, const ExactResult& base,
                               const ReelStrips& freeStrips, const ExactResult& freePerSpin);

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
