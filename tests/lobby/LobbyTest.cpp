// From the start scene to every machine: the loading flow, the two lobby pages, unlocking, the welcome gift
// and the road, played through the scenes the game builds.
#include <gtest/gtest.h>

#include "../scenes/MachineSceneFixture.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "lobby/LevelManager.h"
#include "lobby/LoadController.h"
#include "lobby/LoadLeaver.h"
#include "lobby/LobbyManager.h"
#include "lobby/MissionScript.h"
#include "lobby/RoadConconl.h"
#include "lobby/UnLockLevel.h"
#include "hud/KeyboardControls.h"
#include "hud/OpenPanels.h"
#include "hud/StorePanel.h"
#include "services/MissionsManager.h"

// Drives the lobby by queuing input and running engine frames. Queued input waits for frames to
// run, so a check made straight after queuing would still see the old state.
class LobbyTest : public MachineSceneTest {
protected:
    void SetUp() override {
        MachineSceneTest::SetUp();
        RegisterScenes();
        // The welcome gift is taken (its own test gives it back).
        PlayerPrefs::SetInt(LobbyManager::kFirstCoinKey, 1);
    }
    // Through the loading scene into a scene, as the game goes.
    void Go(MissionLevel level) {
        // The active scene's name must equal MissionLevelName(level) for the wait to end. A failed
        // assertion here leaves Go but not the test that called it.
        MissionsManager::Instance()->LoadLevel(level);
        ASSERT_TRUE(RunUntil([&] { return SceneManager::ActiveSceneName() == MissionLevelName(level); }, 10));
        engine().RunFrames(2);
    }
    // Searches the machines of the page now open, so Go to a lobby page comes first. A machine
    // that is not on that page gives null. LevelManager::Entry, used below for icons, is a
    // different lookup.
    MissionScript* Entry(MissionLevel level) {
        for (MissionScript* e : LevelManager::instance->levels)
            if (e->Level == level) return e;
        return nullptr;
    }
    void Tap(GameObject* g) {
        Input::QueueTap(Input::CenterOf(g));
        engine().RunFrames(2);
    }
    // Press and release go into separate frames, so the key is down for one whole frame.
    void PressV() {
        Input::QueueKey(KeyCode::V, true);
        engine().RunFrames(1);
        Input::QueueKey(KeyCode::V, false);
        engine().RunFrames(1);
    }
};

TEST_F(LobbyTest, TheLoadingBarCountsOnePercentAFrame) {
    SceneManager::SetBackgroundLoadFrames(0);  // the load is done at once
    MissionsManager::Instance()->LoadLevel(MissionLevel::LobbyScene);
    engine().RunFrames(2);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "LoadScene");
    LoadController* loading = LoadController::instance;
    ASSERT_TRUE(loading);
    std::vector<int> seen;
    // The limit of 200 samples ends the loop if the bar stalls; the scene check after it then
    // fails instead of the test hanging.
    while (SceneManager::ActiveSceneName() == "LoadScene" && seen.size() < 200) {
        seen.push_back(loading->currentProgress);
        engine().RunFrames(1);
    }
    EXPECT_EQ(SceneManager::ActiveSceneName(), "LobbyScene");
    // A repeated value is allowed, a jump of two is not.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i] - seen[i - 1], 1) << i;
    // Two frames have run before the first sample, so the bar may already stand at 2. Going from 2
    // to 100 in steps of one gives 99 values.
    EXPECT_GE(seen.size(), 99u);
    EXPECT_EQ(seen.back(), 100);
}

TEST_F(LobbyTest, AtLevelOneOnlyTheFirstMachineOpensAndALockedOneSaysWhy) {
    Go(MissionLevel::LobbyScene);
    for (MissionScript* e : LevelManager::instance->levels) {
        EXPECT_EQ(e->CanPlay, e->Level == MissionLevel::New1VamoTheElfOfTheRose) << MissionLevelName(e->Level);
        // The lock must show exactly when the machine cannot be played, so this checks both
        // directions.
        EXPECT_EQ(e->Lock->activeSelf(), !e->CanPlay);
        if (!e->CanPlay) {
            EXPECT_EQ(e->Lock->FindDeep("txtLevel")->GetComponent<Text>()->text, std::to_string(e->unLockLevel));
        }
    }
    // A locked machine answers with a sound and a shake, never a scene change.
    Tap(Entry(MissionLevel::New2FishmanTheTinSoldier)->gameObject);
    // Leaves time for a wrong scene change to begin before the scene is checked.
    engine().RunFor(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "LobbyScene");
    EXPECT_GE(AudioSource::Recording()->CountPlays("Sound/Clip/btnLogoClick"), 1);
}

