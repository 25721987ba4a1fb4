/*
 * Looks the persistent object up by name among the root objects of two scenes, or builds it when
 * the lookup fails; its marker component then asks for it to survive scene loads.
 */
#include "services/GameManager.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

GameObject* GameManager::Find() {
    // The persistent scene is searched first, so the kept object wins over a namesake in the
    // active scene.
    for (Scene* scene : {SceneManager::PersistentScene(), SceneManager::ActiveScene()})
        for (auto& root : scene->roots())
            if (root->name == kName && !root->destroyPending_) return root.get();
    return nullptr;
}

GameObject* GameManager::Create() {
    if (GameObject* existing = Find()) return existing;
    GameObject* g = GameObject::Create(kName);
    g->AddComponent<DontDestroyObj>();
    // Runs for a new object only, after its marker is on.
    if (onCreate) onCreate(g);
    return g;
}

void DontDestroyObj::Awake() { SceneManager::DontDestroyOnLoad(gameObject); }
