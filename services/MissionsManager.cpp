/*
 * Switches scenes, by way of the loading scene when that one is registered, and reaches the
 * manager through a cached lookup on the persistent object.
 */
#include "services/MissionsManager.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/References.h"
#include "engine/SceneManager.h"
#include "services/GameManager.h"

MissionsManager* MissionsManager::cache_ = nullptr;

MissionsManager* MissionsManager::Instance() { return GameManager::Service(cache_); }

void MissionsManager::OnDestroy() {
    // GameManager::Service calls IsAlive through this pointer, so it must not outlive the
    // component.
    if (cache_ == this) cache_ = nullptr;
}

void MissionsManager::References(ReferenceVisitor& v) { REFERENCES(v, objUI, objSpinSlider); }

void MissionsManager::LoadLevel(MissionLevel lv) {
    // Set before any load begins, so the target is already in place for the scene that opens.
    NextLevel = lv;
    const std::string loading(MissionLevelName(MissionLevel::LoadScene));
    if (SceneManager::IsRegistered(loading)) {
        SceneManager::LoadScene(loading);
        return;
    }
    const std::string target(MissionLevelName(lv));
    SceneManager::LoadScene(SceneManager::IsRegistered(target) ? target : std::string(MissionLevelName(MissionLevel::StartScene)));
}
