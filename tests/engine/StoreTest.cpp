#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/SqliteKeyValueStore.h"

TEST(KeyValueStore, IntegersAndTextsStayApartAcrossAReopen) {
    TempFolder tmp;
    std::string path = tmp.File("profile.db");
    {
        auto store = SqliteKeyValueStore::Open(path);
        ASSERT_TRUE(store);
        store->SetInt("TotalCoins", 9'000'000'000'123LL);
        store->SetString("FirstPlayDateTime", "2026-12-23 07:00:00");
        store->SetString("Number", "42");
        store->SetInt("Kind", 1);
        store->SetString("Kind", "now a text");
        store->SetInt("Gone", 5);
        store->DeleteKey("Gone");
    }
    auto store = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("TotalCoins"), 9'000'000'000'123LL);
    EXPECT_EQ(store->GetString("FirstPlayDateTime"), "2026-12-23 07:00:00");
    EXPECT_EQ(store->GetInt("Number", -1), -1);  // a text is not an integer
    EXPECT_EQ(store->GetString("TotalCoins", "none"), "none");
    EXPECT_EQ(store->GetString("Kind"), "now a text");
    EXPECT_EQ(store->GetInt("Kind", 7), 7);
    EXPECT_FALSE(store->HasKey("Gone"));
    EXPECT_TRUE(store->HasKey("Number"));

    MemoryKeyValueStore memory;
    memory.SetString("Number", "42");
    EXPECT_EQ(memory.GetInt("Number", -1), -1);
}

TEST(KeyValueStore, DamagedFileIsSetAsideAndAFreshProfileStarts) {
    TempFolder tmp;
    std::string path = tmp.File("profile.db");
    const std::string garbage = "this is not a database, but it is the player's file\n";
    std::ofstream(path) << garbage;

    LogCapture log;
    Debug::SetStdErr(false);
    std::string message;
    auto store = SqliteKeyValueStore::Open(path, &message);
    ASSERT_TRUE(store);
    EXPECT_NE(message.find("could not be read"), std::string::npos) << message;
    ASSERT_FALSE(store->setAsidePath().empty());
    // The damaged file is kept, byte for byte, under the new name.
    std::ifstream kept(store->setAsidePath());
    std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, garbage);
    EXPECT_FALSE(store->HasKey("TotalCoins"));
    store->SetInt("TotalCoins", 1000);
    EXPECT_EQ(store->GetInt("TotalCoins"), 1000);

    // Through the game's entry point the message reaches the log, and the game plays on.
    std::ofstream(tmp.File("second.db")) << garbage;
    EXPECT_TRUE(PlayerPrefs::OpenFile(tmp.File("second.db")));
    EXPECT_TRUE(log.Contains("could not be read"));
    PlayerPrefs::SetInt("Diamond", 10);
    EXPECT_EQ(PlayerPrefs::GetInt("Diamond"), 10);
    PlayerPrefs::UseMemoryStore();
}

TEST(KeyValueStore, UnopenableFileFallsBackToMemoryWithoutTouchingIt) {
    TempFolder tmp;
    // A folder where the file should be: it cannot be opened, and must not be removed.
    std::string path = tmp.File("profile.db");
    std::filesystem::create_directories(path + "/inside");
    LogCapture log;
    Debug::SetStdErr(false);
    bool fromFile = PlayerPrefs::OpenFile(path);
    // Either it was set aside (then a fresh file exists) or the game plays unsaved; never lost.
    if (fromFile) {
        EXPECT_TRUE(log.Contains("could not be read"));
    } else {
        EXPECT_TRUE(log.Contains("will not be saved"));
    }
    bool kept = std::filesystem::exists(path + "/inside");
    for (auto& entry : std::filesystem::directory_iterator(tmp.path()))
        if (std::filesystem::exists(entry.path() / "inside")) kept = true;
    EXPECT_TRUE(kept);
    PlayerPrefs::SetInt("x", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
    PlayerPrefs::UseMemoryStore();
}
