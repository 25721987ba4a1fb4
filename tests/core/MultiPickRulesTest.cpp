// The rules of the multi-round pick: a box's value from its two or three draws, the line-bet value of a box,
// which box may be opened, and a whole play with a random player (its draws, its bounds and its mean).
#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

#include "base/Xoshiro256.h"
#include "core/FeatureRules.h"
#include "core/MultiPickRules.h"

namespace {

using R = MultiPickRules;

// Answers scripted draws in order, checking each against the bound it is asked under.
struct ScriptedDraws {
    std::deque<std::pair<uint32_t, uint32_t>> script;  // (bound, value)
    uint32_t Below(uint32_t n) {
        EXPECT_FALSE(script.empty()) << "a draw below " << n << " past the script";
        if (script.empty()) return 0;
        const auto [bound, value] = script.front();
        script.pop_front();
        EXPECT_EQ(bound, n) << "the draws come in another order";
        return value;
    }
};

TEST(MultiPickRulesTest, ABoxIsTheSumOfTwoOrThreeDraws) {
    struct Case {
        std::vector<uint32_t> draws;  // the count draw (0: two, 1: three), then the table rows
        int64_t value;
    };
    const Case cases[] = {
        {{0, 0, 159}, 45},         // 10 + 35
        {{0, 10, 14}, 10},         // the least: two fives
        {{1, 317, 321, 320}, 750},  // the most: three times 250
        {{1, 30, 9, 39}, 30},      // both ranges of 10
        {{0, 298, 299}, 175},      // the edge of 75 and 100
    };
    for (const Case& c : cases) {
        ScriptedDraws rng;
        rng.script.push_back({2, c.draws[0]});
        for (size_t k = 1; k < c.draws.size(); ++k) rng.script.push_back({MultiPickPrizes::kDrawRange, c.draws[k]});
        EXPECT_EQ(R::DrawBoxValue([&rng](uint32_t n) { return rng.Below(n); }), c.value) << c.value;
        EXPECT_TRUE(rng.script.empty());
    }
}

TEST(MultiPickRulesTest, BoxValuesStayBetweenTenAndSevenHundredFifty) {
    Xoshiro256 rng(11);
    auto below = [&rng](uint32_t n) { return rng.Below(n); };
    int64_t least = R::kMostBoxValue, most = R::kLeastBoxValue;
    for (int i = 0; i < 100'000; ++i) {
        const int64_t v = R::DrawBoxValue(below);
        least = std::min(least, v);
        most = std::max(most, v);
    }
    EXPECT_EQ(R::kLeastBoxValue, 10);
    EXPECT_EQ(R::kMostBoxValue, 750);
    EXPECT_GE(least, R::kLeastBoxValue);
    EXPECT_LE(most, R::kMostBoxValue);
    EXPECT_LT(least, 20);  // both ends are reached in practice
    EXPECT_GT(most, 500);
}

TEST(MultiPickRulesTest, EachBoxIsValuedByTheLineBetRule) {
    struct Case { int64_t value, bet; int lines; int64_t coins; };
    const Case cases[] = {
        {45, 1500, 15, 4500},   // 45 x the line bet of 100
        {7, 1000, 15, 466},     // truncated
        {750, 30000, 15, 1500000},
        {20, 25, 50, 10},
        {20, 1000, 0, 0},       // no lines, no prize
    };
    for (const Case& c : cases) EXPECT_EQ(R::BoxCoins(c.value, c.bet, c.lines), c.coins) << c.value << " " << c.bet;
    EXPECT_TRUE(R::MayOpen(1, false));
    EXPECT_FALSE(R::MayOpen(0, false));  // the picks are used up
    EXPECT_FALSE(R::MayOpen(3, true));   // an open box stays open
}

TEST(MultiPickRulesTest, APlayOpensAsManyBoxesAsTheItemFoundAndAddsTheirLineBetValues) {
    ScriptedDraws rng;
    // The numbers' bytes: 3 (byte 10), 4 (byte 99), 2 (byte 200) in item order.
    for (uint32_t b : {200u, 10u, 99u}) rng.script.push_back({256, b});
    // Each box is two draws, 10 and a second one: boxes worth 20 15 16 17 18 25 22 30 32.
    const uint32_t second[R::kBoxes] = {0, 10, 15, 20, 25, 40, 50, 60, 80};
    for (uint32_t row : second) {
        rng.script.push_back({2, 0});
        rng.script.push_back({MultiPickPrizes::kDrawRange, 0});
        rng.script.push_back({MultiPickPrizes::kDrawRange, row});
    }
    rng.script.push_back({3, 1});  // the second item: 4 picks
    // Picks among the closed boxes in index order: box 8, box 0, box 5 (the fifth closed one of 1..7), box 1.
    rng.script.push_back({9, 8});
    rng.script.push_back({8, 0});
    rng.script.push_back({7, 4});
    rng.script.push_back({6, 0});
    // Values 32, 20, 25, 15 at a line bet of 100 (bet 1500 on 15 lines).
    EXPECT_EQ(PlayMultiPick(rng, 1500, 15), (32 + 20 + 25 + 15) * 100);
    EXPECT_TRUE(rng.script.empty());
}

TEST(MultiPickRulesTest, RandomPlaysOpenThreeBoxesOnAverageAndStayWithinTheLargestPrize) {
    // At a line bet of 1 a play's coins are its boxes' values: 3 picks of 2.5 draws of the table's mean.
    double tableSum = 0;
    for (int r = 0; r < MultiPickPrizes::kDrawRange; ++r) tableSum += MultiPickPrizes::GetBonusProbability(r);
    const double expected = 3.0 * 2.5 * tableSum / MultiPickPrizes::kDrawRange;
    Xoshiro256 rng(5);
    constexpr int kPlays = 200'000;
    double sum = 0;
    int64_t most = 0;
    for (int i = 0; i < kPlays; ++i) {
        const int64_t coins = PlayMultiPick(rng, 15, 15);
        sum += double(coins);
        most = std::max(most, coins);
    }
    EXPECT_NEAR(sum / kPlays, expected, expected * 0.01);
    EXPECT_LE(most, LargestBonusUnits(BonusGame::MultiPick));
}

}  // namespace
