/*
 * Fills the lobby's static machine table from MachineTable and hands the entries under this object
 * their unlock levels. Awake keeps a fixed order: the table first, then the entries that look
 * themselves up in it, then UnLockLevel's copy of the finished table. The table outlives the
 * scene, while instance follows the live component.
 */
#include "lobby/LevelManager.h"

#include "core/MachineTable.h"
#include "engine/GameObject.h"
#include "engine/References.h"
#include "engine/SceneManager.h"
#include "lobby/MissionScript.h"
#include "lobby/UnLockLevel.h"

LevelManager* LevelManager::instance = nullptr;
std::vector<LevelManager::MachineEntry> LevelManager::dicLevelData;

const LevelManager::MachineEntry* LevelManager::Entry(MissionLevel level) {
    // The result points into the vector, so it holds only while the table does not grow.
    for (const MachineEntry& e : dicLevelData)
        if (e.Level == level) return &e;
    return nullptr;
}

std::string LevelManager::GetLevelName(const std::string& enumName) { return MachineTable::GetLevelName(enumName); }

bool LevelManager::IsLobby1() { return SceneManager::ActiveSceneName() == MissionLevelName(MissionLevel::LobbyScene); }
bool LevelManager::IsLobby2() { return SceneManager::ActiveSceneName() == MissionLevelName(MissionLevel::LobbyScene2); }

void LevelManager::Awake() {
    instance = this;
    if (dicLevelData.empty())
        for (const MachineInfo& row : MachineTable::All()) {
            auto icon = miniIcons.find(row.level);
            dicLevelData.push_back({row.level, row.unLockLevel, icon != miniIcons.end() ? icon->second : nullptr});
        }
    levels = gameObject->GetComponentsInChildren<MissionScript>(true);
    // An entry whose Level is not in the table keeps the unlock level it came with.
    for (MissionScript* entry : levels)
        if (const MachineEntry* e = Entry(entry->Level)) entry->unLockLevel = e->unLockLevel;
    UnLockLevel::InitData();
}

void LevelManager::References(ReferenceVisitor& v) { REFERENCES(v, levels); }

void LevelManager::OnDestroy() {
    // Only the holder clears instance, so a newer component that has taken it over stays in place.
    if (instance == this) instance = nullptr;
}
