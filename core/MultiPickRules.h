#pragma once
// The rules of the multi-round pick of the New2Fishman machines (New2NightingaleBonus, New2TinSoldierBonus):
// three closed items hide the numbers 2, 3 and 4; the number found is how many of nine boxes the player may
// open; each box holds the sum of two or three draws of the prize table, paid by the line-bet rule; the sum
// of the opened boxes is the game's win. The components call these rules and keep only the presentation.
//
// Draws come from a `below(n)` function (uniform in [0, n)), so the game draws from its game stream and the
// simulator from its own generators, through the same code and in the same order.
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "core/BonusPrizeTables.h"
#include "core/FeatureRules.h"

struct MultiPickRules {
    // The first stage: how many boxes each of the three items lets the player open.
    static constexpr int kItems = 3;
    static constexpr std::array<int32_t, kItems> kRewardNumbers = {2, 3, 4};
    // The second stage: nine boxes, each the sum of two or three draws (with equal chance).
    static constexpr int kBoxes = 9;
    static constexpr int kMinDraws = 2;
    static constexpr int kMaxDraws = 3;
    // A box's value lies between two draws of the smallest prize and three of the largest.
    static constexpr int64_t kSmallestPrize = 5;
    static constexpr int64_t kLargestPrize = 250;
    static constexpr int64_t kLeastBoxValue = kMinDraws * kSmallestPrize;
    static constexpr int64_t kMostBoxValue = kMaxDraws * kLargestPrize;

    // One box's value: the count of draws, then each draw of the prize table.
    template <class Below>
    static int64_t DrawBoxValue(Below&& below) {
        const int draws = kMinDraws + static_cast<int>(below(static_cast<uint32_t>(kMaxDraws - kMinDraws + 1)));
        int64_t value = 0;
        for (int d = 0; d < draws; ++d)
            value += MultiPickPrizes::GetBonusProbability(
                static_cast<int>(below(static_cast<uint32_t>(MultiPickPrizes::kDrawRange))));
        return value;
    }

    // The nine boxes, in box order.
    template <class Below>
    static std::array<int64_t, kBoxes> DrawBoxValues(Below&& below) {
        std::array<int64_t, kBoxes> values{};
        for (int64_t& v : values) v = DrawBoxValue(below);
        return values;
    }

    // A box's prize in coins: each box is valued on its own by the line-bet rule (value x total bet / lines,
    // truncated), and the opened boxes' coins are added up.
    static constexpr int64_t BoxCoins(int64_t value, int64_t bet, int lines) { return LineBetPrize(value, bet, lines); }

    // A box may be opened while picks are left and it is still closed.
    static constexpr bool MayOpen(int32_t picksLeft, bool opened) { return picksLeft > 0 && !opened; }
};

// A whole play with a uniformly random player, as the autoplay driver plays it (a uniform choice among the
// open choices, taken in index order, at each step), in the draw order of the game: the three numbers put in
// order by one byte each (sorted by byte, equal bytes keeping their order), the nine boxes' values, the
// first-stage item, then each box among those still closed. Answers the coins won at that total bet and
// line count.
template <class Rng>
int64_t PlayMultiPick(Rng& rng, int64_t bet, int lines) {
    using R = MultiPickRules;
    auto below = [&rng](uint32_t n) { return rng.Below(n); };

    std::array<std::pair<uint32_t, int32_t>, R::kItems> keyed{};
    for (int k = 0; k < R::kItems; ++k) keyed[size_t(k)] = {below(256), R::kRewardNumbers[size_t(k)]};
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    const std::array<int64_t, R::kBoxes> values = R::DrawBoxValues(below);

    int32_t picksLeft = keyed[below(R::kItems)].second;
    std::array<bool, R::kBoxes> opened{};
    int closed = R::kBoxes;
    int64_t coins = 0;
    while (picksLeft > 0 && closed > 0) {
        uint32_t k = below(static_cast<uint32_t>(closed));
        for (int box = 0; box < R::kBoxes; ++box) {
            if (opened[size_t(box)]) continue;
            if (k-- == 0) {
                opened[size_t(box)] = true;
                coins += R::BoxCoins(values[size_t(box)], bet, lines);
                break;
            }
        }
        --closed;
        --picksLeft;
    }
    return coins;
}
