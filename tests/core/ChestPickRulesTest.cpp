// The chest pick's rules: which row a draw gives, the order the keys put it in, what a pick of each chest
// wins, and a whole game played by a uniform player from its draws.
#include <gtest/gtest.h>

#include "core/ListedRng.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "core/ChestPickRules.h"

namespace {

using Prizes = ChestPickRules::Prizes;


}  // namespace

TEST(ChestPickRulesTest, TheDrawPicksOneOfThreeRowsAtItsBoundaries) {
    const Prizes first{5, 10, 20, 30, 50}, second{15, 30, 60, 90, 150}, third{50, 100, 200, 300, 500};
    const std::pair<int, Prizes> cases[] = {{0, first},    {887, first}, {888, second},
                                            {989, second}, {990, third}, {999, third}};
    for (const auto& [r, row] : cases) EXPECT_EQ(ChestPickPrizes::GetBonusProbability(r), row) << r;
}

TEST(ChestPickRulesTest, KeysOrderTheRowSmallestFirstAndTiesKeepTheirOrder) {
    struct Case {
        ChestPickRules::Keys keys;
        Prizes chests;
    };
    const Case cases[] = {{{200, 10, 10, 99, 0}, {50, 10, 20, 30, 5}},
                          {{0, 1, 2, 3, 4}, {5, 10, 20, 30, 50}},
                          {{4, 3, 2, 1, 0}, {50, 30, 20, 10, 5}},
                          {{7, 7, 7, 7, 7}, {5, 10, 20, 30, 50}},
                          {{255, 0, 255, 0, 128}, {10, 30, 50, 5, 20}}};
    for (const Case& c : cases) EXPECT_EQ(ChestPickRules::Order({5, 10, 20, 30, 50}, c.keys), c.chests);
}

TEST(ChestPickRulesTest, APickWinsItsChestsPrizeTimesTheTotalBet) {
    const Prizes chests{50, 10, 20, 30, 5};
    EXPECT_EQ(ChestPickRules::PickWin(chests, 0, 1000), 50000);
    EXPECT_EQ(ChestPickRules::PickWin(chests, 4, 1000), 5000);
    EXPECT_EQ(ChestPickRules::PickWin(chests, 2, 7), 140);
    // An index that is no chest wins nothing and reads nothing.
    EXPECT_EQ(ChestPickRules::PickWin(chests, -1, 1000), 0);
    EXPECT_EQ(ChestPickRules::PickWin(chests, 5, 1000), 0);
}

TEST(ChestPickRulesTest, AtATotalBetOfOneThousandPrizesRunFromFiveThousandToHalfAMillion) {
    int64_t lowest = INT64_MAX, highest = 0;
    for (int r = 0; r < ChestPickPrizes::kDrawRange; ++r)
        for (int32_t value : ChestPickPrizes::GetBonusProbability(r)) {
            lowest = std::min(lowest, TotalBetPrize(value, 1000));
            highest = std::max(highest, TotalBetPrize(value, 1000));
        }
    EXPECT_EQ(lowest, 5000);
    EXPECT_EQ(highest, 500000);
}

TEST(ChestPickRulesTest, AGameDrawsTheRowThenOneKeyPerChestThenThePick) {
    struct Case {
        std::deque<uint32_t> draws;  // row, five keys, pick
        int64_t coins;
    };
    const Case cases[] = {{{887, 200, 10, 10, 99, 0, 0}, 50 * 40},  // first row, chest 0 holds 50
                          {{888, 200, 10, 10, 99, 0, 4}, 15 * 40},  // second row, chest 4 holds its 15
                          {{990, 0, 1, 2, 3, 4, 3}, 300 * 40},
                          {{999, 9, 9, 9, 9, 9, 2}, 200 * 40}};
    for (const Case& c : cases) {
        ListedRng rng{c.draws, {}};
        EXPECT_EQ(PlayChestPick(rng, 40), c.coins) << c.draws.front();
        EXPECT_TRUE(rng.answers.empty());
        EXPECT_EQ(rng.asked, (std::vector<uint32_t>{1000, 256, 256, 256, 256, 256, 5}));
    }
}

TEST(ChestPickRulesTest, WhateverTheKeysTheFivePicksWinTheWholeRow) {
    // A uniform pick of the ordered row is a uniform pick of the row: the order never changes the game's worth.
    for (const std::deque<uint32_t>& keys :
         {std::deque<uint32_t>{3, 1, 4, 1, 5}, std::deque<uint32_t>{255, 254, 0, 0, 128}}) {
        std::vector<int64_t> wins;
        for (uint32_t pick = 0; pick < 5; ++pick) {
            ListedRng rng{{950}, {}};
            rng.answers.insert(rng.answers.end(), keys.begin(), keys.end());
            rng.answers.push_back(pick);
            wins.push_back(PlayChestPick(rng, 2));
        }
        std::sort(wins.begin(), wins.end());
        EXPECT_EQ(wins, (std::vector<int64_t>{30, 60, 120, 180, 300}));
    }
}
