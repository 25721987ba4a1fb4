#pragma once
// The bonus games as the payback model values them, in one place for the fast simulator and the machine's
// own payback test. Each takes a generator with Below(n) (uniform in [0, n)), so the simulator feeds its own
// per-thread generators and the machine the game's random source.
#include <array>
#include <cstdint>
#include <utility>

#include "core/BonusPrizeTables.h"

namespace PaybackModel {

// Each item in turn swaps with an item at a uniformly drawn index of the whole list.
template <class Rng, class Array>
void Shuffle(Rng& rng, Array& a) {
    const auto size = static_cast<uint32_t>(a.size());
    for (uint32_t i = 0; i < size; ++i) std::swap(a[i], a[rng.Below(size)]);
}

// The chest pick: one of the five prizes of a drawn row, in multiples of the total bet.
template <class Rng>
int64_t ChestPick(Rng& rng, int64_t bet) {
    const auto prizes = ChestPickPrizes::GetBonusProbability(static_cast<int>(rng.Below(ChestPickPrizes::kDrawRange)));
    return bet * prizes[rng.Below(5)];
}

// The multi-round pick: stages while the stage count is below a fresh draw of 2 to 4, picks while the pick
// count is below a fresh draw of 2 to 3; answers the sum of the picked values (multiples of the line bet).
template <class Rng>
int64_t MultiPickSum(Rng& rng) {
    int64_t d = 0;
    for (int stage = 0; stage < 2 + static_cast<int>(rng.Below(3)); ++stage)
        for (int pick = 0; pick < 2 + static_cast<int>(rng.Below(2)); ++pick)
            d += MultiPickPrizes::GetBonusProbability(static_cast<int>(rng.Below(MultiPickPrizes::kDrawRange)));
    return d;
}

// The treasure game: five of thirteen shuffled prizes and of thirteen shuffled places, five of which hide a
// treasure piece; the prizes and the pieces' prize in multiples of the line bet.
template <class Rng>
int64_t TreasureGame(Rng& rng, int bonusANum, int64_t bet, int lines) {
    auto prizes = TreasurePrizes::GetBonusProbability(bonusANum);
    std::array<int32_t, 13> markers = {1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0};
    Shuffle(rng, prizes);
    Shuffle(rng, markers);
    int64_t sum = 0;
    int found = 0;
    for (int i = 0; i < 5; ++i) {
        sum += prizes[size_t(i)];
        found += markers[size_t(i)] != 0;
    }
    sum += TreasurePrizes::GetBonusTreasureMultiple(bonusANum, found);
    return bet * sum / lines;
}

// The ring of 23 steps: throws of 1 to 12, the lap factor growing each time the walk passes the start, each
// stop paying bet x lap x its step's value, until the big step or a step already stopped on.
template <class Rng>
int64_t BoardWalk(Rng& rng, int64_t bet) {
    bool visited[BoardPrizes::kSteps] = {};
    int cell = 0;
    int64_t lap = 1;
    int64_t win = 0;
    for (;;) {
        const int steps = 1 + static_cast<int>(rng.Below(12));
        for (int k = 0; k < steps; ++k) {
            if (++cell == BoardPrizes::kSteps) {
                cell = 0;
                ++lap;
            }
        }
        win += bet * lap * BoardPrizes::Multiple[size_t(cell)];
        if (cell == BoardPrizes::kBigStep || visited[cell]) break;
        visited[cell] = true;
    }
    return win;
}

}  // namespace PaybackModel
