/*
 * Ties each scene value to its name through one array indexed by the value. MissionLevelName and
 * MissionLevelFromName read that array in opposite directions, so the enum numbers and the array
 * order must stay in step.
 */
#pragma once
// The scenes of the game; a value's name is its scene's name.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The values run from 0 without gaps because they serve as array indices. The machines must stay
// together at 5 to 16, since IsMachineLevel tests a range.
enum class MissionLevel : int32_t {
    LoadScene = 0,
    StartScene = 1,
    LobbyScene = 2,
    LobbyScene2 = 3,
    Null = 4,
    New1VamoTheElfOfTheRose = 5,
    New1VamoTrodOnTheLoaf = 6,
    New2FishmanTheNightingale = 7,
    New2FishmanTheTinSoldier = 8,
    New3atkTheLittleMermaid = 9,
    New3atkTheLittleMatchGirl = 10,
    New3atkTheSnowMan = 11,
    New4HexbreaTheSnowQueen = 12,
    New4HexbreaThumbelina = 13,
    Old18200B7PeaPrincess = 14,
    Old18200B7TheUglyDuckling = 15,
    Old18200B7TinderBox = 16,
};

inline constexpr int kMissionLevelCount = 17;

inline constexpr std::array<std::string_view, kMissionLevelCount> kMissionLevelNames = {
    "LoadScene",
    "StartScene",
    "LobbyScene",
    "LobbyScene2",
    "Null",
    "New1VamoTheElfOfTheRose",
    "New1VamoTrodOnTheLoaf",
    "New2FishmanTheNightingale",
    "New2FishmanTheTinSoldier",
    "New3atkTheLittleMermaid",
    "New3atkTheLittleMatchGirl",
    "New3atkTheSnowMan",
    "New4HexbreaTheSnowQueen",
    "New4HexbreaThumbelina",
    "Old18200B7PeaPrincess",
    "Old18200B7TheUglyDuckling",
    "Old18200B7TinderBox",
};

// A value outside 0 to 16 gives "?" instead of reading past the array.
constexpr std::string_view MissionLevelName(MissionLevel level) {
    auto i = static_cast<int32_t>(level);
    return i >= 0 && i < kMissionLevelCount ? kMissionLevelNames[i] : std::string_view("?");
}

// Exact, case-sensitive search. The name "Null" finds MissionLevel::Null, while an unknown name
// gives an empty optional.
constexpr std::optional<MissionLevel> MissionLevelFromName(std::string_view name) {
    for (int i = 0; i < kMissionLevelCount; ++i)
        if (kMissionLevelNames[i] == name) return static_cast<MissionLevel>(i);
    return std::nullopt;
}

// The two lobby pages.
constexpr bool IsLobbyLevel(MissionLevel level) { return level == MissionLevel::LobbyScene || level == MissionLevel::LobbyScene2; }

// The twelve machines.
constexpr bool IsMachineLevel(MissionLevel level) {
    return level >= MissionLevel::New1VamoTheElfOfTheRose && level <= MissionLevel::Old18200B7TinderBox;
}
