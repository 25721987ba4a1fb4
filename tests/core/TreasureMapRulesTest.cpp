// The treasure map's rules: the chance of a fragment by the count, free spins and the map on screen; the
// count that never passes a full map; the box's multiplier bands and its win; the decoy numbers.
#include <gtest/gtest.h>

#include "core/ListedRng.h"

#include <deque>
#include <limits>
#include <vector>

#include "core/TreasureMapRules.h"

namespace {


}  // namespace

TEST(TreasureMapRulesTest, TheChanceFollowsTheCountAndIsNoneDuringFreeSpinsOrWithTheMapShown) {
    struct Case {
        int32_t count;
        bool freeSpins, shown;
        int32_t chance;
    };
    const Case cases[] = {{0, false, false, 18}, {1, false, false, 18}, {2, false, false, 13}, {3, false, false, 18},
                          {5, false, false, 18}, {6, false, false, 10}, {7, false, false, 18}, {8, false, false, 18},
                          {9, false, false, 8},  {2, true, false, 0},   {0, true, false, 0},   {3, false, true, 0},
                          {9, true, true, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(TreasureMapRules::Chance(c.count, c.freeSpins, c.shown), c.chance)
            << c.count << " free " << c.freeSpins << " shown " << c.shown;
}

TEST(TreasureMapRulesTest, AFragmentIsFoundBelowTheChanceWithOneDrawOfAHundred) {
    const std::pair<uint32_t, bool> at13[] = {{0, true}, {12, true}, {13, false}, {99, false}};
    for (auto [r, found] : at13) {
        ListedRng rng{{r}, {}};
        EXPECT_EQ(DrawFragment(rng, 13), found) << r;
        EXPECT_EQ(rng.asked, std::vector<uint32_t>{100});
    }
    // A chance of none still takes its draw, so the stream does not depend on the count.
    ListedRng none{{0}, {}};
    EXPECT_FALSE(DrawFragment(none, 0));
    EXPECT_EQ(none.asked.size(), 1u);
}

TEST(TreasureMapRulesTest, TheCountStopsAtAFullMap) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {1, 2}, {8, 9}, {9, 10}, {10, 10}, {-3, 1}};
    for (auto [before, after] : cases) EXPECT_EQ(TreasureMapRules::AddFragment(before), after) << before;
    EXPECT_FALSE(TreasureMapRules::IsFull(9));
    EXPECT_TRUE(TreasureMapRules::IsFull(10));
}

TEST(TreasureMapRulesTest, TheBoxMultiplierComesFromItsBandAtTheBoundaries) {
    struct Case {
        uint32_t band, within;
        int32_t multiplier;
        uint32_t range;  // the second draw's range: the band's width
    };
    const Case cases[] = {{0, 0, 3, 5},    {84, 4, 7, 5},     {85, 0, 1, 2},    {89, 1, 2, 2},
                          {90, 0, 10, 6},  {98, 5, 15, 6},    {99, 0, 20, 11},  {99, 10, 30, 11}};
    for (const Case& c : cases) {
        ListedRng rng{{c.band, c.within}, {}};
        EXPECT_EQ(DrawBoxMultiplier(rng), c.multiplier) << c.band << "/" << c.within;
        EXPECT_EQ(rng.asked, (std::vector<uint32_t>{100, c.range})) << c.band;
    }
}

TEST(TreasureMapRulesTest, TheBoxWinsItsMultiplierTimesTheTotalBet) {
    EXPECT_EQ(TreasureMapRules::BoxWin(7, 2000), 14000);
    EXPECT_EQ(TreasureMapRules::BoxWin(1, 25), 25);
    EXPECT_EQ(TreasureMapRules::BoxWin(0, 2000), 0);
    EXPECT_EQ(TreasureMapRules::BoxWin(30, 0), 0);
    EXPECT_EQ(TreasureMapRules::BoxWin(30, std::numeric_limits<int64_t>::max() / 2), std::numeric_limits<int64_t>::max());
}

TEST(TreasureMapRulesTest, DecoysAreMostlySmallNumbers) {
    struct Case {
        std::deque<uint32_t> draws;
        int32_t decoy;
        size_t draws_taken;
    };
    const Case cases[] = {
        {{0}, 1, 1},          // 1: kept
        {{14}, 15, 1},        // 15: below the high numbers, kept
        {{15, 89, 6}, 7, 3},  // 16, then redrawn from 1..7
        {{29, 0, 0}, 1, 3},   // 30, redrawn
        {{15, 90}, 16, 2},    // 16 kept one time in ten
        {{29, 99}, 30, 2},
    };
    for (const Case& c : cases) {
        ListedRng rng{c.draws, {}};
        EXPECT_EQ(DrawDecoy(rng), c.decoy);
        EXPECT_EQ(rng.asked.size(), c.draws_taken);
        EXPECT_EQ(rng.asked.front(), 30u);
    }
}
