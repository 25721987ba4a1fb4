/*
 * Checks the table that places the pieces and runs the state of one play. Start loads both
 * shuffled lists and resets the counters, Pick then changes them, with CanPick as its gate. After
 * the fifth pick the play stays decided until Start is called again.
 */
#include "core/TreasureGameRules.h"

std::string CheckTreasureTransform(std::span<const int32_t> transform) {
    if (transform.size() != size_t(kTreasureItems))
        return std::to_string(transform.size()) + " entries, " + std::to_string(kTreasureItems) + " expected";
    std::array<int, kTreasurePieces + 1> seen{};
    for (size_t i = 0; i < transform.size(); ++i) {
        const int32_t k = transform[i];
        if (k < 0 || k > kTreasurePieces)
            return "entry " + std::to_string(i) + " is " + std::to_string(k) + ", not 0 or a piece 1.." +
                   std::to_string(kTreasurePieces);
        // The old count is tested before the increment, so a piece passes once and fails at its
        // second entry; zeros may repeat.
        if (k != 0 && seen[size_t(k)]++ > 0) return "piece " + std::to_string(k) + " lies under two items";
    }
    for (int k = 1; k <= kTreasurePieces; ++k)
        if (!seen[size_t(k)]) return "piece " + std::to_string(k) + " lies under no item";
    return {};
}

void TreasureGame::Start(int bonusANum, const std::array<int32_t, kTreasureItems>& values,
                         const std::array<int32_t, kTreasureItems>& transform, int64_t bet, int lines) {
    bonusANum_ = bonusANum;
    values_ = values;
    transform_ = transform;
    open_.fill(false);
    bet_ = bet;
    lines_ = lines;
    canOpen_ = kTreasurePicks;
    found_ = 0;
    pickCoins_ = 0;
    started_ = true;
}

// InRange stands before the lookup because open_ must not be indexed with a bad i.
bool TreasureGame::CanPick(int i) const { return started_ && canOpen_ > 0 && InRange(i) && !open_[size_t(i)]; }

int TreasureGame::ClosedCount() const {
    if (!started_ || canOpen_ == 0) return 0;
    int closed = 0;
    for (bool open : open_) closed += !open;
    return closed;
}

int TreasureGame::PieceAt(int i) const {
    if (!InRange(i)) return -1;
    const int32_t k = transform_[size_t(i)];
    // Table entries count from 1 and answers from 0: entry 3 gives piece 2, while 0 or 7 gives -1.
    return k >= 1 && k <= kTreasurePieces ? k - 1 : -1;
}

TreasurePick TreasureGame::Pick(int i) {
    TreasurePick pick;
    if (!CanPick(i)) return pick;
    open_[size_t(i)] = true;
    --canOpen_;
    pick.picked = true;
    pick.coins = Coins(values_[size_t(i)]);
    pickCoins_ += pick.coins;
    pick.piece = PieceAt(i);
    if (pick.piece >= 0) ++found_;
    pick.last = canOpen_ == 0;
    return pick;
}
