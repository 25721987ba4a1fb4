// The treasure game's arithmetic: the scene table's check, the picks by the line-bet rule, the pieces and
// their prize, and a whole game by a scripted player.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "core/TreasureGameRules.h"

namespace {
struct ScriptRng {
    std::deque<uint32_t> draws;
    uint32_t Below(uint32_t n) {
        const uint32_t d = draws.front();
        draws.pop_front();
        EXPECT_LT(d, n);
        return d;
    }
};
}  // namespace

TEST(TreasureGameRulesTest, TheTableNeedsThirteenEntriesWithEachPieceOnce) {
    struct Case {
        std::vector<int32_t> table;
        std::string error;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0}, ""},
        {{0, 0, 0, 0, 0, 0, 0, 0, 5, 4, 3, 2, 1}, ""},
        {{1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0}, "12 entries, 13 expected"},
        {{1, 2, 3, 4, 6, 0, 0, 0, 0, 0, 0, 0, 0}, "entry 4 is 6, not 0 or a piece 1..5"},
        {{1, 2, 3, 4, 5, 0, 0, 0, -1, 0, 0, 0, 0}, "entry 8 is -1, not 0 or a piece 1..5"},
        {{1, 2, 3, 3, 5, 0, 0, 0, 0, 0, 0, 0, 0}, "piece 3 lies under two items"},
        {{1, 2, 3, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0}, "piece 4 lies under no item"},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckTreasureTransform(c.table), c.error);
}

TEST(TreasureGameRulesTest, PicksPayEachPrizeByTheLineBetAndCountThePieces) {
    TreasureGame game;
    game.Start(4, {5, 10, 12, 5, 10, 15, 15, 20, 25, 30, 40, 40, 90}, {0, 0, 3, 0, 0, 0, 0, 0, 0, 1, 2, 4, 5}, 1000, 15);
    const TreasurePick first = game.Pick(2);
    EXPECT_TRUE(first.picked);
    EXPECT_EQ(first.coins, 800);  // 12 x 1000 / 15
    EXPECT_EQ(first.piece, 2);
    EXPECT_FALSE(game.Pick(2).picked);   // an open bird again
    EXPECT_FALSE(game.Pick(13).picked);  // out of range
    EXPECT_FALSE(game.Pick(-1).picked);
    for (int i : {0, 9, 12}) EXPECT_FALSE(game.Pick(i).last);
    EXPECT_EQ(game.CanOpenNum(), 1);
    const TreasurePick last = game.Pick(1);
    EXPECT_TRUE(last.last);
    EXPECT_TRUE(game.Decided());
    EXPECT_FALSE(game.Pick(3).picked);  // nothing after the fifth
    EXPECT_EQ(game.ClosedCount(), 0);
    // Each prize floored on its own: 800 + 333 + 2000 + 6000 + 666.
    EXPECT_EQ(game.PickCoins(), 800 + 333 + 2000 + 6000 + 666);
    EXPECT_EQ(game.PiecesFound(), 3);
    EXPECT_EQ(game.TreasureMultiple(), 75);
    EXPECT_EQ(game.TreasureCoins(), 5000);
}

TEST(TreasureGameRulesTest, TheTreasurePrizeFollowsThePiecesAndTheSymbols) {
    struct Case {
        int bonusANum;
        int pieces;
        int32_t multiple;
    };
    for (const Case& c : {Case{4, 0, 0}, Case{4, 1, 15}, Case{4, 5, 1000}, Case{5, 2, 150}, Case{5, 5, 3000}}) {
        std::array<int32_t, kTreasureItems> transform{};
        for (int k = 0; k < c.pieces; ++k) transform[size_t(k)] = k + 1;
        TreasureGame game;
        game.Start(c.bonusANum, TreasurePrizes::GetBonusProbability(c.bonusANum), transform, 1500, 15);
        for (int i = 0; i < kTreasurePicks; ++i) game.Pick(i);
        EXPECT_EQ(game.PiecesFound(), c.pieces);
        EXPECT_EQ(game.TreasureMultiple(), c.multiple) << c.bonusANum << " " << c.pieces;
        EXPECT_EQ(game.TreasureCoins(), c.multiple * 100);
    }
}

TEST(TreasureGameRulesTest, AWholeGameShufflesByBytesAndPicksAmongTheClosedBirds) {
    // Bytes in rising order keep both lists as they are; the player always opens the first closed bird.
    ScriptRng rng;
    for (int list = 0; list < 2; ++list)
        for (uint32_t b = 0; b < 13; ++b) rng.draws.push_back(b);
    for (int pick = 0; pick < 5; ++pick) rng.draws.push_back(0);
    // Five BonusA: 10 + 20 + 25 + 20 + 25 line bets, and all five pieces, 3,000 line bets.
    EXPECT_EQ(PlayTreasureGame(rng, 5, 1500, 15), (100 + 3000) * 100);
    EXPECT_TRUE(rng.draws.empty());

    // Falling bytes reverse both lists: the last five birds now hold the pieces; opening the last closed
    // bird each time opens birds 12 down to 8 and finds all five.
    ScriptRng reversed;
    for (int list = 0; list < 2; ++list)
        for (uint32_t b = 13; b-- > 0;) reversed.draws.push_back(b);
    for (uint32_t closed : {13u, 12u, 11u, 10u, 9u}) reversed.draws.push_back(closed - 1);
    EXPECT_EQ(PlayTreasureGame(reversed, 4, 1500, 15), (10 + 5 + 12 + 10 + 5 + 1000) * 100);
}
