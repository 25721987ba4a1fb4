// The scene switcher and the scene names: its accessor on the persistent object, the way LoadLevel goes
// (through the loading scene once it exists), and the machine's use of the shared-interface template.
#include <gtest/gtest.h>

#include "../scenes/MachineSceneFixture.h"
#include "bonus/SpecialRewardController.h"
#include "core/MissionLevel.h"
#include "services/MissionsManager.h"
#include "hud/UITopController.h"

TEST(MissionLevelTest, EveryValueIsNamedAfterItsScene) {
    EXPECT_EQ(MissionLevelName(MissionLevel::LoadScene), "LoadScene");
    EXPECT_EQ(MissionLevelName(MissionLevel::Null), "Null");
    EXPECT_EQ(MissionLevelName(MissionLevel::New4HexbreaThumbelina), "New4HexbreaThumbelina");
    EXPECT_EQ(static_cast<int>(MissionLevel::Old18200B7TinderBox), 16);
    for (int i = 0; i < kMissionLevelCount; ++i)
        EXPECT_EQ(MissionLevelFromName(kMissionLevelNames[i]), static_cast<MissionLevel>(i));
    EXPECT_FALSE(MissionLevelFromName("lobbyscene").has_value());
    int machines = 0;
    for (int i = 0; i < kMissionLevelCount; ++i) machines += IsMachineLevel(static_cast<MissionLevel>(i));
    EXPECT_EQ(machines, 12);
}

class MissionsManagerTest : public MachineSceneTest {};

TEST_F(MissionsManagerTest, TheAccessorFindsOrAddsTheSwitcherOnThePersistentObjectOnly) {
    MissionsManager* missions = MissionsManager::Instance();
    ASSERT_NE(missions, nullptr);
    EXPECT_EQ(missions->gameObject, manager);
    EXPECT_EQ(MissionsManager::Instance(), missions);
    EXPECT_EQ(missions->NextLevel, MissionLevel::StartScene);
    EXPECT_EQ(missions->LastLobbyScence, MissionLevel::LobbyScene);
    Object::DestroyImmediate(manager);
    EXPECT_EQ(MissionsManager::Instance(), nullptr);
}

TEST_F(MissionsManagerTest, LoadLevelGoesThroughTheLoadingSceneOrStraightToItsTargetOrToTheStart) {
    std::vector<std::string> built;
    SceneManager::Register("StartScene", [&] { built.push_back("StartScene"); });
    SceneManager::Register("New3atkTheSnowMan", [&] { built.push_back("New3atkTheSnowMan"); });
    MissionsManager* missions = MissionsManager::Instance();
    missions->LoadLevel(MissionLevel::New3atkTheSnowMan);
    engine().RunFrames(1);
    EXPECT_EQ(missions->NextLevel, MissionLevel::New3atkTheSnowMan);
    // No lobby yet: the way back from a machine leads to the start scene.
    missions->LoadLevel(missions->LastLobbyScence);
    engine().RunFrames(1);
    SceneManager::Register("LoadScene", [&] { built.push_back("LoadScene"); });
    missions->LoadLevel(MissionLevel::LobbyScene2);
    engine().RunFrames(1);
    EXPECT_EQ(built, (std::vector<std::string>{"New3atkTheSnowMan", "StartScene", "LoadScene"}));
    EXPECT_EQ(missions->NextLevel, MissionLevel::LobbyScene2);
}

TEST_F(MissionsManagerTest, AMachineWithoutBarsTakesTheSharedInterfaceAndKeepsItsOwnDispatcher) {
    // A template of the shared interface: a top bar and a dispatcher of its own.
    GameObject* ui = GameObject::Create("SharedUI", manager);
    ui->SetActive(false);
    GameObject* top = GameObject::Create("TopBar", ui);
    top->localPosition = {120, 300, 4};
    top->AddComponent<UITopController>();
    GameObject* dispatch = GameObject::Create("Dispatch", ui);
    dispatch->AddComponent<SpecialRewardController>();
    MissionsManager::Instance()->objUI = ui;

    SpecialRewardController* own = nullptr;
    LogCapture cap;
    MachineController* mc = OpenBareMachine("New3atkTheSnowMan", nullptr, [&](MachineSceneParts& parts) {
        // The scene's own dispatcher stands under an old interface root of its own.
        GameObject* oldUI = GameObject::Create("OldUI");
        GameObject* g = GameObject::Create("SceneDispatch", oldUI);
        g->localPosition = {5, 5, 0};
        own = g->AddComponent<SpecialRewardController>();
    });
    ASSERT_TRUE(mc && mc->isReady);
    ASSERT_NE(UITopController::instance, nullptr);
    EXPECT_NE(UITopController::instance->gameObject, top);
    EXPECT_EQ(UITopController::instance->gameObject->localPosition, Vector3(0, 300, 0));
    EXPECT_EQ(mc->UITop, UITopController::instance);
    // One dispatcher is left: the scene's, now inside the new interface at the origin.
    EXPECT_EQ(SpecialRewardController::instance, own);
    EXPECT_EQ(mc->SRController, own);
    EXPECT_EQ(own->gameObject->localPosition, Vector3(0, 0, 0));
    EXPECT_EQ(own->gameObject->GetSiblingIndex(), 0);
    GameObject* copy = UITopController::instance->gameObject->parent();
    EXPECT_EQ(own->gameObject->parent(), copy);
    EXPECT_EQ(copy->GetComponentsInChildren<SpecialRewardController>(true).size(), 1u);
    EXPECT_TRUE(cap.Contains("Destroy OldUI:OldUI"));
    EXPECT_EQ(GameObject::Find("OldUI"), nullptr);
    // The template itself is untouched.
    EXPECT_EQ(top->localPosition, Vector3(120, 300, 4));
    EXPECT_FALSE(ui->activeSelf());
    // The kept dispatcher lives as a component of the scene: it leaves with it.
    Engine::Get().Reset();
    EXPECT_EQ(SpecialRewardController::instance, nullptr);
}

