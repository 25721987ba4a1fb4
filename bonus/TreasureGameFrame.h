#pragma once
// What the Snow Queen and Thumbelina games share around their rules: the check of a scene list, the sound of
// an optional clip, and for the treasure games the start of a play at the machine's bet. The board walks use
// the first two as well.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "core/TreasureGameRules.h"
#include "engine/Resources.h"

namespace TreasureGameFrame {
// "" when the list holds `count` entries, all present and distinct; else what is wrong with it, named
// "game.field: ...". `earlier` is the word the game uses for the entry a repeat repeats.
template <class List>
std::string CheckSceneList(std::string_view game, const char* field, const List& list, size_t count,
                           std::string_view earlier = "entry") {
    const std::string name = std::string(game) + "." + field + ": ";
    if (list.size() != count)
        return name + std::to_string(list.size()) + " entries, " + std::to_string(count) + " expected";
    std::set<const void*> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) return name + "entry " + std::to_string(i) + " is missing";
        if (!seen.insert(list[i]).second)
            return name + "entry " + std::to_string(i) + " repeats an earlier " + std::string(earlier);
    }
    return {};
}

// Plays an effect clip when the scene gave one.
void PlayClip(const AudioClipPtr& clip);

// The BonusA symbols that started the treasure game, as the dispatcher counted them (0 without one).
int StartingBonusANum();
// Starts the rules of a play at the machine's total bet and active lines (0 and 0 without a machine).
void StartAtMachineBet(TreasureGame& game, int bonusANum, const std::array<int32_t, kTreasureItems>& values,
                       const std::array<int32_t, kTreasureItems>& transform);
}  // namespace TreasureGameFrame
