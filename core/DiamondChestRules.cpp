/*
 * Maps a draw to a prize by adding up the weights in table order until the sum passes the draw.
 * PrizeCoins goes through PrizeIndex, and both read the one table in Prizes, so chance and amount
 * stay paired. Reordering rows changes which draws win a prize but not how likely it is.
 */
#include "core/DiamondChestRules.h"

const std::array<DiamondChestRules::Prize, DiamondChestRules::kPrizeCount>& DiamondChestRules::Prizes() {
    // Chances in percent times 10^7: 0.5 % is 5,000,000 of 10^9, 0.0000001 % is 1.
    static constexpr std::array<Prize, kPrizeCount> prizes = {{
        {5000000, 500},          {5000000, 600},          {5000000, 800},         {5000000, 1000},
        {10000000, 2000},        {10000000, 3000},        {10000000, 3300},       {20000000, 3607},
        {30000000, 4002},        {40000000, 4300},        {50000000, 4500},       {60000000, 6750},
        {70000000, 7214},        {80000000, 7608},        {70000000, 8004},       {80000000, 8607},
        {90000000, 9000},        {120000000, 10125},      {80000000, 15187},      {60000000, 22781},
        {40000000, 34171},       {20000000, 51257},       {5000000, 76886},       {3000000, 115330},
        {2000000, 172995},       {9870000, 259492},       {6999000, 389239},      {6999900, 875787},
        {5999900, 1970522},      {99999, 4433675},        {30000, 33668224},      {1000, 170445385},
        {200, 111955489749},     {1, 1000000000000},
    }};
    // Checked while compiling: raising one weight stops the build until others are lowered by the
    // same amount.
    static_assert([] {
        int64_t total = 0;
        for (const Prize& p : prizes) total += p.weight;
        return total == kTotalWeight;
    }(), "the chest's weights must add up to the whole range of the draw");
    return prizes;
}

int DiamondChestRules::PrizeIndex(int64_t draw) {
    if (draw < 0 || draw >= kTotalWeight) return -1;
    int64_t below = 0;
    const auto& prizes = Prizes();
    for (int i = 0; i < kPrizeCount; ++i) {
        below += prizes[std::size_t(i)].weight;
        // Strictly less: draw 4999999 wins row 0, while 5000000 equals the first sum and goes on
        // to row 1.
        if (draw < below) return i;
    }
    return -1;  // not reached: the weights cover the range
}

int64_t DiamondChestRules::PrizeCoins(int64_t draw) {
    const int i = PrizeIndex(draw);
    // The -1 must be caught before it is used as an index.
    return i < 0 ? 0 : Prizes()[std::size_t(i)].coins;
}