TEST_F(LobbyTest, AnUnlockedMachineOpensOnceThroughTheLoadingScene) {
    Go(MissionLevel::LobbyScene);
    GameObject* tile = Entry(MissionLevel::New1VamoTheElfOfTheRose)->gameObject;
    int loads = 0;
    // Counts arrivals at LoadScene, which a machine load passes through, so a second load started
    // by the second tap would make this 2.
    SceneManager::activeSceneChanged().Add([&](const std::string&, const std::string& to) { loads += to == "LoadScene"; }, this);
    Tap(tile);
    Tap(tile);  // the second tap while the first is on its way
    ASSERT_TRUE(RunUntil([] { return SceneManager::ActiveSceneName() == "New1VamoTheElfOfTheRose"; }, 10));
    EXPECT_EQ(loads, 1);
}

// A quick click brings its press and release within one frame, as a real mouse may: the entry still opens.
TEST_F(LobbyTest, AQuickClickOnAnEntryOpensItsMachine) {
    Go(MissionLevel::LobbyScene);
    const Vector2 at = Input::CenterOf(Entry(MissionLevel::New1VamoTheElfOfTheRose)->gameObject);
    Input::QueuePointerDown(at);
    Input::QueuePointerUp(at);
    ASSERT_TRUE(RunUntil([] { return SceneManager::ActiveSceneName() == "New1VamoTheElfOfTheRose"; }, 10));
}

// The lobby's keys: Enter takes the welcome gift, Escape closes the store; nothing opens a machine.
TEST_F(LobbyTest, TheKeysTakeTheGiftAndCloseTheStore) {
    // Must come before Go: SetUp marked the gift as taken, and the lobby is to open with it still
    // on offer.
    PlayerPrefs::DeleteKey(LobbyManager::kFirstCoinKey);
    Go(MissionLevel::LobbyScene);
    ASSERT_NE(KeyboardControls::instance, nullptr);
    // Holds the key for one frame, then runs on for 1.5 so that what the key started can play out
    // before the next check.
    auto key = [&](KeyCode k) {
        Input::QueueKey(k, true);
        engine().RunFrames(1);
        Input::QueueKey(k, false);
        engine().RunFor(1.5f);
    };
    // The test compares with the balance found here, so it does not depend on what the player
    // starts with.
    const int64_t coins = Data()->TotalCoins();
    key(KeyCode::Return);
    EXPECT_EQ(Data()->TotalCoins(), coins + 50000);
    ASSERT_NE(StorePanel::coinStore, nullptr);
    StorePanel::coinStore->ShowPanel(true);
    engine().RunFor(1.0f);
    // Without an open panel to begin with, the check after Escape would pass for no reason.
    ASSERT_TRUE(OpenPanels::Any());
    key(KeyCode::Escape);
    EXPECT_FALSE(OpenPanels::Any());
    key(KeyCode::I);
    key(KeyCode::Space);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "LobbyScene");
}

TEST_F(LobbyTest, ADragOverAnEntryOpensNothing) {
    Go(MissionLevel::LobbyScene);
    GameObject* tile = Entry(MissionLevel::New1VamoTheElfOfTheRose)->gameObject;
    const Vector2 at = Input::CenterOf(tile);
    Input::QueuePointerDown(at);
    engine().RunFrames(1);
    // The pointer strays 30 and is let go just 6 from where it went down. Comparing press and
    // release points alone could take this for a click, so the distance travelled in between has
    // to count.
    Input::QueuePointerMove(at + Vector2{0, 30});
    Input::QueuePointerUp(at + Vector2{0, 6});
    engine().RunFor(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "LobbyScene");
}

TEST_F(LobbyTest, ReachingAnUnlockLevelShowsItsBannerOnce) {
    Data()->SetPlayerLevel(4);
    Go(MissionLevel::LobbyScene);
    UnLockLevel* banner = UnLockLevel::instance;
    ASSERT_TRUE(banner);
    // Filling the experience and then levelling up takes the player from 4 to 5, a level at which
    // a machine opens.
    Data()->AddExp(Data()->ExpToLevelUp());  // level 5: Thumbelina
    Data()->PlayerLevelUp();
    engine().RunFrames(2);
    EXPECT_TRUE(banner->gameObject->activeSelf());
    EXPECT_EQ(banner->imgIcon->sprite, LevelManager::Entry(MissionLevel::New4HexbreaThumbelina)->sprMiniIcon);
    // Long enough for the banner to put itself away, so the level-6 check below starts from a
    // hidden one.
    engine().RunFor(5);
    EXPECT_FALSE(banner->gameObject->activeSelf());
    Data()->AddExp(Data()->ExpToLevelUp());  // level 6: nothing opens
    Data()->PlayerLevelUp();
    engine().RunFrames(2);
    EXPECT_FALSE(banner->gameObject->activeSelf());
}

