/*
 * Turns map counts and percent draws into chances, new counts and box prizes, keeping no state
 * between calls.
 */
#include "core/TreasureMapRules.h"

#include <algorithm>
#include <limits>

int32_t TreasureMapRules::Chance(int32_t mapCount, bool freeSpinsLeft, bool mapShown) {
    if (freeSpinsLeft || mapShown) return 0;
    switch (mapCount) {
        case 2: return 13;
        case 6: return 10;
        case 9: return 8;
        default: return 18;
    }
}

int32_t TreasureMapRules::AddFragment(int32_t mapCount) {
    return std::clamp(mapCount + 1, 1, kMaxMapCount);
}

TreasureMapRules::Band TreasureMapRules::MultiplierBand(uint32_t r) {
    // The limits are cumulative, so the order of the tests matters: over 0..99 the bands take 85,
    // 5, 9 and 1 draws.
    if (r < 85) return {3, 7};
    if (r < 90) return {1, 2};
    if (r < 99) return {10, 15};
    return {20, 30};
}

int64_t TreasureMapRules::BoxWin(int64_t multiplier, int64_t totalBet) {
    // Also keeps zero out of the division below.
    if (multiplier <= 0 || totalBet <= 0) return 0;
    // A bet this large does not exist; the prize stops at the wallet's range rather than wrapping.
    if (totalBet > std::numeric_limits<int64_t>::max() / multiplier) return std::numeric_limits<int64_t>::max();
    return multiplier * totalBet;
}
