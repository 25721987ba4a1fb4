#include "scenes/Scenes.h"

#include "engine/SceneManager.h"
#include "scenes/MachineScene.h"

void RegisterScenes() {
    SceneManager::Register("StartScene", BuildStartScene);
    SceneManager::Register("Showcase", BuildShowcaseScene);
    RegisterMachineScenes();
}
