/*
 * Checks the numbers each level brings: the maximum bet, the experience to the next level, the
 * reward for leaving the level and the list of bets. Listed levels are compared with fixed values,
 * while levels from 51 on are also checked by their rule, the maximum bet times a count chosen by
 * the level's last digit. The rest covers levels out of range, which read as the nearest valid
 * level and log an error, and amounts that would overflow, which stop at the 64-bit limits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/Math.h"
#include "base/Money.h"
#include "engine/Log.h"
#include "economy/LevelTables.h"

namespace {

// One level with its expected numbers. From 51 on the two are tied: level 59 needs 9 bets of
// 48000, which is 432000, and level 60 needs 11 of 76800, which is 844800.
struct LevelCase {
    int level;
    int64_t maxBet;
    int64_t expToLevelUp;
};

// Hand-tabled levels, the first levels of the formula and a few further tens.
const LevelCase kLevels[] = {
    {1, 25, 100},         {2, 25, 700},          {3, 25, 1675},          {4, 50, 3500},
    {5, 250, 5000},       {10, 750, 19500},      {11, 1000, 24000},      {12, 5000, 75000},
    {16, 5000, 55000},    {17, 7500, 60000},     {21, 7500, 75000},      {22, 10000, 80000},
    {24, 10000, 100000},  {25, 15000, 105000},   {29, 15000, 135000},    {30, 20000, 160000},
    {39, 20000, 300000},  {40, 30000, 270000},   {50, 30000, 270000},    {51, 48000, 528000},
    {59, 48000, 432000},  {60, 76800, 844800},   {70, 122800, 1350800},  {100, 503300, 5536300},
};

TEST(LevelTables, MaxBetAndExperienceByLevel) {
    for (const LevelCase& c : kLevels) {
        EXPECT_EQ(LevelTables::GetCurMaxBet(c.level), c.maxBet) << "level " << c.level;
        EXPECT_EQ(LevelTables::GetExpToLevelUP(c.level), c.expToLevelUp) << "level " << c.level;
    }
}

TEST(LevelTables, FormulaLevelsUseTheLastTenCountsByLastDigit) {
    // Indexed by the level's last digit, so level 60 takes the first entry, 11, and level 59 the
    // last, 9. The experience needed can therefore fall inside a ten although the bet stays the
    // same.
    const int64_t counts[10] = {11, 11, 11, 12, 12, 12, 13, 13, 13, 9};
    for (int level = 51; level <= 250; ++level) {
        EXPECT_EQ(LevelTables::GetLevelUpCount(level), counts[level % 10]) << level;
        EXPECT_EQ(LevelTables::GetExpToLevelUP(level), counts[level % 10] * LevelTables::GetCurMaxBet(level)) << level;
        // Maximum bets are whole hundreds, as with 122800 at level 70.
        EXPECT_EQ(LevelTables::GetCurMaxBet(level) % 100, 0) << level;
    }
}

TEST(LevelTables, MaxBetNeverFallsAndGrowsEveryTenLevels) {
    // Starts at 2 because each level is compared with the one before, and level 0 would be out of
    // range.
    for (int level = 2; level <= 400; ++level)
        EXPECT_GE(LevelTables::GetCurMaxBet(level), LevelTables::GetCurMaxBet(level - 1)) << level;
    // Within a ten the bet is flat: 51-59, then 60-69 ...
    for (int level = 61; level <= 69; ++level) EXPECT_EQ(LevelTables::GetCurMaxBet(level), 76800);
}

TEST(LevelTables, LevelsBeyondTheLastReadAsTheLastWithAnError) {
    const int64_t last = LevelTables::GetCurMaxBet(LevelTables::kMaxLevel);
    // The first level past the end and the largest int are both tried; the latter would overflow
    // if the level were raised before the range check.
    for (int level : {LevelTables::kMaxLevel + 1, 1000, 100000, std::numeric_limits<int>::max()}) {
        // A fresh capture for each level, so a line logged for an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_EQ(LevelTables::GetCurMaxBet(level), last) << level;
        EXPECT_EQ(LevelTables::GetExpToLevelUP(level), LevelTables::GetExpToLevelUP(LevelTables::kMaxLevel)) << level;
        // The message names the level that was asked for, not the one used in its place.
        EXPECT_TRUE(log.Contains("GetCurMaxBet level error " + std::to_string(level)));
    }
}

TEST(LevelTables, LevelsBelowOneReadAsLevelOneWithAnError) {
    LogCapture log;
    // 25 and 100 are the values of level 1. Each method logs under its own name.
    EXPECT_EQ(LevelTables::GetCurMaxBet(0), 25);
    EXPECT_EQ(LevelTables::GetExpToLevelUP(-3), 100);
    EXPECT_TRUE(log.Contains("GetCurMaxBet level error 0"));
    EXPECT_TRUE(log.Contains("GetExpToLevelUP level error -3"));
}

// The argument is the level being left, not the one reached: leaving 9 still pays 333, and leaving
// 10 is the first to pay 1333.
TEST(LevelTables, LevelUpRewardForLeavingALevel) {
    const std::pair<int, int64_t> cases[] = {
        {1, 333},   {9, 333},   {10, 1333}, {19, 1333}, {20, 1999}, {39, 2666},
        {40, 5333}, {49, 5333}, {50, 10200}, {59, 10200},
    };
    for (auto& [level, reward] : cases) EXPECT_EQ(LevelTables::GetLevelUpFreeCoins(level), reward) << level;
    for (int level = 1; level <= 9; ++level) EXPECT_EQ(LevelTables::GetLevelUpFreeCoins(level), 333) << level;
    for (int level = 40; level <= 49; ++level) EXPECT_EQ(LevelTables::GetLevelUpFreeCoins(level), 5333) << level;
}

TEST(LevelTables, BetListHoldsEachMaximumOnceAfterTen) {
    // 10 opens the list although it is no level's maximum. Levels 1 to 3 share the maximum 25,
    // which is listed once, so level 3 has the same list as level 1. Level 5 adds the 50 of level
    // 4 and its own 250.
    EXPECT_EQ(LevelTables::GetBetList(1), (std::vector<int64_t>{10, 25}));
    EXPECT_EQ(LevelTables::GetBetList(3), (std::vector<int64_t>{10, 25}));
    EXPECT_EQ(LevelTables::GetBetList(5), (std::vector<int64_t>{10, 25, 50, 250}));
    EXPECT_EQ(LevelTables::GetBetList(50),
              (std::vector<int64_t>{10, 25, 50, 250, 500, 750, 1000, 5000, 7500, 10000, 15000, 20000, 30000}));
    // The 13 bets of level 50 and the new maximum, 48000.
    EXPECT_EQ(LevelTables::GetBetList(51).size(), 14u);
    EXPECT_EQ(LevelTables::GetBetList(51).back(), 48000);
    EXPECT_EQ(LevelTables::GetBetList(60).back(), 76800);
}

TEST(LevelTables, TruncateCoinsTowardZeroAndSaturates) {
    EXPECT_EQ(TruncateCoins(27000.9f), 27000);
    EXPECT_EQ(TruncateCoins(-5.9f), -5);
    // Casting a float outside the range of int64_t is undefined in C++, so such values have to be
    // caught before the cast. Not-a-number has no nearest limit and gives 0.
    EXPECT_EQ(TruncateCoins(1e30f), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(TruncateCoins(-1e30f), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(TruncateCoins(std::numeric_limits<float>::quiet_NaN()), 0);
    // 2^62 times 4 is 2^64, which would wrap to 0 in 64 bits; the product stops at the limit on
    // the side of its sign.
    EXPECT_EQ(LevelTables::MultiplySaturated(int64_t{1} << 62, 4), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(LevelTables::MultiplySaturated(-(int64_t{1} << 62), 4), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(LevelTables::MultiplySaturated(11, 48000), 528000);
}

}  // namespace
