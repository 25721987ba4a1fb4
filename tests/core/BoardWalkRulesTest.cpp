// The board walk's state machine in both countings: where throws stop, what they credit, laps and the end.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "core/BoardWalkRules.h"

namespace {
using V = BoardWalkVariant;

// Answers scripted draws in order.
struct ScriptRng {
    std::deque<uint32_t> draws;
    uint32_t Below(uint32_t) {
        const uint32_t d = draws.front();
        draws.pop_front();
        return d;
    }
};

BoardSettle Throw(BoardWalk& walk, int steps) {
    for (int k = 0; k < steps; ++k) walk.Step();
    return walk.Settle();
}
}  // namespace

TEST(BoardWalkRulesTest, ThrowsStopCreditAndEnd) {
    struct Case {
        V variant;
        std::vector<int> throws;
        int lastStep;
        int nowPos;
        int round;
        int32_t allMultiple;
        bool ends;
    };
    const Case cases[] = {
        {V::Board, {12}, 11, 11, 1, 16, true},                 // twelve lands on the big step at once
        {V::Wheel, {12}, 11, 12, 1, 16, true},
        {V::Board, {1, 1}, 1, 1, 1, 2, false},                 // step 0, then step 1: the walk goes on
        {V::Wheel, {1}, 0, 1, 1, 1, false},
        {V::Board, {1, 10, 2, 10, 3}, 2, 2, 2, 1 + 4 + 4 + 1 + 2, false},  // step 2 in lap 2 credits 2
        {V::Board, {1, 1, 1, 10, 10, 3}, 2, 2, 2, 3 + 4 + 1 + 2, true},    // ... and ends when visited before
        {V::Wheel, {1, 10, 2, 10}, 22, 0, 2, 1 + 4 + 4 + 2, false},        // the wheel's lap turns onto step 22
        {V::Board, {1, 1, 11}, 12, 12, 1, 1 + 1 + 4, false},
        {V::Board, {5, 5}, 9, 9, 1, 1 + 3, false},
    };
    for (const Case& c : cases) {
        BoardWalk walk(c.variant);
        walk.Reset();
        BoardSettle last;
        for (int t : c.throws) last = Throw(walk, t);
        SCOPED_TRACE(testing::Message() << (c.variant == V::Board ? "board" : "wheel") << " " << c.throws.size());
        EXPECT_EQ(last.step, c.lastStep);
        EXPECT_EQ(walk.NowPos, c.nowPos);
        EXPECT_EQ(walk.Round, c.round);
        EXPECT_EQ(walk.AllMultiple, c.allMultiple);
        EXPECT_EQ(last.ends, c.ends);
        EXPECT_EQ(walk.Ended(), c.ends);
    }
}

TEST(BoardWalkRulesTest, TheLapChangesAtTheCornerOfEachCounting) {
    BoardWalk board(V::Board), wheel(V::Wheel);
    for (int k = 0; k < 23; ++k) {  // both reach step 22
        EXPECT_FALSE(board.Step().newLap);
        if (k < 22) {
            EXPECT_FALSE(wheel.Step().newLap);
        }
    }
    EXPECT_EQ(board.CurrentStep(), 22);
    EXPECT_EQ(board.Round, 1);
    const BoardMove toStep22 = wheel.Step();
    EXPECT_TRUE(toStep22.newLap);
    EXPECT_EQ(toStep22.to, 0);
    EXPECT_EQ(wheel.CurrentStep(), 22);
    EXPECT_EQ(wheel.Round, 2);
    const BoardMove corner = board.Step();
    EXPECT_TRUE(corner.newLap);
    EXPECT_EQ(corner.from, 22);
    EXPECT_EQ(board.CurrentStep(), 0);
    EXPECT_EQ(board.LabelValue(11), 32);  // every label reads its multiplier twice over
    EXPECT_EQ(board.LabelValue(0), 2);
    EXPECT_EQ(board.LabelValue(23), 0);
}

TEST(BoardWalkRulesTest, NothingMovesOrCountsOutsideAWalk) {
    BoardWalk walk;
    EXPECT_EQ(walk.Settle().step, -1);  // no stop before the first move
    EXPECT_EQ(walk.AllMultiple, 0);
    ASSERT_TRUE(Throw(walk, 12).ends);
    const BoardMove after = walk.Step();
    EXPECT_EQ(after.from, after.to);
    EXPECT_EQ(walk.Settle().step, -1);
    EXPECT_EQ(walk.AllMultiple, 16);
    EXPECT_EQ(walk.Coins(1000), 16000);
    walk.Reset();
    EXPECT_EQ(walk.NowPos, -1);
    EXPECT_FALSE(walk.Ended());
    EXPECT_FALSE(walk.Visited(11));
}

TEST(BoardWalkRulesTest, PlayThrowsUntilTheWalkEnds) {
    ScriptRng big{{11}};
    EXPECT_EQ(PlayBoardWalk(big, 1000, V::Board), 16000);
    ScriptRng twice{{4, 4, 1}};  // steps 4, 9, then 11 (the big step)
    EXPECT_EQ(PlayBoardWalk(twice, 10, V::Board), (1 + 3 + 16) * 10);
    ScriptRng wheel{{4, 4, 1}};
    EXPECT_EQ(PlayBoardWalk(wheel, 10, V::Wheel), (1 + 3 + 16) * 10);
    EXPECT_TRUE(big.draws.empty() && twice.draws.empty() && wheel.draws.empty());
}
