/*
 * These tests pin the player's profile: which values load from PlayerPrefs, how each change is
 * written through, limited and announced, and when the daily free spins are granted. The first
 * Data() call in a test loads the profile, so a test that needs stored values writes them before
 * that call and then compares the getters with the raw keys. Levels have two stages: AddExp raises
 * and stores the level and queues its reward, and PlayerLevelUp later raises the notification for
 * it. Tests on the daily grant move a fixed clock, and those on damaged or persisted profiles use
 * a file on disk in place of the store they began with.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "ProfileFixture.h"
#include "base/Money.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/SqliteKeyValueStore.h"
#include "hud/UIBottomController.h"
#include "profile/PiggyBankCap.h"
#include "services/AudioManager.h"
#include "store/UIShopPanel.h"

namespace {

using DataManagerTest = ProfileTest;

// Asking twice must give the same single component on the manager. Once the manager is destroyed,
// Instance() has to answer null and not build a replacement, so callers that can outlive the
// manager need a null check.
TEST_F(DataManagerTest, InstanceLivesOnTheGameManagerOrNowhere) {
    DataManager* data = Data();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->gameObject, manager);
    EXPECT_EQ(DataManager::instance, data);
    EXPECT_EQ(Data(), data);
    EXPECT_EQ(manager->GetComponents<DataManager>().size(), 1u);

    Object::DestroyImmediate(manager);
    EXPECT_EQ(DataManager::instance, nullptr);
    EXPECT_EQ(DataManager::Instance(), nullptr);
}

TEST_F(DataManagerTest, FreshStoreStartsWithTheDefaultsAndWritesTheFirstPlayDate) {
    // The key must be absent here, otherwise the date found further down would not prove that
    // loading wrote it.
    ASSERT_FALSE(PlayerPrefs::HasKey("FirstPlayDateTime"));
    DataManager* data = Data();
    EXPECT_EQ(data->TotalCoins(), 1000);
    EXPECT_EQ(data->Diamond(), 10);
    EXPECT_EQ(data->PlayerLevel(), 1);
    EXPECT_EQ(data->PlayerExp(), 0);
    EXPECT_EQ(data->PiggyBankCoins(), 0);
    EXPECT_EQ(data->dailyFreespinCount, -1);
    EXPECT_EQ(data->dailyFreespinBet, 100);
    EXPECT_EQ(PlayerPrefs::GetString("FirstPlayDateTime"), "2024-03-15 10:30:05");
    EXPECT_EQ(data->FirstPlayDateTime(), "2024-03-15 10:30:05");
    // Loading announces nothing: each notification holds just its empty handler.
    EXPECT_EQ(data->Dele_PlayerLevelUp.Count(), 1);
    EXPECT_EQ(data->Dele_UpdateTotalCoins.Count(), 1);
    EXPECT_EQ(data->Dele_UpdateDiamond.Count(), 1);
}

TEST_F(DataManagerTest, StartSetsTheAudioSwitchesFromTheProfile) {
    PlayerPrefs::SetInt("Sound", 0);
    PlayerPrefs::SetInt("Music", 2);  // anything but 1 is off
    Data();
    ASSERT_NE(AudioManager::Instance(), nullptr);
    EXPECT_FALSE(AudioManager::Instance()->SoundSwitch());
    EXPECT_FALSE(AudioManager::Instance()->MusicSwitch());
}

TEST_F(DataManagerTest, AudioIsOnInAFreshProfile) {
    Data();
    EXPECT_TRUE(AudioManager::Instance()->SoundSwitch());
    EXPECT_TRUE(AudioManager::Instance()->MusicSwitch());
}

TEST_F(DataManagerTest, FirstPlayDateIsWrittenOnceAndReadBack) {
    // The stored date lies before the fixture's clock of 2024-03-15, so a load that wrote the date
    // again would show up as the later one.
    PlayerPrefs::SetString("FirstPlayDateTime", "2023-12-31 23:59:59");
    EXPECT_EQ(Data()->FirstPlayDateTime(), "2023-12-31 23:59:59");
    EXPECT_EQ(DateTime::Parse(Data()->FirstPlayDateTime()), (DateTime{2023, 12, 31, 23, 59, 59}));
    // Without a stored date the getter answers the clock, and stores nothing.
    PlayerPrefs::DeleteKey("FirstPlayDateTime");
    EXPECT_EQ(Data()->FirstPlayDateTime(), "2024-03-15 10:30:05");
    EXPECT_FALSE(PlayerPrefs::HasKey("FirstPlayDateTime"));
}

TEST_F(DataManagerTest, StoredProfileIsLoadedWithoutAnnouncing) {
    // The coin total does not fit in 32 bits, so this also checks that the wallet is parsed at
    // full 64-bit width. Wallets and experience are stored as texts, while the level is an
    // integer.
    PlayerPrefs::SetString("TotalCoins", "123456789012");
    PlayerPrefs::SetString("Diamond", "77");
    PlayerPrefs::SetString("PlayerExp", "4321");
    PlayerPrefs::SetInt("PlayerLevel", 42);
    PlayerPrefs::SetString("PiggyBankCoins", "99999");
    DataManager* data = Data();
    EXPECT_EQ(data->TotalCoins(), 123456789012);
    EXPECT_EQ(data->Diamond(), 77);
    EXPECT_EQ(data->PlayerExp(), 4321);
    EXPECT_EQ(data->PlayerLevel(), 42);
    EXPECT_EQ(data->PiggyBankCoins(), 99999);
    // The cap follows the loaded level at once.
    EXPECT_EQ(PiggyBankCap::maxCoins, 180000);
}

TEST_F(DataManagerTest, NegativeCoinsAreStoredAndAnnouncedAsZeroWithAnErrorLine) {
    DataManager* data = Data();
    std::vector<int64_t> announced;
    // The handler reads the store while the notification is being raised. Announcing before
    // writing would let listeners see the old text under the key, and this comparison would fail.
    data->Dele_UpdateTotalCoins.Add([&](int64_t v) {
        // Raised after the value is stored.
        EXPECT_EQ(PlayerPrefs::GetString("TotalCoins"), std::to_string(v));
        announced.push_back(v);
    });
    LogCapture log;
    data->SetTotalCoins(-5);
    EXPECT_EQ(data->TotalCoins(), 0);
    EXPECT_EQ(PlayerPrefs::GetString("TotalCoins"), "0");
    EXPECT_EQ(announced, (std::vector<int64_t>{0}));
    // Exactly one line is expected, so the correction to zero must not log a second time. The line
    // carries the refused value -5, not the zero that was stored.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].type, LogType::Error);
    EXPECT_EQ(log.Lines()[0].text, "TotalCoins error -5");

    data->SetTotalCoins(2500);
    EXPECT_EQ(announced, (std::vector<int64_t>{0, 2500}));
    EXPECT_EQ(PlayerPrefs::GetString("TotalCoins"), "2500");
    // Wallets are texts: the integer kind of the key stays empty.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins", -1), -1);
}

// Diamonds follow the same rule as coins: the floor is applied first, so the store, the getter and
// the listeners agree on 0, and only the log shows the -3.
TEST_F(DataManagerTest, NegativeDiamondsAreStoredAndAnnouncedAsZeroWithAnErrorLine) {
    DataManager* data = Data();
    std::vector<int64_t> announced;
    data->Dele_UpdateDiamond.Add([&](int64_t v) { announced.push_back(v); });
    LogCapture log;
    data->SetDiamond(-3);
    EXPECT_EQ(data->Diamond(), 0);
    EXPECT_EQ(PlayerPrefs::GetString("Diamond"), "0");
    EXPECT_TRUE(log.Contains("diamond error -3"));
    data->SetDiamond(12);
    EXPECT_EQ(announced, (std::vector<int64_t>{0, 12}));
    EXPECT_EQ(PlayerPrefs::GetString("Diamond"), "12");
}

TEST_F(DataManagerTest, ExperienceLevelAndPiggyWriteThroughSilently) {
    DataManager* data = Data();
    int coinEvents = 0;
    int levelEvents = 0;
    // Both listeners are attached before the setters run. SetPlayerLevel stores a level without
    // raising Dele_PlayerLevelUp; that notification is left to PlayerLevelUp.
    data->Dele_UpdateTotalCoins.Add([&](int64_t) { ++coinEvents; });
    data->Dele_PlayerLevelUp.Add([&] { ++levelEvents; });
    data->SetPlayerExp(-7);  // experience has no floor
    data->SetPlayerLevel(12);
    data->SetPiggyBankCoins(-20);  // nor has the piggy bank
    EXPECT_EQ(PlayerPrefs::GetString("PlayerExp"), "-7");
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel"), 12);
    // Asking for the text kind of the key returns the fallback, which shows that the level is kept
    // as an integer only.
    EXPECT_EQ(PlayerPrefs::GetString("PlayerLevel", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetString("PiggyBankCoins"), "-20");
    EXPECT_EQ(coinEvents, 0);
    EXPECT_EQ(levelEvents, 0);
}

// A refused level falls back to 1, and that 1 is also what the store holds, so a reload cannot
// bring the 0 back.
TEST_F(DataManagerTest, LevelsBelowOneAreRefused) {
    DataManager* data = Data();
    LogCapture log;
    data->SetPlayerLevel(0);
    EXPECT_EQ(data->PlayerLevel(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel"), 1);
    EXPECT_TRUE(log.Contains("PlayerLevel error 0"));
}

TEST_F(DataManagerTest, PiggyBankIsClampedToTheCapOfTheLevel) {
    PlayerPrefs::SetInt("PlayerLevel", 9);
    DataManager* data = Data();
    // A bet of 30000 drops 27000 into the piggy bank.
    EXPECT_EQ(MultiplyCoins(30000, 0.9f), 27000);
    // The caller passes the plain sum and leaves the limit to the setter: 0 + 27000 exceeds level
    // 9's cap of 20000, so 20000 is both kept and stored.
    data->SetPiggyBankCoins(data->PiggyBankCoins() + MultiplyCoins(30000, 0.9f));
    EXPECT_EQ(data->PiggyBankCoins(), 20000);
    EXPECT_EQ(PlayerPrefs::GetString("PiggyBankCoins"), "20000");

    // Level 10 raises the cap (as soon as it is earned): the bank fills on to 50000.
    data->AddExp(data->ExpToLevelUp());
    ASSERT_EQ(data->PlayerLevel(), 10);
    EXPECT_EQ(PiggyBankCap::maxCoins, 50000);
    // 20000 + 27000 = 47000 fits under the new cap of 50000. The next drop would make 74000 and is
    // cut to 50000.
    data->SetPiggyBankCoins(data->PiggyBankCoins() + 27000);
    EXPECT_EQ(data->PiggyBankCoins(), 47000);
    data->SetPiggyBankCoins(data->PiggyBankCoins() + 27000);
    EXPECT_EQ(data->PiggyBankCoins(), 50000);
}

// Level 1 needs 100 experience. 99 leaves the level alone, and one more reaches the need exactly,
// which already counts as a level and leaves 0.
TEST_F(DataManagerTest, AddExpTakesOffOneLevelsNeedAtMost) {
    DataManager* data = Data();
    ASSERT_EQ(data->ExpToLevelUp(), 100);
    data->AddExp(99);
    EXPECT_EQ(data->PlayerExp(), 99);
    data->AddExp(1);
    EXPECT_EQ(data->PlayerExp(), 0);
    // The level is raised and stored the moment it is earned; the top bar only shows it.
    EXPECT_EQ(data->PlayerLevel(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel"), 2);
    // More than two levels' worth: one need is taken off, the rest stays.
    data->SetPlayerLevel(1);
    // Experience stands at 0 and the level is back at 1, so 250 - 100 = 150 remains. That is more
    // than level 1's need, yet a single call raises the level only once.
    data->AddExp(250);
    EXPECT_EQ(data->PlayerExp(), 150);
    EXPECT_EQ(data->PlayerLevel(), 2);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerExp"), "150");

    // A negative amount is logged and ignored, so the 150 from the step before must still be
    // there.
    LogCapture log;
    data->AddExp(-10);
    EXPECT_EQ(data->PlayerExp(), 150);
    EXPECT_TRUE(log.Contains("AddExp error -10"));
}

TEST_F(DataManagerTest, ALevelIsStoredWhenEarnedAndAnnouncedWhenShown) {
    PlayerPrefs::SetInt("PlayerLevel", 39);
    DataManager* data = Data();
    // This is the reward for leaving level 39. It is read before the level-up because the same
    // getter answers 5333 once the level is 40.
    EXPECT_EQ(data->GetLevelUpFreeCoins(), 2666);
    int raised = 0;
    // The handler checks that the new level is already in memory and in the store when listeners
    // hear of it.
    data->Dele_PlayerLevelUp.Add([&] {
        ++raised;
        EXPECT_EQ(data->PlayerLevel(), 40);
        EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel"), 40);
    });
    data->AddExp(data->ExpToLevelUp());
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel"), 40);
    EXPECT_EQ(raised, 0);
    // The queue entry keeps the 2666 that belonged to level 39, so showing the level later cannot
    // pay by the rate of level 40.
    ASSERT_EQ(data->pendingLevelUps.size(), 1u);
    EXPECT_EQ(data->pendingLevelUps.front().reward, 2666);
    // Each call announces one queued level. The first empties the queue, so the second finds
    // nothing and raises nothing.
    data->PlayerLevelUp();
    EXPECT_EQ(raised, 1);
    data->PlayerLevelUp();  // nothing more was earned
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(data->PlayerLevel(), 40);
    EXPECT_EQ(data->GetLevelUpFreeCoins(), 5333);
    EXPECT_EQ(PiggyBankCap::maxCoins, 180000);
    EXPECT_EQ(data->ExpToLevelUp(), 270000);
}

TEST_F(DataManagerTest, LevelUpWithTheBottomBarInTheScene) {
    GameObject::Create("Bottom")->AddComponent<UIBottomController>();
    DataManager* data = Data();
    // 100 is exactly level 1's need, so one level-up is queued for PlayerLevelUp to show while the
    // bottom bar exists.
    data->AddExp(100);
    data->PlayerLevelUp();
    EXPECT_EQ(data->PlayerLevel(), 2);
    // The plane pays the reward when its animation ends, never the profile itself.
    EXPECT_EQ(data->TotalCoins(), 1000);
}

TEST_F(DataManagerTest, LevelUpRewardByLevelLeft) {
    DataManager* data = Data();
    // The pairs sit on both sides of the steps at 10, 20, 40 and 50. Level 9 still pays 333 and
    // level 10 pays 1333, so a comparison that is off by one at an edge fails here.
    const std::pair<int, int64_t> cases[] = {{1, 333}, {9, 333}, {10, 1333}, {19, 1333}, {20, 1999},
                                             {39, 2666}, {40, 5333}, {49, 5333}, {50, 10200}};
    for (auto& [level, reward] : cases) {
        data->SetPlayerLevel(level);
        EXPECT_EQ(data->GetLevelUpFreeCoins(), reward) << level;
    }
}

TEST_F(DataManagerTest, WalletSumsStopAtTheLimitInsteadOfWrapping) {
    DataManager* data = Data();
    // Five below the largest 64-bit value, a credit of 100 would overflow by 95. The sum has to
    // stop at the limit, because a wrapped total would come out negative.
    data->SetTotalCoins(std::numeric_limits<int64_t>::max() - 5);
    data->Credit(100, CoinFlow::Reward);
    EXPECT_EQ(data->TotalCoins(), std::numeric_limits<int64_t>::max());
    // Taking the whole limit must leave exactly 0, which confirms that the capped total can be
    // spent like any other balance.
    data->Debit(std::numeric_limits<int64_t>::max(), CoinFlow::Bet);
    EXPECT_EQ(data->TotalCoins(), 0);
    data->CreditDiamonds(5, CoinFlow::Reward);
    EXPECT_EQ(data->Diamond(), 15);
    // Taking more than the wallet holds is refused whole.
    LogCapture log;
    // The wallet holds 10 + 5 = 15, so 20 is refused: the call answers false and the 15 stay, with
    // no partial payment.
    EXPECT_FALSE(data->DebitDiamonds(20, CoinFlow::Purchase));
    EXPECT_EQ(data->Diamond(), 15);
    EXPECT_TRUE(log.Contains("Debit error 20 of 15 diamonds"));
}

TEST_F(DataManagerTest, DamagedStoredValuesAreReportedAndLeftAsTheyAre) {
    TempFolder folder;
    const std::string path = folder.File("profile.db");
    // The fixture's manager goes before the store is changed, so the DataManager under test loads
    // from the file.
    Object::DestroyImmediate(manager);
    PlayerPrefs::OpenFile(path);
    PlayerPrefs::SetString("TotalCoins", "12abc");
    PlayerPrefs::SetString("Diamond", "-4");
    PlayerPrefs::SetInt("PlayerLevel", -2);
    // Opening the same path again makes the load below read the values back from the file, as a
    // later run would.
    PlayerPrefs::OpenFile(path);
    manager = GameManager::Create();
    // The capture must exist before Data(), since the damage is reported while the profile loads.
    LogCapture log;
    DataManager* data = Data();
    EXPECT_EQ(data->TotalCoins(), 1000);
    EXPECT_TRUE(log.Contains("TotalCoins is not a whole number (\"12abc\")"));
    EXPECT_EQ(data->Diamond(), 0);
    EXPECT_EQ(data->PlayerLevel(), 1);
    EXPECT_TRUE(log.Contains("PlayerLevel error -2"));
    // The run plays in memory; the profile keeps what it holds for a person to look at.
    EXPECT_FALSE(data->Saving());
    // Either change would normally write its key. With saving off they stay in memory, which the
    // missing PlayerExp key and the untouched "12abc" confirm after the file is reopened.
    data->SetTotalCoins(5000);
    data->AddExp(500);
    auto notice = data->TakeNotice();
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->find("Your profile cannot be read: TotalCoins is not a whole number"), std::string::npos);
    Object::DestroyImmediate(manager);
    PlayerPrefs::OpenFile(path);
    EXPECT_EQ(PlayerPrefs::GetString("TotalCoins"), "12abc");
    EXPECT_EQ(PlayerPrefs::GetString("Diamond"), "-4");
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel"), -2);
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerExp"));
    // The file is let go before the folder object leaves scope, and a new manager replaces the
    // destroyed one, so the test ends with a manager in place as it began.
    PlayerPrefs::UseMemoryStore();
    manager = GameManager::Create();
}

// The debug line appears only while IsLog is set. It gives the old value, the new value and the
// source, which for a direct SetTotalCoins is "developer".
TEST_F(DataManagerTest, IsLogWritesDebugLines) {
    DataManager* data = Data();
    LogCapture log;
    data->SetTotalCoins(5);
    EXPECT_FALSE(log.Contains("DataManager -> "));
    data->IsLog = true;
    data->SetTotalCoins(6);
    EXPECT_TRUE(log.Contains("DataManager -> TotalCoins 5 -> 6 (developer)"));
}

// Adds nothing to ProfileTest; it only gives the tests of the daily grant a suite name of their
// own.
class DailyFreeSpinTest : public ProfileTest {};

TEST_F(DailyFreeSpinTest, GrantsOncePerDayFromLevelTen) {
    PlayerPrefs::SetInt("PlayerLevel", 9);
    DataManager* data = Data();
    // Level 9: nothing granted and the day is not stored.
    EXPECT_EQ(data->dailyFreespinCount, -1);
    // If the day were stored at level 9, reaching level 10 later that day would grant nothing
    // until tomorrow. The check below relies on the key still being absent.
    EXPECT_FALSE(PlayerPrefs::HasKey("lastDailyFreespinDays"));

    data->SetPlayerLevel(10);
    data->CheckDailyFreeSpin();
    EXPECT_EQ(data->dailyFreespinCount, 20);
    // The stored number counts days from 1 January 2019. For 15 March 2024 that is 1826 days to
    // the start of 2024 plus 74, which gives 1900.
    const int64_t day = kToday.DayNumber() - DateTime{2019, 1, 1}.DayNumber();
    EXPECT_EQ(PlayerPrefs::GetInt("lastDailyFreespinDays"), day);

    // Twice on one day grants once: the spins played stay played.
    data->dailyFreespinCount = 5;
    data->CheckDailyFreeSpin();
    EXPECT_EQ(data->dailyFreespinCount, 5);

    DateTime::SetNow(kToday.AddDays(1));
    data->CheckDailyFreeSpin();
    EXPECT_EQ(data->dailyFreespinCount, 20);
    EXPECT_EQ(PlayerPrefs::GetInt("lastDailyFreespinDays"), day + 1);
}

// The grant is keyed by the whole date: 29 February 2024 is day 60 of its year like 1 March 2023, and a
// grant on one must not stand for the other. A clock set back a day grants nothing until its next midnight.
TEST_F(DailyFreeSpinTest, KeyedByTheWholeDateAndNeverTwiceWhenTheClockGoesBack) {
    PlayerPrefs::SetInt("PlayerLevel", 10);
    DateTime::SetNow({2023, 3, 1, 8, 0, 0});
    DataManager* data = Data();
    EXPECT_EQ(data->dailyFreespinCount, 20);
    data->dailyFreespinCount = 0;
    DateTime::SetNow({2024, 2, 29, 8, 0, 0});
    data->CheckDailyFreeSpin();
    EXPECT_EQ(data->dailyFreespinCount, 20);

    data->dailyFreespinCount = 0;
    DateTime::SetNow({2024, 2, 28, 23, 0, 0});
    // The 28th is before the stored 29th, so nothing is granted. The stored day must follow the
    // clock back, though, or the 29th would equal it in the next check and the expected 20 would
    // not come.
    data->CheckDailyFreeSpin();
    EXPECT_EQ(data->dailyFreespinCount, 0);
    DateTime::SetNow({2024, 2, 29, 8, 0, 0});
    data->CheckDailyFreeSpin();
    EXPECT_EQ(data->dailyFreespinCount, 20);  // the clock's next day
    data->dailyFreespinCount = 0;
    data->CheckDailyFreeSpin();
    EXPECT_EQ(data->dailyFreespinCount, 0);
}

// A stored day that cannot be read is logged and counts as today's grant: nothing is granted twice, and the
// next midnight grants as usual.
TEST_F(DailyFreeSpinTest, AnUnreadableStoredDayGrantsNothingTwice) {
    const int64_t today = kToday.DayNumber() - DateTime{2019, 1, 1}.DayNumber();
    // At level 10 the level rule is met, so only the unreadable day can be what holds the grant
    // back.
    PlayerPrefs::SetInt("PlayerLevel", 10);
    PlayerPrefs::SetString("lastDailyFreespinDays", "text");
    LogCapture log;
    DataManager* data = Data();  // checks at start
    EXPECT_EQ(data->dailyFreespinCount, -1);
    EXPECT_TRUE(log.Contains("\"lastDailyFreespinDays\" is not a number"));
    EXPECT_EQ(PlayerPrefs::GetInt("lastDailyFreespinDays"), today);

    // Taken at face value, -7 would be an earlier day and would grant at once. It is treated as
    // unreadable: the count keeps its starting -1, and today's number replaces the stored one.
    PlayerPrefs::SetInt("lastDailyFreespinDays", -7);
    data->CheckDailyFreeSpin();
    EXPECT_EQ(data->dailyFreespinCount, -1);
    EXPECT_TRUE(log.Contains("\"lastDailyFreespinDays\" is -7"));
    EXPECT_EQ(PlayerPrefs::GetInt("lastDailyFreespinDays"), today);

    DateTime::SetNow(kToday.AddDays(1));
    data->CheckDailyFreeSpin();
    EXPECT_EQ(data->dailyFreespinCount, 20);
}

// Stands for a machine: it reads the grant at its first frame.
class GrantReader : public Component {
public:
    COMPONENT(GrantReader)
    void Start() override { seen = DataManager::instance->dailyFreespinCount; }
    // Static, because the scene's builder creates the component without handing it back to the
    // test. A test has to reset it before loading the scene.
    static inline int seen = 0;
};

TEST_F(DailyFreeSpinTest, RunsAtStartAndOnEverySceneChange) {
    PlayerPrefs::SetInt("PlayerLevel", 25);
    DataManager* data = Data();
    EXPECT_EQ(data->dailyFreespinCount, 20);  // at start

    SceneManager::Register("Machine", [] { GameObject::Create("Machine")->AddComponent<GrantReader>(); });
    data->dailyFreespinCount = 0;
    GrantReader::seen = 0;
    // The new day makes a grant due, while the count and the reader's value are both 0. The reader
    // sees 20 only if the scene change runs the check before the machine's Start.
    DateTime::SetNow(kToday.AddDays(1));
    SceneManager::LoadScene("Machine");
    engine().RunFrames(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Machine");
    EXPECT_EQ(GrantReader::seen, 20);
    EXPECT_EQ(data->dailyFreespinCount, 20);
}

TEST_F(DataManagerTest, DeveloperHooksAnswerOnlyInDeveloperMode) {
    DataManager* data = Data();
    int raised = 0;
    data->Dele_PlayerLevelUp.Add([&] { ++raised; });

    // The first half calls the hooks directly and by key with developer mode off, and neither the
    // level, the wallets nor the listener may move.
    data->TestLVUP();
    data->ShowMeTheMoney();
    Input::QueueKey(KeyCode::V, true);
    engine().RunFrames(2);
    EXPECT_EQ(data->PlayerLevel(), 1);
    EXPECT_EQ(data->TotalCoins(), 1000);
    EXPECT_EQ(data->Diamond(), 10);
    EXPECT_EQ(raised, 0);
    // The key is released before developer mode is switched on, so the next press is a new one and
    // not a key still held down.
    Input::QueueKey(KeyCode::V, false);
    engine().RunFrames(1);

    Application::developerMode = true;
    data->ShowMeTheMoney();
    // The hook adds to what is there: 1000 + 100000000 coins and 10 + 1000 diamonds.
    EXPECT_EQ(data->TotalCoins(), 100001000);
    EXPECT_EQ(data->Diamond(), 1010);
    Input::QueueKey(KeyCode::V, true);
    engine().RunFrames(2);
    // One press lifts the level from 1 to 11 and stores it, but the listener hears of it once, not
    // once per level.
    EXPECT_EQ(data->PlayerLevel(), 11);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel"), 11);
    EXPECT_EQ(raised, 1);
    // The hook's reward is only shown, never credited.
    EXPECT_EQ(data->TotalCoins(), 100001000);
}

TEST_F(DataManagerTest, ProfileWrittenByOneRunIsReadByTheNext) {
    TempFolder folder;
    const std::string path = folder.File("profile.db");
    {
        auto store = SqliteKeyValueStore::Open(path);
        ASSERT_NE(store, nullptr);
        // The file store has to be in place before Data() loads, or the values would come from
        // another store.
        PlayerPrefs::SetStore(std::move(store));
        DataManager* data = Data();
        EXPECT_EQ(data->TotalCoins(), 1000);
        data->SetTotalCoins(987654321);
        data->SetDiamond(3);
        data->SetPlayerLevel(10);
        // The cap must be that of level 10 before the piggy bank is filled: 45000 fits under
        // 50000, but the cap of 20000 seen at level 9 would cut it.
        UIShopPanel::SetMaxPiggyBankCoins();
        // 1234 is below level 10's need, so it stays as plain experience and the second run finds
        // the level still at 10.
        data->AddExp(1234);
        data->SetPiggyBankCoins(45000);
        data->CheckDailyFreeSpin();
        EXPECT_EQ(data->dailyFreespinCount, 20);
    }
    // The game ends: every object goes and the store is closed.
    engine().Reset();
    // One hour later is still the same day. The first play date must therefore come from the store
    // and not the clock, and the daily grant must not be given again.
    DateTime::SetNow(kToday.AddSeconds(3600));
    {
        auto store = SqliteKeyValueStore::Open(path);
        ASSERT_NE(store, nullptr);
        PlayerPrefs::SetStore(std::move(store));
        GameManager::Create();
        DataManager* data = Data();
        EXPECT_EQ(data->TotalCoins(), 987654321);
        EXPECT_EQ(data->Diamond(), 3);
        EXPECT_EQ(data->PlayerLevel(), 10);
        EXPECT_EQ(data->PlayerExp(), 1234);
        EXPECT_EQ(data->PiggyBankCoins(), 45000);
        EXPECT_EQ(data->FirstPlayDateTime(), "2024-03-15 10:30:05");
        // The grant does not persist and today's is already given.
        EXPECT_EQ(data->dailyFreespinCount, -1);
    }
    // The second run's objects and its store are let go while the folder object still exists.
    engine().Reset();
}

}  // namespace
