/*
 * Ties scene names to their builders and sets what is added to the persistent object when it is
 * made; the hooks and onCreate are in place before the first name is registered.
 */
#include "scenes/Scenes.h"

#include "engine/Application.h"
#include "engine/SceneManager.h"
#include "services/GameManager.h"
#include "scenes/AdvertScene.h"
#include "scenes/HudBuilders.h"
#include "scenes/DeveloperTools.h"
#include "scenes/LobbyScene.h"
#include "scenes/MachineScene.h"
#include "scenes/OfferPopupsScene.h"
#include "scenes/ServiceHooks.h"
#include "scenes/PurchaseModalScene.h"

void RegisterScenes() {
    ConnectServiceHooks();
    // A developer run gets its tools with the persistent object, whichever way in made it.
    GameManager::onCreate = [](GameObject* manager) {
        BuildNoticeBoard(manager);
        BuildPurchaseModal(manager);
        AddSaleCalendar(manager);
        BuildAdverts(manager);
        // Read when the object is created, not when this lambda is stored, so the mode has to be
        // set by then.
        if (Application::developerMode) InstallDeveloperTools(manager);
    };
    SceneManager::Register("StartScene", BuildStartScene);
    SceneManager::Register("LoadScene", BuildLoadScene);
    SceneManager::Register("LobbyScene", BuildLobbyScene);
    SceneManager::Register("LobbyScene2", BuildLobbyScene2);
    SceneManager::Register("Showcase", BuildShowcaseScene);
    RegisterMachineScenes();
}
