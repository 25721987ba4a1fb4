#pragma once
// The treasure map of every machine: a spin may turn up a fragment of a map; ten fragments complete it and
// open a box game where the one box the player opens wins its multiplier times the total bet. These are the
// game's rules for it over a uniform source `rng.Below(n)` (0 <= answer < n); the machine's map follows them
// with the game stream.
#include <cstdint>

struct TreasureMapRules {
    static constexpr int32_t kMaxMapCount = 10;      // fragments to a full map
    static constexpr int32_t kCanOpenBoxCount = 10;  // picks a box game could record at most (it takes one)
    static constexpr uint32_t kPercent = 100;

    // The chance in percent that a spin brings a fragment: none while free spins are left or while the map
    // is on screen; else fewer at the counts just before a milestone of the map.
    static int32_t Chance(int32_t mapCount, bool freeSpinsLeft, bool mapShown);
    // A draw r (0..99) finds a fragment when it lies below the chance.
    static constexpr bool FindsFragment(uint32_t r, int32_t chance) { return int64_t(r) < int64_t(chance); }
    // The count after a fragment is added, never past a full map.
    static int32_t AddFragment(int32_t mapCount);
    static constexpr bool IsFull(int32_t mapCount) { return mapCount >= kMaxMapCount; }

    // The multiplier bands of a box: a draw r (0..99) picks the band.
    struct Band {
        int32_t low, high;  // inclusive
    };
    static Band MultiplierBand(uint32_t r);
    // The box's prize in coins at a total bet.
    static int64_t BoxWin(int64_t multiplier, int64_t totalBet);
    // The first decoy draw (1..30) at or above this is usually drawn again from the small numbers.
    static constexpr int32_t kDecoyHigh = 16;
    static constexpr uint32_t kDecoyRedrawPercent = 90;
};

// Whether a spin brings a fragment at this chance: one draw of 0..99, made whatever the chance.
template <class Rng>
bool DrawFragment(Rng& rng, int32_t chance) {
    return TreasureMapRules::FindsFragment(static_cast<uint32_t>(rng.Below(TreasureMapRules::kPercent)), chance);
}

// The multiplier of the opened box: the band, then a number within it.
template <class Rng>
int32_t DrawBoxMultiplier(Rng& rng) {
    const TreasureMapRules::Band band =
        TreasureMapRules::MultiplierBand(static_cast<uint32_t>(rng.Below(TreasureMapRules::kPercent)));
    return band.low + static_cast<int32_t>(rng.Below(static_cast<uint32_t>(band.high - band.low + 1)));
}

// The number a box not picked shows: 1..30, where a high number is mostly drawn again from 1..7 so the
// boxes left closed look like the prizes the game really gives.
template <class Rng>
int32_t DrawDecoy(Rng& rng) {
    int32_t d = 1 + static_cast<int32_t>(rng.Below(30));
    if (d >= TreasureMapRules::kDecoyHigh &&
        rng.Below(TreasureMapRules::kPercent) < TreasureMapRules::kDecoyRedrawPercent)
        d = 1 + static_cast<int32_t>(rng.Below(7));
    return d;
}
