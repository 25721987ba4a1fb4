#pragma once
// Symbol counts of a mode's strips, per reel and per window row, as the strips and par commands print them.
#include <map>
#include <string>
#include <vector>

#include "core/LevelData.h"

struct StripsSummary {
    std::vector<int> lengths;
    std::vector<CardType> symbols;                        // every symbol on the strips, in value order
    std::vector<std::map<CardType, int>> perReel;         // [reel][symbol] positions on the strip
    std::vector<std::array<std::map<CardType, int>, 3>> perRow;  // [reel][row][symbol] starts that show it there
};

StripsSummary SummarizeStrips(const ReelStrips& strips);
std::string StripsSummaryMarkdown(const StripsSummary& summary);
std::string StripsSummaryJson(GameMode mode, const StripsSummary& summary);
