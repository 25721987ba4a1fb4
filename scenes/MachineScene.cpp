#include "scenes/MachineScene.h"

#include "engine/SceneManager.h"
#include "scenes/MachineSettings.h"

void BuildMachineScene(const MachineSettings& settings) {}

void RegisterMachineScenes() {
    for (const MachineSettings& row : MachineSettingsTable::All()) {
        const MachineSettings* settings = &row;
        SceneManager::Register(row.Name(), [settings] { BuildMachineScene(*settings); });
    }
}

void EnsureMachineTemplates() {}
