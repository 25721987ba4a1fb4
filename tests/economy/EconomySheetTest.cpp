/*
 * Checks the economy sheet, which gathers the numbers of each level into one row and writes the
 * rows as JSON or as a text table. Build makes the rows for an inclusive range of levels, ToJson
 * and ToTable render them, and ParseLevels turns a typed range into its two ends. The rows are
 * compared with fixed values and with LevelTables, so a change to the level numbers has to be made
 * here as well.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "economy/EconomySheet.h"
#include "economy/LevelTables.h"

namespace {

TEST(EconomySheet, RowsCarryTheLevelTablesAndTheStore) {
    // Rows stand in level order from the first level asked for, so with a start at 1 level n is at
    // index n - 1: rows[49] is level 50.
    const auto rows = EconomySheet::Build(1, 200);
    ASSERT_EQ(rows.size(), 200u);
    EXPECT_EQ(rows.front().level, 1);
    EXPECT_EQ(rows.back().level, 200);

    const EconomyRow& one = rows[0];
    EXPECT_EQ(one.maxBet, 25);
    EXPECT_EQ(one.betListLength, 2);
    EXPECT_EQ(one.expToLevelUp, 100);
    // The experience to level up divided by the maximum bet: 100 / 25 is 4 here, and 528000 /
    // 48000 is 11 for level 51 below.
    EXPECT_EQ(one.spinsAtMaxBet, 4);
    EXPECT_EQ(one.levelUpReward, 333);
    EXPECT_EQ(one.oneDollarCoins, 3333);
    EXPECT_EQ(one.piggyCap, 20000);

    const EconomyRow& fifty = rows[49];
    EXPECT_EQ(fifty.betListLength, 13);
    EXPECT_EQ(fifty.levelUpReward, 10200);
    EXPECT_EQ(fifty.piggyCap, 280000);
    EXPECT_EQ(fifty.coinPacks, (StoreValues::CoinAmounts{51000, 1000, 102000, 194000, 1000, 409000, 1000, 1441000,
                                                          4800000}));

    // Level 51 brings a new maximum bet, 48000, so its bet list is one longer than the 13 of level
    // 50.
    const EconomyRow& fiftyOne = rows[50];
    EXPECT_EQ(fiftyOne.maxBet, 48000);
    EXPECT_EQ(fiftyOne.expToLevelUp, 528000);
    EXPECT_EQ(fiftyOne.spinsAtMaxBet, 11);
    EXPECT_EQ(fiftyOne.betListLength, 14);
    EXPECT_EQ(rows[99].maxBet, 503300);
    EXPECT_EQ(rows[99].expToLevelUp, 5536300);
}

TEST(EconomySheet, BetListLengthMatchesTheMachinesList) {
    // The range spans the hand-tabled levels and those of the formula from 51 on.
    const auto rows = EconomySheet::Build(1, 150);
    for (const EconomyRow& r : rows)
        EXPECT_EQ(r.betListLength, static_cast<int64_t>(LevelTables::GetBetList(r.level).size())) << r.level;
    // A range that starts late still counts the bets of the levels before it.
    EXPECT_EQ(EconomySheet::Build(120, 120).at(0).betListLength, rows[119].betListLength);
}

TEST(EconomySheet, JsonHasOneObjectPerLevelWithTheAgreedKeys) {
    const std::string text = EconomySheet::ToJson(EconomySheet::Build(40, 41));
    // accept only checks the syntax and does not throw, so a broken text is printed by the
    // assertion before parse can raise an exception.
    ASSERT_TRUE(nlohmann::json::accept(text)) << text;
    EXPECT_EQ(text.back(), '\n');
    // The ordered type keeps the keys as written; the plain json type sorts them by name, which
    // would hide a wrong order.
    const auto json = nlohmann::ordered_json::parse(text);
    ASSERT_TRUE(json.is_array());
    ASSERT_EQ(json.size(), 2u);
    // The whole object is compared, so an extra key fails as well. The row's spinsAtMaxBet, for
    // one, is not written to the JSON.
    EXPECT_EQ(json[0], nlohmann::ordered_json::parse(R"({"level": 40, "maxBet": 30000, "betListLength": 13,
        "expToLevelUp": 270000, "levelUpReward": 5333, "oneDollarCoins": 10666, "piggyCap": 180000,
        "coinPacks": [32000, 1000, 64000, 121000, 1000, 256000, 1000, 900000, 3000000]})"));
    EXPECT_EQ(json[1]["level"], 41);
    EXPECT_EQ(json[1]["expToLevelUp"], 330000);
    // The keys stand in the order of the sheet's columns.
    std::vector<std::string> keys;
    for (const auto& [key, value] : json[1].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "maxBet", "betListLength", "expToLevelUp", "levelUpReward",
                                              "oneDollarCoins", "piggyCap", "coinPacks"}));
    // No rows still give valid JSON, an empty array.
    EXPECT_EQ(nlohmann::json::parse(EconomySheet::ToJson({})), nlohmann::json::array());
}

TEST(EconomySheet, TableMarksHiddenPacks) {
    const std::string table = EconomySheet::ToTable(EconomySheet::Build(39, 40));
    EXPECT_NE(table.find("$99.99"), std::string::npos);
    EXPECT_NE(table.find("3000000"), std::string::npos);
    EXPECT_NE(table.find("260000"), std::string::npos);
    // The header, one line per level and the legend.
    size_t lines = 0;
    // The comparison adds 1 for each line break. Two levels make 1 + 2 + 1 = 4 lines, so the
    // legend has to end with a break too.
    for (char c : table) lines += c == '\n';
    EXPECT_EQ(lines, 4u);
}

TEST(EconomySheet, LevelRanges) {
    struct Case { const char* text; bool ok; int first; int last; };
    // A single number stands for both ends. The ends must lie in 1 to 100000 with the first not
    // above the last, and blanks or trailing text are refused. 99999999999 does not fit an int and
    // has to be refused, not wrapped to some other level.
    const Case cases[] = {
        {"1-200", true, 1, 200}, {"7", true, 7, 7},   {"50-50", true, 50, 50}, {"1-100000", true, 1, 100000},
        {"0-5", false, 0, 0},    {"5-3", false, 0, 0}, {"", false, 0, 0},       {"a-b", false, 0, 0},
        {"-5", false, 0, 0},     {"1-", false, 0, 0},  {"1-2-3", false, 0, 0},  {"1-100001", false, 0, 0},
        {" 1-2", false, 0, 0},   {"99999999999-1", false, 0, 0},
    };
    for (const Case& c : cases) {
        // -1 is no valid level, so it shows below that a refused text leaves first untouched.
        int first = -1;
        int last = -1;
        // The returned text is the error; an empty one means success.
        const std::string error = EconomySheet::ParseLevels(c.text, first, last);
        EXPECT_EQ(error.empty(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(first, c.first) << c.text;
            EXPECT_EQ(last, c.last) << c.text;
        } else {
            EXPECT_EQ(first, -1) << c.text;
        }
    }
}

}  // namespace
