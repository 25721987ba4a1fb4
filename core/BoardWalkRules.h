#pragma once
// The board walk of the New4Hexbrea machines: a throw of 1 to 12 moves the walker along a loop of 23 steps
// (BoardPrizes::Multiple); every stop credits its step's multiplier times the lap number; the walk ends on
// the first stop on a step already stopped on (in any lap) or on the big step (step 11). The win is the sum
// of the credited multipliers times the total bet.
//
// Two ways of counting the position, one per machine:
// - BoardWalkVariant::Board (New4TheSnowQueenBonusB): NowPos is the walker's step, -1 before the first move;
//   a move from -1 lands on step 0, a move from step 22 goes round the corner onto step 0 and starts the next
//   lap (the lap changes as the walker reaches step 0, so step 0 is credited with the new lap).
// - BoardWalkVariant::Wheel (New4ThumbelinaBonusB): NowPos counts the wheel's positions, -1 before the first
//   move; a move from -1 goes to 1, else NowPos + 1, and 23 wraps to 0, raising the lap. The step under the
//   pointer is NowPos - 1, or 22 when NowPos is 0: the lap changes as the wheel moves onto step 22, so
//   step 22 is credited with the new lap.
// In both the first throw of n stops on step n - 1 (twelve lands on the big step).
//
// The components hold the presentation and ask BoardWalk for every number that decides coins:
//
//   BoardWalk walk(variant);            // Reset() state: NowPos -1, Round 1, AllMultiple 0, nothing visited
//   for each of the throw's steps:  BoardMove m = walk.Step();   // m.newLap: relabel the steps (x Round)
//   BoardSettle s = walk.Settle();      // credits the stop; s.ends: the walk is over, pay walk.Coins(bet)
//
// A throw is 1 + rng.Below(kBoardMaxThrow) in PlayBoardWalk and Random::Range(1, kBoardMaxThrow + 1) on
// the game stream in the components: one draw per throw, nothing else drawn.
#include <array>
#include <cstdint>

#include "core/BonusPrizeTables.h"
#include "core/FeatureRules.h"

enum class BoardWalkVariant {
    Board,  // the walker's step is NowPos (New4TheSnowQueenBonusB)
    Wheel,  // the wheel's position is NowPos; the step is NowPos - 1, or 22 at 0 (New4ThumbelinaBonusB)
};

inline constexpr int kBoardSteps = BoardPrizes::kSteps;      // 23
inline constexpr int kBoardBigStep = BoardPrizes::kBigStep;  // 11, multiplier 16
inline constexpr int kBoardMaxThrow = 12;                    // a throw is 1..12

// One step of a move.
struct BoardMove {
    int from = -1;        // NowPos before the step
    int to = -1;          // NowPos after it
    bool newLap = false;  // this step began a lap: Round was raised (labels now read Multiple x Round)
};

// The stop at the end of a throw.
struct BoardSettle {
    int step = -1;         // the step stopped on (0..22)
    int32_t credited = 0;  // Multiple[step] x Round, added to AllMultiple
    bool ends = false;     // the step was already stopped on, or it is the big step: the walk is over
};

class BoardWalk {
public:
    explicit BoardWalk(BoardWalkVariant variant = BoardWalkVariant::Board) : variant_(variant) {}

    // A new walk: NowPos -1, Round 1, AllMultiple 0, no step visited, not ended.
    void Reset();

    // Moves one position on. Does nothing (from == to) once the walk has ended.
    BoardMove Step();
    // Credits the stop at the current position and marks its step visited; tells whether the walk ends. Does
    // nothing (step -1) before the first move and once the walk has ended.
    BoardSettle Settle();

    // The step on the current position (-1 before the first move), by the variant's counting.
    int CurrentStep() const { return StepOf(NowPos, variant_); }
    static constexpr int StepOf(int nowPos, BoardWalkVariant variant) {
        if (nowPos < 0) return -1;
        if (variant == BoardWalkVariant::Board) return nowPos;
        return nowPos == 0 ? kBoardSteps - 1 : nowPos - 1;
    }
    // What step i's label shows in the current lap: Multiple[i] x Round (0 for an index out of range).
    int64_t LabelValue(int step) const;
    bool Visited(int step) const { return step >= 0 && step < kBoardSteps && BeenHere[size_t(step)]; }
    bool Ended() const { return ended_; }
    // The walk's win at a total bet: AllMultiple x bet (total-bet rule).
    int64_t Coins(int64_t bet) const { return TotalBetPrize(AllMultiple, bet); }
    BoardWalkVariant Variant() const { return variant_; }

    int NowPos = -1;       // see the top of this file
    int Round = 1;         // the lap, 1 at the start
    int32_t AllMultiple = 0;
    std::array<bool, kBoardSteps> BeenHere{};

private:
    BoardWalkVariant variant_;
    bool ended_ = false;
};

// A whole walk with a player who throws until it ends (a throw is the only choice the walk offers): answers
// the coins won at total bet `bet`.
template <class Rng>
int64_t PlayBoardWalk(Rng& rng, int64_t bet, BoardWalkVariant variant) {
    BoardWalk walk(variant);
    for (;;) {
        const int steps = 1 + static_cast<int>(rng.Below(kBoardMaxThrow));
        for (int k = 0; k < steps; ++k) walk.Step();
        if (walk.Settle().ends) return walk.Coins(bet);
    }
}
