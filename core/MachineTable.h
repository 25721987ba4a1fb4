#pragma once
// The one table of the machines: one row per machine, in the order the lobby walks them. Everything that
// tells one machine from another lives here — its scene, its mode and reels, its title, its art and music,
// its bonus games, the level that unlocks it and its lobby page, and the few rules only some machines have —
// and the lobby, the machine scene, the dispatcher, the art, the sounds and the designers' tool read it.
// Nothing in the game decides by comparing a scene's name.
#include <string>
#include <string_view>
#include <vector>

#include "core/LevelData.h"
#include "core/MissionLevel.h"

// How a spin starts: the columns scroll their strips, or the result drops in row by row.
enum class StartStyle { Scroll, RowByRow };
// Which free-spin layout and picture sets a machine has.
enum class FreeSpinLayout { None, New1Vamo, New3atk };

struct MachineInfo {
    MissionLevel level;
    GameMode mode;               // the mode the scene starts in
    int columns;                 // reel columns (3 or 5)
    std::string_view title;      // as a player reads it: "The Elf of the Rose"
    std::string_view family;     // the art family of symbols, frame and background
    char32_t emblem;             // the picture of its own story on its title art
    std::string_view bonusGame;  // the game on BonusFather ("" for none)
    std::string_view bonusBGame; // the game on BonusBFather ("" for none)
    int unLockLevel;             // the player level that opens it
    int lobbyPage;               // 1 or 2
    StartStyle startStyle;
    bool endView;                // the end-of-spin reel view (AnimEnd) with NeedOpenView
    FreeSpinLayout freeSpinLayout;
    float stackStopFastTime;     // seconds between column stops when the player stops early
    float freeSpinPause;         // seconds of pause before its free spins start (0: none)
    bool coinGrab;               // three Jackpots start the coin-grab game
    bool waterDrop;              // a big win ripples the screen like water
    // Strips of its own, "CardTypeData/<strips>" ("" for the mode's): a machine whose bonus game pays more
    // than its family's gives it back in its base game.
    std::string_view strips;

    std::string Name() const { return std::string(MissionLevelName(level)); }
    // "Sound/Bgm/<machine>"
    std::string Music() const { return "Sound/Bgm/" + Name(); }
};

class MachineTable {
public:
    // The twelve rows in the lobby's order.
    static const std::vector<MachineInfo>& All();
    // The row of a machine scene name or value; null for any other.
    static const MachineInfo* Find(std::string_view sceneName);
    static const MachineInfo* Find(MissionLevel level);
    // The machine names, comma-separated (for error messages).
    static std::string NameList();
    // The display name of a scene name: the family tags taken out and a blank before every capital (so it
    // begins with a blank), as the pay table screen shows it.
    static std::string GetLevelName(std::string_view enumName);
};
