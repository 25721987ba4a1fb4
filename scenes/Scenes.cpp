#include "scenes/Scenes.h"

#include "engine/SceneManager.h"

void RegisterScenes() {
    SceneManager::Register("StartScene", BuildStartScene);
    SceneManager::Register("Showcase", BuildShowcaseScene);
}
