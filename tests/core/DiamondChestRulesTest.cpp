// The diamond chest's table: whole-number weights out of 10^9 that cover every draw, in table order.
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "core/DiamondChestRules.h"

namespace {
using R = DiamondChestRules;

// The draws that win the prize of these coins.
int64_t DrawsOf(int64_t coins) {
    for (const R::Prize& p : R::Prizes())
        if (p.coins == coins) return p.weight;
    return -1;
}

TEST(DiamondChestRulesTest, TheWeightsAreTheChancesTimesTenToTheSeventhAndCoverTheDraw) {
    int64_t total = 0;
    std::set<int64_t> coins;
    for (const R::Prize& p : R::Prizes()) {
        EXPECT_GT(p.weight, 0);
        total += p.weight;
        coins.insert(p.coins);
    }
    EXPECT_EQ(total, R::kTotalWeight);
    EXPECT_EQ(coins.size(), size_t(R::kPrizeCount));
    // 12 %, 9 %, 0.0099999 % and 0.0000001 % of 10^9 draws.
    const struct {
        int64_t coins;
        int64_t draws;
    } cases[] = {{10125, 120000000}, {9000, 90000000}, {4433675, 99999}, {1000000000000, 1}, {111955489749, 200},
                 {500, 5000000}, {259492, 9870000}};
    for (const auto& c : cases) EXPECT_EQ(DrawsOf(c.coins), c.draws) << c.coins;
}

TEST(DiamondChestRulesTest, DrawsWalkThePrizesInTableOrder) {
    const auto& prizes = R::Prizes();
    EXPECT_EQ(prizes.front().coins, 500);
    EXPECT_EQ(prizes[12].coins, 7214);  // the second column starts
    EXPECT_EQ(prizes[24].coins, 172995);  // the third
    EXPECT_EQ(prizes.back().coins, R::kMaxReward);
    // Every prize owns exactly the draws from its running total to the next.
    int64_t below = 0;
    for (int i = 0; i < R::kPrizeCount; ++i) {
        const int64_t first = below, last = below + prizes[size_t(i)].weight - 1;
        EXPECT_EQ(R::PrizeIndex(first), i);
        EXPECT_EQ(R::PrizeIndex(last), i);
        below = last + 1;
    }
    // The top draw wins the jackpot, and only it does.
    EXPECT_EQ(R::PrizeCoins(R::kTotalWeight - 1), 1000000000000);
    EXPECT_EQ(R::PrizeCoins(R::kTotalWeight - 2), 111955489749);
}

TEST(DiamondChestRulesTest, ADrawOutsideTheRangeWinsNothing) {
    for (int64_t draw : {int64_t(-1), R::kTotalWeight, int64_t(5000000000)}) {
        EXPECT_EQ(R::PrizeIndex(draw), -1) << draw;
        EXPECT_EQ(R::PrizeCoins(draw), 0) << draw;
    }
}

}  // namespace
