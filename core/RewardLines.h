#pragma once
// The fifty paylines. Row k is payline k+1; entry j is the window row (0 top, 1 middle, 2 bottom) that the
// line crosses on reel j+1. Only the first N entries of a row are used, N being the machine's reel count.
#include <array>
#include <cstdint>
#include <vector>

using PaylineTable = std::array<std::array<int32_t, 6>, 50>;

inline constexpr PaylineTable OriginalRewardLines_Five = {{
    {1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}, {2, 2, 2, 2, 2, 2}, {0, 1, 2, 1, 0, 2}, {2, 1, 0, 1, 2, 0},
    {1, 0, 0, 0, 1, 2}, {1, 2, 2, 2, 1, 0}, {0, 0, 1, 2, 2, 1}, {2, 2, 1, 0, 0, 1}, {1, 0, 1, 2, 1, 1},
    {1, 2, 1, 0, 1, 1}, {0, 1, 1, 1, 0, 0}, {2, 1, 1, 1, 2, 0}, {0, 1, 0, 1, 0, 2}, {2, 1, 2, 1, 2, 2},
    {1, 1, 0, 1, 1, 1}, {1, 1, 2, 1, 1, 2}, {0, 0, 2, 0, 0, 0}, {2, 2, 0, 2, 2, 2}, {0, 2, 2, 2, 0, 2},
    {2, 0, 0, 0, 2, 2}, {1, 0, 2, 0, 1, 0}, {1, 2, 0, 2, 1, 0}, {0, 2, 0, 2, 0, 0}, {2, 0, 2, 0, 2, 1},
    {0, 2, 1, 0, 2, 1}, {2, 0, 1, 2, 0, 0}, {1, 0, 2, 1, 2, 2}, {0, 2, 1, 2, 0, 0}, {2, 1, 0, 0, 1, 1},
    {0, 1, 2, 2, 1, 0}, {1, 0, 1, 0, 1, 1}, {1, 2, 1, 2, 1, 0}, {0, 1, 0, 1, 2, 2}, {2, 1, 2, 0, 0, 1},
    {2, 0, 0, 1, 2, 1}, {1, 2, 2, 0, 0, 2}, {0, 0, 1, 1, 2, 1}, {2, 2, 0, 1, 0, 2}, {0, 0, 2, 2, 2, 2},
    {2, 2, 0, 0, 0, 0}, {1, 0, 2, 1, 0, 0}, {1, 2, 0, 1, 2, 2}, {0, 1, 2, 1, 1, 1}, {2, 1, 0, 2, 1, 0},
    {1, 0, 1, 2, 2, 2}, {1, 2, 1, 0, 0, 1}, {2, 2, 1, 2, 2, 0}, {0, 0, 1, 0, 0, 0}, {2, 1, 2, 0, 1, 2},
}};

// The first `line` rows of the table, each cut to `reels` entries (the active lines of a machine).
inline std::vector<std::vector<int32_t>> BuildRewardLines(int line, int reels) {
    std::vector<std::vector<int32_t>> lines;
    for (int k = 0; k < line && k < static_cast<int>(OriginalRewardLines_Five.size()); ++k) {
        lines.emplace_back(OriginalRewardLines_Five[k].begin(), OriginalRewardLines_Five[k].begin() + reels);
    }
    return lines;
}
