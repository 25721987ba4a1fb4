/*
 * Holds the machine rows and answers lookups over them. All builds the rows on its first call, and
 * both Find overloads and NameList walk that same vector, so row order decides the listing.
 * GetLevelName stands apart: it derives a display name from the spelling of a scene name and does
 * not read the rows.
 */
#include "core/MachineTable.h"

#include <algorithm>
#include <iterator>

namespace {
using M = MissionLevel;
using G = GameMode;
constexpr StartStyle S = StartStyle::Scroll;
constexpr StartStyle R = StartStyle::RowByRow;
constexpr FreeSpinLayout NoLayout = FreeSpinLayout::None;
}  // namespace

// The vector is a local static and const, so pointers handed out by Find stay valid until the
// program ends. Values are matched to the fields of MachineInfo by position, so a new field must
// be added at the same place in each row. Order matters to callers as well: RunSimulation takes
// the first row of a mode when no machine is named.
const std::vector<MachineInfo>& MachineTable::All() {
    // level, mode, columns, title, family, emblem, bonus, bonus B, unlock, page, start,
    // end view, free-spin layout, early-stop gap, free-spin pause, coin grab, water drop, own strips
    static const std::vector<MachineInfo> rows = {
        {M::New1VamoTheElfOfTheRose, G::New1Vamo, 5, "The Elf of the Rose", "New1Vamo", 0x1F339,
         "New1TheElfOfTheRoseBonus", "", 0, 1, S, false, FreeSpinLayout::New1Vamo, 0.1f, 2.0f, false, false, ""},
        {M::New1VamoTrodOnTheLoaf, G::New1Vamo, 5, "The Girl Who Trod on the Loaf", "New1Vamo", 0x1F35E,
         "New1VamoTrodOnTheLoafBonus", "", 50, 1, S, false, FreeSpinLayout::New1Vamo, 0.1f, 0, false, false, ""},
        {M::New2FishmanTheNightingale, G::New2Fishman, 5, "The Nightingale", "New2Fishman", 0x1F426,
         "New2NightingaleBonus", "", 40, 1, S, true, NoLayout, 0.1f, 0, false, false, ""},
        {M::New2FishmanTheTinSoldier, G::New2Fishman, 5, "The Steadfast Tin Soldier", "New2Fishman", 0x1F482,
         "New2TinSoldierBonus", "", 15, 1, R, false, NoLayout, 0.1f, 0, false, false, ""},
        {M::New3atkTheLittleMermaid, G::New3atk, 5, "The Little Mermaid", "New3atk", 0x1F9DC, "", "", 30, 1, S,
         false, FreeSpinLayout::New3atk, 0.1f, 0, false, true, ""},
        {M::New3atkTheLittleMatchGirl, G::New3atk, 5, "The Little Match Girl", "New3atk", 0x1F525, "", "", 70, 1,
         S, false, FreeSpinLayout::New3atk, 0.1f, 2.0f, false, false, ""},
        {M::New3atkTheSnowMan, G::New3atk, 5, "The Snow Man", "New3atk", 0x26C4, "", "", 90, 2, S, false,
         FreeSpinLayout::New3atk, 0.1f, 0, false, false, ""},
        {M::New4HexbreaTheSnowQueen, G::New4Hexbrea, 5, "The Snow Queen", "New4Hexbrea", 0x2744,
         "New4TheSnowQueenBonusA", "New4TheSnowQueenBonusB", 80, 2, S, false, NoLayout, 0.1f, 0, false, false, ""},
        {M::New4HexbreaThumbelina, G::New4Hexbrea, 5, "Thumbelina", "New4Hexbrea", 0x1F337,
         "New4ThumbelinaBonusA", "New4ThumbelinaBonusB", 5, 2, S, false, NoLayout, 0.1f, 0, false, false, ""},
        {M::Old18200B7PeaPrincess, G::Old18200B7, 3, "The Princess and the Pea", "Old18200B7", 0x1FADB, "", "",
         60, 2, S, false, NoLayout, 0.15f, 0, false, false, ""},
        {M::Old18200B7TheUglyDuckling, G::Old18200B7, 3, "The Ugly Duckling", "Old18200B7", 0x1F9A2, "GrabCoin",
         "", 20, 2, S, false, NoLayout, 0.15f, 0, true, false, "Old18200B7TheUglyDuckling"},
        {M::Old18200B7TinderBox, G::Old18200B7, 3, "The Tinderbox", "Old18200B7", 0x1F415, "", "", 10, 2, S,
         false, NoLayout, 0.15f, 0, false, false, ""},
    };
    return rows;
}

// The match is exact and case-sensitive. A scene that is no machine, such as "LobbyScene", gives
// null.
const MachineInfo* MachineTable::Find(std::string_view sceneName) {
    for (const MachineInfo& row : All())
        if (MissionLevelName(row.level) == sceneName) return &row;
    return nullptr;
}

const MachineInfo* MachineTable::Find(MissionLevel level) {
    for (const MachineInfo& row : All())
        if (row.level == level) return &row;
    return nullptr;
}

std::string MachineTable::NameList() {
    std::string out;
    for (const MachineInfo& row : All()) {
        if (!out.empty()) out += ", ";
        out += MissionLevelName(row.level);
    }
    return out;
}

// Works from the spelling alone, so the result can differ from the row's title:
// "Old18200B7PeaPrincess" becomes " Pea Princess", and "New1VamoTrodOnTheLoaf" becomes " Trod on
// the Loaf".
std::string MachineTable::GetLevelName(std::string_view enumName) {
    std::string rest(enumName);
    // Removes each tag wherever it occurs. The text shrinks with each erase, so the inner loop
    // ends.
    for (std::string_view tag : {"New1Vamo", "New2Fishman", "New3atk", "New4Hexbrea", "Old18200B7"})
        for (size_t at; (at = rest.find(tag)) != std::string::npos;) rest.erase(at, tag.size());
    // Words start at capitals; the small words of a title are written lower-case unless they open it
    // ("The Elf of the Rose", "The Princess and the Pea").
    std::vector<std::string> words;
    for (char c : rest) {
        // The empty check opens a word for the first character even if it is no capital, which
        // keeps words.back() valid.
        if ((c >= 'A' && c <= 'Z') || words.empty()) words.emplace_back();
        words.back() += c;
    }
    static constexpr std::string_view kSmallWords[] = {"Of", "The", "A", "An", "And", "In", "On"};
    std::string out;
    for (size_t i = 0; i < words.size(); ++i) {
        std::string word = words[i];
        // Just the first word can begin with something other than a capital; it is kept as it is,
        // without a blank before it.
        if (word[0] < 'A' || word[0] > 'Z') {
            out += word;
            continue;
        }
        if (i > 0 && std::find(std::begin(kSmallWords), std::end(kSmallWords), word) != std::end(kSmallWords))
            word[0] = char(word[0] - 'A' + 'a');
        out += ' ' + word;
    }
    return out;
}
