/*
 * Holds the fixed settings of the machines as one constant table and answers lookups over it.
 * All() owns the rows; both Find overloads and NameList() walk them in table order, so a new row
 * is picked up by all three with no other change here. The lookups hand out pointers into the
 * table, not copies.
 */
#include "scenes/MachineSettings.h"

namespace {
using M = MissionLevel;
using G = GameMode;
constexpr StartStyle S = StartStyle::Scroll;
constexpr StartStyle R = StartStyle::RowByRow;
}  // namespace

const std::vector<MachineSettings>& MachineSettingsTable::All() {
    // Built on the first call and kept until the program ends, so pointers to its rows stay valid.
    // Values are matched to MachineSettings' fields by position: a field added or moved there must
    // be added or moved in every row. The text fields are views that own nothing; string literals
    // keep them valid.
    static const std::vector<MachineSettings> rows = {
        {M::New1VamoTheElfOfTheRose, G::New1Vamo, 5, S, false, "New1Vamo", "Sound/Bgm/New1VamoTheElfOfTheRose",
         "New1TheElfOfTheRoseBonus", "", FreeSpinLayout::New1Vamo, 0.1f},
        {M::New1VamoTrodOnTheLoaf, G::New1Vamo, 5, S, false, "New1Vamo", "Sound/Bgm/New1VamoTrodOnTheLoaf",
         "New1VamoTrodOnTheLoafBonus", "", FreeSpinLayout::New1Vamo, 0.1f},
        {M::New2FishmanTheNightingale, G::New2Fishman, 5, S, true, "New2Fishman", "Sound/Bgm/New2FishmanTheNightingale",
         "New2NightingaleBonus", "", FreeSpinLayout::None, 0.1f},
        {M::New2FishmanTheTinSoldier, G::New2Fishman, 5, R, false, "New2Fishman", "Sound/Bgm/New2FishmanTheTinSoldier",
         "New2TinSoldierBonus", "", FreeSpinLayout::None, 0.1f},
        {M::New3atkTheLittleMermaid, G::New3atk, 5, S, false, "New3atk", "Sound/Bgm/New3atkTheLittleMermaid", "", "",
         FreeSpinLayout::New3atk, 0.1f},
        {M::New3atkTheLittleMatchGirl, G::New3atk, 5, S, false, "New3atk", "Sound/Bgm/New3atkTheLittleMatchGirl", "", "",
         FreeSpinLayout::New3atk, 0.1f},
        {M::New3atkTheSnowMan, G::New3atk, 5, S, false, "New3atk", "Sound/Bgm/New3atkTheSnowMan", "", "",
         FreeSpinLayout::New3atk, 0.1f},
        {M::New4HexbreaTheSnowQueen, G::New4Hexbrea, 5, S, false, "New4Hexbrea", "Sound/Bgm/New4HexbreaTheSnowQueen",
         "New4TheSnowQueenBonusA", "New4TheSnowQueenBonusB", FreeSpinLayout::None, 0.1f},
        {M::New4HexbreaThumbelina, G::New4Hexbrea, 5, S, false, "New4Hexbrea", "Sound/Bgm/New4HexbreaThumbelina",
         "New4ThumbelinaBonusA", "New4ThumbelinaBonusB", FreeSpinLayout::None, 0.1f},
        {M::Old18200B7PeaPrincess, G::Old18200B7, 3, S, false, "Old18200B7", "Sound/Bgm/Old18200B7PeaPrincess", "", "",
         FreeSpinLayout::None, 0.15f},
        {M::Old18200B7TheUglyDuckling, G::Old18200B7, 3, S, false, "Old18200B7", "Sound/Bgm/Old18200B7TheUglyDuckling",
         "GrabCoin", "", FreeSpinLayout::None, 0.15f},
        {M::Old18200B7TinderBox, G::Old18200B7, 3, S, false, "Old18200B7", "Sound/Bgm/Old18200B7TinderBox", "", "",
         FreeSpinLayout::None, 0.15f},
    };
    return rows;
}

// Compares the whole name, case included, and returns the first match.
const MachineSettings* MachineSettingsTable::Find(std::string_view sceneName) {
    for (const MachineSettings& row : All())
        if (MissionLevelName(row.level) == sceneName) return &row;
    return nullptr;
}

// Compares the enum value directly, so it doesn't depend on how the level's name is spelled.
const MachineSettings* MachineSettingsTable::Find(MissionLevel level) {
    for (const MachineSettings& row : All())
        if (row.level == level) return &row;
    return nullptr;
}

std::string MachineSettingsTable::NameList() {
    std::string out;
    for (const MachineSettings& row : All()) {
        // The separator goes before every name but the first: two rows A and B give "A, B", with
        // no trailing comma.
        if (!out.empty()) out += ", ";
        out += MissionLevelName(row.level);
    }
    return out;
}
