#pragma once
// The scene data of the twelve machines: one row per machine.
#include <string>
#include <string_view>
#include <vector>

#include "core/LevelData.h"
#include "core/MissionLevel.h"

// How a spin starts: the columns scroll their strips, or the result drops in row by row.
enum class StartStyle { Scroll, RowByRow };
// Which free-spin layout and picture sets a machine has.
enum class FreeSpinLayout { None, New1Vamo, New3atk };

struct MachineSettings {
    MissionLevel level;
    GameMode mode;             // the mode the scene starts in
    int columns;               // reel columns (3 or 5)
    StartStyle startStyle;
    bool endView;              // the end-of-spin reel view (AnimEnd) with NeedOpenView
    std::string_view family;   // art family of the symbols, frame and background
    std::string_view music;    // "Sound/Bgm/<machine>"
    std::string_view bonusGame;   // the game on BonusFather ("" for none)
    std::string_view bonusBGame;  // the game on BonusBFather ("" for none)
    FreeSpinLayout freeSpinLayout;
    float stackStopFastTime;   // seconds between column stops when the player stops early

    std::string Name() const { return std::string(MissionLevelName(level)); }
};

class MachineSettingsTable {
public:
    // The twelve rows in machine order.
    static const std::vector<MachineSettings>& All();
    // The row of a machine scene name; null for any other name.
    static const MachineSettings* Find(std::string_view sceneName);
    static const MachineSettings* Find(MissionLevel level);
    // The machine names, comma-separated (for error messages).
    static std::string NameList();
};
