#pragma once
// Money is a signed 64-bit count of coins. Money computed in single precision is truncated toward zero,
// always here; a value beyond the range of the wallet stops at its limit rather than wrapping (2^63 is the
// first float that no longer fits).
#include <cmath>
#include <cstdint>

inline int64_t TruncateCoins(float coins) {
    constexpr float kLimit = 9223372036854775808.0f;
    if (std::isnan(coins)) return 0;
    if (coins <= -kLimit) return INT64_MIN;
    if (coins >= kLimit) return INT64_MAX;
    return static_cast<int64_t>(coins);
}

// Fractional multipliers of money (win multiples, the piggy-bank share, sale bonuses, reward shares).
inline int64_t MultiplyCoins(int64_t coins, float factor) { return TruncateCoins(static_cast<float>(coins) * factor); }
