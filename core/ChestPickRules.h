#pragma once
// The chest pick of the New1Vamo machines (New1TheElfOfTheRoseBonus, New1VamoTrodOnTheLoafBonus): a row of
// five prizes is drawn, put into random order by one key per prize, and the one pick wins the prize behind
// the chest picked, by the total-bet rule. The games call these rules; the simulator plays them whole.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/BonusPrizeTables.h"
#include "core/FeatureRules.h"

struct ChestPickRules {
    static constexpr int kChests = 5;
    // Each prize's key is one random byte.
    static constexpr int kKeyRange = 256;
    using Prizes = std::array<int32_t, kChests>;
    using Keys = std::array<uint8_t, kChests>;

    // The row in the order of its keys: the prize with the smallest key lies in chest 0; equal keys keep
    // the row's order.
    static Prizes Order(const Prizes& row, const Keys& keys) {
        std::array<size_t, kChests> byKey{};
        for (size_t i = 0; i < byKey.size(); ++i) byKey[i] = i;
        std::stable_sort(byKey.begin(), byKey.end(), [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
        Prizes ordered{};
        for (size_t i = 0; i < ordered.size(); ++i) ordered[i] = row[byKey[i]];
        return ordered;
    }

    static constexpr bool IsChest(int chest) { return chest >= 0 && chest < kChests; }

    // The coins the pick of a chest wins at a total bet; 0 for an index that is no chest.
    static constexpr int64_t PickWin(const Prizes& prizes, int chest, int64_t bet) {
        return IsChest(chest) ? TotalBetPrize(prizes[size_t(chest)], bet) : 0;
    }
};

// A whole game with a player who picks one of the five chests uniformly: the row drawn, the keys drawn in
// chest order, then the pick. Answers the coins won.
template <class Rng>
int64_t PlayChestPick(Rng& rng, int64_t bet) {
    const auto row = ChestPickPrizes::GetBonusProbability(static_cast<int>(rng.Below(ChestPickPrizes::kDrawRange)));
    ChestPickRules::Keys keys{};
    for (uint8_t& key : keys) key = static_cast<uint8_t>(rng.Below(ChestPickRules::kKeyRange));
    const ChestPickRules::Prizes prizes = ChestPickRules::Order(row, keys);
    return ChestPickRules::PickWin(prizes, static_cast<int>(rng.Below(ChestPickRules::kChests)), bet);
}
