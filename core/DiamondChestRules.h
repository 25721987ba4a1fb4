#pragma once
// The diamond chest's prize table: 34 coin prizes from 500 coins to a one-in-a-billion jackpot, each with a
// whole-number weight out of 10^9 (its chance in percent times 10^7), and the draw that maps one uniform
// integer in [0, 10^9) to a prize. Whole numbers keep every chance exact: the jackpot has weight 1, so it
// is won by exactly one of the 10^9 draws, and every draw in range wins some prize.
#include <array>
#include <cstddef>
#include <cstdint>

struct DiamondChestRules {
    struct Prize {
        int64_t weight;  // draws out of kTotalWeight that win it
        int64_t coins;
    };
    static constexpr int kPrizeCount = 34;
    static constexpr int64_t kTotalWeight = 1000000000;
    // Diamonds to open the chest, and its top prize.
    static constexpr int64_t kCost = 2;
    static constexpr int64_t kMaxReward = 1000000000000;

    // In table order: the running totals of the weights partition [0, kTotalWeight).
    static const std::array<Prize, kPrizeCount>& Prizes();
    // The prize a draw in [0, kTotalWeight) wins; -1 for a draw outside that range.
    static int PrizeIndex(int64_t draw);
    // The coins a draw wins; 0 for a draw outside the range.
    static int64_t PrizeCoins(int64_t draw);
};
