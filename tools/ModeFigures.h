#pragma once
// The exact figures of a mode that exact and par print: the base game, the free-spin mode's return per spin,
// the return of the game's own play where it follows exactly, and the frequencies of the features; at one bet,
// and at any other from the same walk of the combinations.
#include <optional>
#include <string>
#include <vector>

#include "core/ExactReturn.h"
#include "core/LevelData.h"

struct FeatureFrequency {
    std::string name;
    std::string rule;
    double perSpin = 0;  // expected starts per base spin
};

struct ModeFigures {
    GameMode mode;
    int lines = 0;
    int64_t bet = 100;
    ReelStrips strips;
    ExactResult base;
    // The free-spin mode entered from this one, valued per free spin (spinMultiple 1, no sticky wilds).
    std::optional<GameMode> freeMode;
    std::optional<ReelStrips> freeStrips;
    std::optional<ExactResult> free;
    PlayReturnFigures play;
    std::vector<FeatureFrequency> features;

    // The same figures at another bet (the walk is not repeated).
    ModeFigures AtBet(int64_t otherBet) const;
};

// Strips of the mode and (for New1Vamo) of its free-spin mode must load; none otherwise (exit code set).
std::optional<ModeFigures> ComputeModeFigures(GameMode mode, int lines, int threads, const std::string& stripsFile = "", std::string_view own = {},
                                              int64_t bet = 100);
std::string ExactJson(const ModeFigures& figures);
int DefaultThreads();
