#pragma once
// The economy sheet a designer balances the game with: one row per level with the maximum bet, the length
// of the machine's bet list, the experience to the next level and the maximum-bet spins it takes, the
// coins paid for leaving the level, coins per dollar, the piggy-bank cap and the nine coin-pack amounts.
// reelwright-math economy prints it as a table or as JSON.
#include <cstdint>
#include <string>
#include <vector>

#include "economy/StoreValues.h"

struct EconomyRow {
    int level = 1;
    int64_t maxBet = 0;
    int64_t betListLength = 0;
    int64_t expToLevelUp = 0;
    int64_t spinsAtMaxBet = 0;
    int64_t levelUpReward = 0;   // paid for leaving this level
    int64_t oneDollarCoins = 0;
    int64_t piggyCap = 0;
    StoreValues::CoinAmounts coinPacks{};  // a hidden pack reads 1000
};

class EconomySheet {
public:
    static constexpr int kMaxLevel = 100000;

    // "A-B" or a single level "A", with 1 <= A <= B <= kMaxLevel. Answers "" and sets first/last, or the
    // reason the text was refused (first/last unchanged).
    static std::string ParseLevels(const std::string& text, int& first, int& last);
    static std::vector<EconomyRow> Build(int first, int last);
    // An array of one object per level with the keys level, maxBet, betListLength, expToLevelUp,
    // levelUpReward, oneDollarCoins, piggyCap and coinPacks (an array of the nine pack amounts), indented, one
    // value a line.
    static std::string ToJson(const std::vector<EconomyRow>& rows);
    // Aligned columns with a header and a legend; hidden packs show as "-".
    static std::string ToTable(const std::vector<EconomyRow>& rows);
};
