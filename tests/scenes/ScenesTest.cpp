/*
 * Loads scenes by name on the fixture's engine, steps it by frames or game seconds, and checks
 * what the scenes then hold. The start scene is followed by taps through LoadScene to the lobby
 * and, in developer mode, to the showcase, while one GameManager object outlives the scene
 * changes. The showcase is checked for a camera effect that ends and particles that are running.
 * What a test wants the game to find, such as stored coins or a damaged profile file, has to be in
 * place before StartScene is loaded, because the profile is read as that scene wakes.
 */
#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "services/GameManager.h"
#include "scenes/Scenes.h"
#include "engine/PlayerPrefs.h"
#include "profile/DataManager.h"

class ScenesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterScenes();
    }
};

TEST_F(ScenesTest, StartSceneMakesThePersistentObjectOncePlayGoesToTheLobbyAndTheShowcaseIsTheDevelopers) {
    SceneManager::LoadScene("StartScene");
    engine().RunFrames(2);
    GameObject* manager = GameManager::Find();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->dontDestroyOnLoad_);
    EXPECT_FALSE(GameObject::Find("btnShowcase"));  // a player's game has no showcase

    // The tap goes through the input queue at the button's centre, so the button must really be
    // reachable on screen.
    GameObject* play = GameObject::Find("btnPlay");
    ASSERT_NE(play, nullptr);
    Input::QueueTap(Input::CenterOf(play));
    engine().RunFrames(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "LoadScene");
    engine().RunFor(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "LobbyScene");
    // The same pointer, so the object came through both scene changes and was not made anew.
    EXPECT_EQ(GameManager::Find(), manager);

    // Set before the scene is loaded again, since the button is expected only in a start scene
    // opened in developer mode.
    Application::developerMode = true;
    SceneManager::LoadScene("StartScene");
    engine().RunFrames(2);
    ASSERT_TRUE(GameObject::Find("btnShowcase"));
    Input::QueueTap(Input::CenterOf(GameObject::Find("btnShowcase")));
    engine().RunFrames(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Showcase");

    // Back to the start: still one persistent object.
    GameObject::Find("btnBack")->GetComponent<Button>()->Click();
    engine().RunFrames(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "StartScene");
    int managers = 0;
    // StartScene has now been loaded three times, so a second manager made by a later load would
    // be counted here.
    for (auto& root : SceneManager::PersistentScene()->roots()) managers += root->name == "GameManager";
    EXPECT_EQ(managers, 1);
}

TEST_F(ScenesTest, ShowcaseKeepsItsEffectsRunning) {
    SceneManager::LoadScene("Showcase");
    engine().RunFor(1.1f);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::main()->HasEffect(Camera::EffectKind::ShockWave));
    auto* fountain = GameObject::Find("Fountain")->GetComponent<ParticleEffect>();
    EXPECT_GT(fountain->Particles().size(), 10u);
    engine().RunFor(3.0f);
    EXPECT_FALSE(Camera::main()->HasEffect(Camera::EffectKind::ShockWave));
}

TEST_F(ScenesTest, StartSceneLoadsTheProfileAsItWakes) {
    PlayerPrefs::SetString("TotalCoins", "4321");  // the wallet is kept as a decimal text
    SceneManager::LoadScene("StartScene");
    engine().RunFrames(1);
    ASSERT_NE(DataManager::Instance(), nullptr);
    EXPECT_EQ(DataManager::Instance()->TotalCoins(), 4321);
}

TEST_F(ScenesTest, DamagedProfileIsSetAsideAndTheGameStartsAFreshOne) {
    TempFolder tmp;
    const std::string path = tmp.File("profile.db");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before it is opened as a profile.
    std::ofstream(path) << "SQLite format 3\0 but torn in half by a power cut";
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::OpenFile(path));
    SceneManager::LoadScene("StartScene");
    engine().RunFrames(2);
    EXPECT_TRUE(log.Contains("could not be read"));
    ASSERT_NE(DataManager::Instance(), nullptr);
    EXPECT_EQ(DataManager::Instance()->TotalCoins(), 1000);
    int keptFiles = 0;
    for (auto& entry : std::filesystem::directory_iterator(tmp.path()))
        keptFiles += entry.path().filename().string().find(".damaged-") != std::string::npos;
    EXPECT_GE(keptFiles, 1);
    engine().Reset();  // closes the profile before the folder goes
}
