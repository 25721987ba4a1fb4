#include "core/BoardWalkRules.h"

void BoardWalk::Reset() {
    NowPos = -1;
    Round = 1;
    AllMultiple = 0;
    BeenHere.fill(false);
    ended_ = false;
}

BoardMove BoardWalk::Step() {
    BoardMove move{NowPos, NowPos, false};
    if (ended_) return move;
    if (variant_ == BoardWalkVariant::Board) {
        // Round the corner from the last step the walker reaches step 0 of the next lap.
        if (++NowPos >= kBoardSteps) {
            NowPos = 0;
            ++Round;
            move.newLap = true;
        }
    } else {
        // The wheel's first move brings step 0 under the pointer; its wrap to 0 brings step 22, in the new lap.
        NowPos = NowPos < 0 ? 1 : NowPos + 1;
        if (NowPos >= kBoardSteps) {
            NowPos = 0;
            ++Round;
            move.newLap = true;
        }
    }
    move.to = NowPos;
    return move;
}

BoardSettle BoardWalk::Settle() {
    BoardSettle settle;
    const int step = CurrentStep();
    if (ended_ || step < 0) return settle;
    settle.step = step;
    settle.credited = BoardPrizes::Multiple[size_t(step)] * Round;
    AllMultiple += settle.credited;
    settle.ends = BeenHere[size_t(step)] || step == kBoardBigStep;
    BeenHere[size_t(step)] = true;
    ended_ = settle.ends;
    return settle;
}

int64_t BoardWalk::LabelValue(int step) const {
    if (step < 0 || step >= kBoardSteps) return 0;
    return int64_t{BoardPrizes::Multiple[size_t(step)]} * Round;
}
