#pragma once
// How one payline is read. The machine's evaluation (SpinEvaluator::JudgeReward) walks its lines with these
// functions, and the fast tables of the simulators and of the exact calculation are built by running the very
// same functions over every symbol, so there is one set of rules for every caller.
#include <cstdint>

#include "core/CardType.h"
#include "core/CardsMultipleSetting.h"
#include "core/FeatureRules.h"
#include "core/LevelData.h"

// The run of one line on a five-reel machine, read one reel at a time (from reel 1 rightwards, or from the last
// reel leftwards).
struct LineRun {
    CardType t = CardType::None;  // the run symbol: the first non-wild symbol read, None while only wilds
    int n = 0;                    // symbols in the run
    int w = 0;                    // wilds that open the run; at least 1 once any wild has joined
    bool stopped = false;

    // Reads the next symbol; answers whether it joined the run. Once stopped the run takes nothing more.
    bool Step(CardType x);
    bool operator==(const LineRun&) const = default;
};

// The win a finished run makes, in line-bet units, and whether it stands in the win list.
struct LineOutcome {
    float multiple = 0;
    bool record = false;
};

// The multipliers of the modes (LineModeMultiple, ScatterModeMultiple) are rules of the features:
// core/FeatureRules.h.
LineOutcome FinishLine(const LineRun& run, GameMode mode, int spinMultiple, const CardsMultipleSetting& pays);

// Entry i of a pay array, or 0 where the array has no such entry.
inline int32_t PayAt(const CardsMultipleSetting::PayArray& pays, int i) {
    return i >= 0 && i < static_cast<int>(pays.size()) ? pays[i] : 0;
}

// The one line of the three-reel machine, given the symbols it crosses on reels 1, 2 and 3.
struct OldLineOutcome {
    bool record = false;
    int num = 0;       // WinNum of the record: the reels read
    float multiple = 0;
};
OldLineOutcome ReadOldLine(CardType x1, CardType x2, CardType x3, const CardsMultipleSetting& pays);
