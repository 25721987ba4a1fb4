#pragma once
// The lobby page's view of the machine table: the page's machine entries, each given its unlock level from
// the table (the table is the only source of unlock levels), and the machines' small icons. The table of
// entries is built once per run by the first lobby that opens, in the machine table's order.
#include <map>
#include <string>
#include <vector>

#include "core/MissionLevel.h"
#include "engine/Component.h"
#include "engine/Resources.h"

class MissionScript;

class LevelManager : public Component {
public:
    COMPONENT(LevelManager)

    static LevelManager* instance;

    // One machine of the table: its value, the level that unlocks it and its small icon.
    struct MachineEntry {
        MissionLevel Level = MissionLevel::Null;
        int32_t unLockLevel = 0;
        SpritePtr sprMiniIcon;
    };
    // The table in its order (built once, kept across scenes).
    static std::vector<MachineEntry> dicLevelData;
    static const MachineEntry* Entry(MissionLevel level);

    // The page's machine entries (hidden ones included).
    std::vector<MissionScript*> levels;
    // The small icons, by machine, from the scene data (read only by the lobby that builds the table).
    std::map<MissionLevel, SpritePtr> miniIcons;

    // The display name of a machine value's name: family tags out, a blank before each capital.
    static std::string GetLevelName(const std::string& enumName);
    static bool IsLobby1();
    static bool IsLobby2();

    void Awake() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;
};
