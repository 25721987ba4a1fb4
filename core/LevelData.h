#pragma once
// The reel models of the machines: each game mode's reel lengths, the symbol names of the strip texts and the
// loader that turns a mode's strip text into one symbol array per reel.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CardType.h"

enum class GameMode : int32_t {
    New1Vamo = 0,
    New1VamoFreeSpin = 1,
    New2Fishman = 2,
    New3atk = 3,
    New3atkFreeSpin = 4,
    New4Hexbrea = 5,
    Old18200B7 = 6,
    Old2Money = 7,
};

inline constexpr int kGameModeCount = 8;
inline constexpr int kMaxReels = 6;

// One strip per reel position; a mode without a sixth reel has an empty sixth strip.
using ReelStrip = std::vector<CardType>;
using ReelStrips = std::vector<ReelStrip>;

std::string_view GameModeName(GameMode mode);
std::optional<GameMode> GameModeFromModeName(std::string_view name);

// A mode name, or a machine name meaning the mode that machine runs.
std::optional<GameMode> GameModeFromName(std::string_view name);
// The machines that run a mode (the free-spin modes answer the machines that enter them).
std::vector<std::string_view> MachinesOfMode(GameMode mode);
// The mode whose strips a mode reads, and the mode a free-spin mode is entered from.
GameMode StripSourceMode(GameMode mode);
GameMode BaseModeOf(GameMode mode);
bool IsFreeSpinMode(GameMode mode);
// Number of reels in use (lengths above 0).
int ReelCountOf(GameMode mode);

class LevelData {
public:
    using GameMode = ::GameMode;

    static LevelData& instance();

    // Reel lengths per mode, six per mode; Old2Money has none.
    std::map<GameMode, std::array<int32_t, kMaxReels>> GameModeData;
    // Every symbol under its exact name; case-sensitive, nothing trimmed.
    std::map<std::string, CardType, std::less<>> StringToCardType;

    // The strips of a mode from "CardTypeData/<mode>" (New3atkFreeSpin reads New3atk's text). A missing text,
    // a mode without reels or a word that is no symbol name in a used position is a configuration error: it is
    // logged (naming the resource, the reel and the position) and no strips are answered.
    // own: a machine's strips of its own ("" for the mode's; see MachineInfo::strips).
    std::optional<ReelStrips> ReadCardsType(GameMode mode, std::string_view own = {}) const;

    // The same from a text in hand; source names the text in the error lines. Blanks and line breaks at the
    // very end of the text (an editor's last line break) are not part of the last name.
    std::optional<ReelStrips> ParseCardsType(GameMode mode, std::string_view text, std::string_view source,
                                             std::string* error = nullptr) const;

    static std::string ResourcePath(GameMode mode, std::string_view own = {});

private:
    LevelData();
};
