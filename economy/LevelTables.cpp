/*
 * Answers the bet limit, experience and reward of a level from tables, and by growth past their
 * end. Public lookups pass the level through CheckLevel first, since TableIndex does no range
 * check of its own. The experience and the bet list are both built on GetCurMaxBet, so a change
 * there moves them too.
 */
#include "economy/LevelTables.h"

#include "base/Money.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "base/Report.h"
#include "economy/StoreValues.h"

namespace {

// Past the hand-made table a level reads the last ten entries by its last digit.
size_t TableIndex(int level) {
    // Level 1 reads index 0; past the table, level 123 reads index 43.
    return level <= LevelTables::kTableLevels ? static_cast<size_t>(level - 1) : static_cast<size_t>(40 + level % 10);
}

}  // namespace

int64_t LevelTables::MultiplySaturated(int64_t a, int64_t b) {
    int64_t product;
    // An overflowing product has no zero factor, so the two signs alone tell which limit it
    // passed.
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return product;
}

float LevelTables::GrowthFactor(int power) {
    return static_cast<float>(std::pow(static_cast<double>(1.6f), static_cast<double>(power)));
}

int LevelTables::CheckLevel(int level, const char* operation) {
    // A bad level is reported but still answered, as the nearest valid one.
    if (level >= 1 && level <= kMaxLevel) return level;
    Report::Error(std::string(operation) + " level error " + std::to_string(level));
    return std::clamp(level, 1, kMaxLevel);
}

int64_t LevelTables::GetCurMaxBet(int level) {
    level = CheckLevel(level, "GetCurMaxBet");
    if (level <= kTableLevels) return BetsArray[TableIndex(level)];
    const int64_t base = BetsArray[TableIndex(level)];  // 30000 for every last digit
    // The power rises every ten levels: 1 to 9 levels past the table use power 1, 10 past it use
    // power 2.
    const float factor = GrowthFactor((level - kTableLevels) / 10 + 1);
    // Integer division drops the last two digits, so 122880 becomes 122800.
    return TruncateCoins(factor * static_cast<float>(base)) / 100 * 100;
}

int64_t LevelTables::GetLevelUpCount(int level) {
    return listLevelUpCount[TableIndex(CheckLevel(level, "GetLevelUpCount"))];
}

int64_t LevelTables::GetExpToLevelUP(int level) {
    // Clamping here means GetCurMaxBet gets a valid level and does not report the same error
    // again.
    level = CheckLevel(level, "GetExpToLevelUP");
    return MultiplySaturated(listLevelUpCount[TableIndex(level)], GetCurMaxBet(level));
}

int64_t LevelTables::GetLevelUpFreeCoins(int level) {
    level = CheckLevel(level, "GetLevelUpFreeCoins");
    // In single precision and in this order: (coins per dollar x 0.1) x (level div 10 + 1).
    const float tenth = static_cast<float>(StoreValues::GetOneDollarCoins(level)) * 0.1f;
    return TruncateCoins(tenth * static_cast<float>(level / 10 + 1));
}

std::vector<int64_t> LevelTables::GetBetList(int level) {
    level = CheckLevel(level, "GetBetList");
    std::vector<int64_t> bets{10};
    for (int l = 1; l <= level; ++l) {
        const int64_t bet = GetCurMaxBet(l);
        // Levels that share a maximum add it once.
        if (std::find(bets.begin(), bets.end(), bet) == bets.end()) bets.push_back(bet);
    }
    return bets;
}
