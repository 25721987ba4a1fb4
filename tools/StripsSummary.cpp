/*
 * Counts the symbols of a set of reel strips, then writes the counts as Markdown tables or as one
 * JSON object. SummarizeStrips adds one entry per reel to lengths, perReel and perRow, so one reel
 * index serves all three in both writers. The tables take their rows from the shared symbol list
 * and print 0 for a symbol a reel lacks, while the JSON lists just the symbols a reel has.
 */
#include "tools/StripsSummary.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "tools/ToolCommon.h"

StripsSummary SummarizeStrips(const ReelStrips& strips) {
    StripsSummary s;
    for (const ReelStrip& strip : strips) {
        s.lengths.push_back(static_cast<int>(strip.size()));
        std::map<CardType, int> reel;
        for (CardType x : strip) ++reel[x];
        std::array<std::map<CardType, int>, 3> rows;
        // The last position is no start, which matches the Stops row of length - 1. A strip of 5
        // has starts 0 to 3, and start 3 shows positions 3, 4 and 0, hence the modulo. An empty
        // strip gives -1 starts, so the loop is skipped and nothing is divided by zero.
        const int starts = static_cast<int>(strip.size()) - 1;
        for (int start = 0; start < starts; ++start)
            for (int r = 0; r < 3; ++r) ++rows[r][strip[(start + r) % strip.size()]];
        // The search keeps the list free of duplicates when several reels carry the same symbol.
        for (const auto& [x, n] : reel)
            if (std::find(s.symbols.begin(), s.symbols.end(), x) == s.symbols.end()) s.symbols.push_back(x);
        s.perReel.push_back(reel);
        s.perRow.push_back(rows);
    }
    // Reels add symbols as they are first met, so sorting is what gives the tables a fixed row
    // order.
    std::sort(s.symbols.begin(), s.symbols.end());
    return s;
}

namespace {
int CountOf(const std::map<CardType, int>& m, CardType x) {
    // Uses find because operator[] cannot be called on a const map.
    auto it = m.find(x);
    return it == m.end() ? 0 : it->second;
}
}  // namespace

std::string StripsSummaryMarkdown(const StripsSummary& s) {
    std::ostringstream out;
    const size_t reels = s.lengths.size();
    auto header = [&](const std::string& first) {
        out << "| " << first << " |";
        for (size_t j = 0; j < reels; ++j) out << " Reel " << j + 1 << " |";
        out << "\n|---|";
        for (size_t j = 0; j < reels; ++j) out << "---:|";
        out << "\n";
    };
    out << "Symbols per reel:\n\n";
    header("Symbol");
    for (CardType x : s.symbols) {
        out << "| " << CardTypeName(x) << " |";
        for (size_t j = 0; j < reels; ++j) out << " " << CountOf(s.perReel[j], x) << " |";
        out << "\n";
    }
    out << "| Length |";
    for (size_t j = 0; j < reels; ++j) out << " " << s.lengths[j] << " |";
    out << "\n| Stops |";
    for (size_t j = 0; j < reels; ++j) out << " " << s.lengths[j] - 1 << " |";
    out << "\n\n";
    static const char* rowNames[3] = {"top", "middle", "bottom"};
    for (int r = 0; r < 3; ++r) {
        out << "Stops showing each symbol in the " << rowNames[r] << " row:\n\n";
        header("Symbol");
        for (CardType x : s.symbols) {
            out << "| " << CardTypeName(x) << " |";
            for (size_t j = 0; j < reels; ++j) out << " " << CountOf(s.perRow[j][r], x) << " |";
            out << "\n";
        }
        out << "\n";
    }
    return out.str();
}

std::string StripsSummaryJson(GameMode mode, const StripsSummary& s) {
    auto counts = [](const std::map<CardType, int>& symbols) {
        Json out = Json::object();
        for (const auto& [x, n] : symbols) out[std::string(CardTypeName(x))] = n;
        return out;
    };
    Json reels = Json::array();
    for (size_t j = 0; j < s.lengths.size(); ++j) {
        Json rows = Json::array();
        for (int r = 0; r < 3; ++r) rows.push_back(counts(s.perRow[j][r]));
        reels.push_back({{"length", s.lengths[j]}, {"symbols", counts(s.perReel[j])}, {"rows", rows}});
    }
    return JsonText({{"mode", GameModeName(mode)}, {"reels", reels}});
}