TEST_F(LobbyTest, TheDeveloperLevelKeyUnlocksTheNextMachinesOnThePageAndAnnouncesOneInAMachine) {
    Application::developerMode = true;
    Data()->SetPlayerLevel(5);
    Go(MissionLevel::LobbyScene);
    MissionScript* soldier = Entry(MissionLevel::New2FishmanTheTinSoldier);
    ASSERT_FALSE(soldier->CanPlay);
    // The key adds ten levels, 5 to 15. The soldier is locked at 5 and open at 15, and the same
    // entry has to change without the page being loaded again.
    PressV();
    EXPECT_EQ(Data()->PlayerLevel(), 15);
    EXPECT_TRUE(soldier->CanPlay);
    EXPECT_FALSE(soldier->Lock->activeSelf());

    Go(MissionLevel::New4HexbreaThumbelina);  // 15 -> 25: nothing opens at 25
    PressV();
    EXPECT_EQ(Data()->PlayerLevel(), 25);
    EXPECT_FALSE(UnLockLevel::instance->gameObject->activeSelf());
    // Set back to 10 so that the next press lands on 20, where a machine does open; from 25 it
    // would go to 35.
    Data()->SetPlayerLevel(10);
    PressV();  // 20: the Ugly Duckling
    ASSERT_TRUE(UnLockLevel::instance->gameObject->activeSelf());
    EXPECT_EQ(UnLockLevel::instance->imgIcon->sprite, LevelManager::Entry(MissionLevel::Old18200B7TheUglyDuckling)->sprMiniIcon);
    // The flag is static and outlives the test, so it is switched off for those that follow.
    Application::developerMode = false;
}

TEST_F(LobbyTest, TheWelcomeGiftPaysOnceAcrossRuns) {
    PlayerPrefs::DeleteKey(LobbyManager::kFirstCoinKey);
    Go(MissionLevel::LobbyScene);
    LobbyManager* lobby = LobbyManager::instance;
    ASSERT_TRUE(lobby->objFirstCoinPanel->activeSelf());
    EXPECT_EQ(lobby->txtFirstCoin->text, "50,000");
    const int64_t coins = Data()->TotalCoins();
    // Both calls come with no frame in between, so the first must itself bar the second; a guard
    // that waited for the panel to close would pay 100,000.
    lobby->OnBtnGetFirstCoin();
    lobby->OnBtnGetFirstCoin();  // a second tap while the panel closes
    EXPECT_EQ(Data()->TotalCoins(), coins + 50000);
    EXPECT_EQ(PlayerPrefs::GetInt(LobbyManager::kFirstCoinKey), 1);
    // Leaving for the other page and coming back opens the lobby again, which has to find the gift
    // taken from the stored key.
    Go(MissionLevel::LobbyScene2);
    Go(MissionLevel::LobbyScene);
    // Asks for the instance anew, since the pointer taken above belongs to the scene that was
    // left.
    EXPECT_FALSE(LobbyManager::instance->objFirstCoinPanel->activeSelf());
}

TEST_F(LobbyTest, TheRoadLightsADotForEveryTwoLevelsOfItsPage) {
    // Both cases light five dots. On the first page level 10 gives 10 / 2 = 5; on the second, 60
    // also gives 5, so its dots count from level 50: (60 - 50) / 2.
    const std::pair<MissionLevel, int> cases[] = {{MissionLevel::LobbyScene, 10}, {MissionLevel::LobbyScene2, 60}};
    for (auto [page, level] : cases) {
        Data()->SetPlayerLevel(level);
        Go(page);
        RoadConconl* road = LevelManager::instance->gameObject->GetComponent<RoadConconl>();
        ASSERT_TRUE(road);
        // Looks at unlit dots too: from the sixth on, a dot must not carry the OnRoad sprite.
        for (size_t k = 0; k < road->RoadImage.size(); ++k)
            EXPECT_EQ(road->RoadImage[k]->sprite == road->OnRoad, k < 5) << MissionLevelName(page) << " dot " << k;
    }
}

TEST_F(LobbyTest, AMachineGoesBackToThePageLastChosen) {
    // High enough for the second page's machines not to be held back by the level.
    Data()->SetPlayerLevel(100);
    Go(MissionLevel::LobbyScene);
    // This switches pages within two frames, without the wait that Go needs for the loading scene,
    // and must also record the page in LastLobbyScence.
    LoadLeaver::instance->Leaver1();
    engine().RunFrames(2);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "LobbyScene2");
    EXPECT_EQ(MissionsManager::Instance()->LastLobbyScence, MissionLevel::LobbyScene2);
    Go(MissionLevel::New4HexbreaTheSnowQueen);
    // Entering the machine must leave LastLobbyScence alone; had it been overwritten, this load
    // would not end on the second page.
    MissionsManager::Instance()->LoadLevel(MissionsManager::Instance()->LastLobbyScence);
    ASSERT_TRUE(RunUntil([] { return SceneManager::ActiveSceneName() == "LobbyScene2"; }, 10));
}
