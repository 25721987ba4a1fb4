// The one money door: every movement of a wallet is written with its journal row, refused whole when the
// profile refuses it, and what a run leaves open (a decided spin, a due reward) is paid once at the next start.
#include <gtest/gtest.h>

#include "JournalRows.h"

#include <nlohmann/json.hpp>

#include "ProfileFixture.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "profile/SpinRecords.h"

namespace {

std::vector<nlohmann::json> Journal() { return JournalRows(); }

// Every row's balance is the one before it plus its amount, per wallet, and the last is the stored wallet.
void ExpectChained(int64_t coinsBefore, int64_t storedCoins) {
    int64_t balance = coinsBefore;
    for (const nlohmann::json& row : Journal()) {
        if (row["wallet"] != "coins") continue;
        EXPECT_EQ(row["balance"].get<int64_t>(), balance + row["amount"].get<int64_t>()) << row.dump();
        balance = row["balance"].get<int64_t>();
    }
    EXPECT_EQ(balance, storedCoins);
}

using MoneyPathTest = ProfileTest;

TEST_F(MoneyPathTest, EveryMovementIsAJournalRowWithItsReason) {
    DataManager* data = Data();
    std::vector<int64_t> announced;
    data->Dele_UpdateTotalCoins.Add([&](int64_t v) { announced.push_back(v); }, this);
    EXPECT_TRUE(data->Debit(100, CoinFlow::Bet, {"New3atkTheSnowMan", 7}));
    EXPECT_TRUE(data->Credit(250, CoinFlow::SpinWin, {"New3atkTheSnowMan", 7}));
    EXPECT_TRUE(data->Credit(0, CoinFlow::SpinWin, {"New3atkTheSnowMan", 8}));  // a spin that won nothing
    EXPECT_TRUE(data->CreditDiamonds(5, CoinFlow::Reward));
    EXPECT_EQ(data->TotalCoins(), 1150);
    EXPECT_EQ(PlayerPrefs::GetString("TotalCoins"), "1150");
    EXPECT_EQ(announced, (std::vector<int64_t>{900, 1150, 1150}));
    const auto rows = Journal();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]["reason"], "bet");
    EXPECT_EQ(rows[0]["amount"], -100);
    EXPECT_EQ(rows[0]["spin"], 7);
    EXPECT_EQ(rows[1]["reason"], "spinWin");
    EXPECT_EQ(rows[1]["machine"], "New3atkTheSnowMan");
    EXPECT_EQ(rows[3]["wallet"], "diamonds");
    EXPECT_EQ(rows[3]["balance"], 15);
    ExpectChained(1000, 1150);
    EXPECT_EQ(data->RunTotal(CoinFlow::Bet), 100);
    EXPECT_EQ(data->RunTotal(CoinFlow::SpinWin), 250);
}

TEST_F(MoneyPathTest, RefusedMovementsChangeNothing) {
    DataManager* data = Data();
    LogCapture log;
    const struct {
        bool (DataManager::*move)(int64_t, CoinFlow, const MoneyContext&);
        int64_t amount;
    } refused[] = {{&DataManager::Credit, -1}, {&DataManager::Debit, -5}, {&DataManager::Debit, 1001},
                   {&DataManager::DebitDiamonds, 11}, {&DataManager::CreditDiamonds, -3}};
    for (auto r : refused) EXPECT_FALSE((data->*r.move)(r.amount, CoinFlow::Reward, {})) << r.amount;
    EXPECT_EQ(data->TotalCoins(), 1000);
    EXPECT_EQ(data->Diamond(), 10);
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(log.Contains("Debit error 1001"));
    // A credit at the top of the range stops there instead of wrapping round.
    EXPECT_TRUE(data->Credit(std::numeric_limits<int64_t>::max(), CoinFlow::Developer));
    EXPECT_EQ(data->TotalCoins(), std::numeric_limits<int64_t>::max());
}

TEST_F(MoneyPathTest, AChangeTheProfileRefusesIsUndoneWholeAndThePlayerIsToldOnce) {
    DataManager* data = Data();
    data->Credit(500, CoinFlow::Reward);
    int announced = 0;
    data->Dele_UpdateTotalCoins.Add([&](int64_t) { ++announced; }, this);
    PlayerPrefs::Store().FailNextWrites(1);
    const bool stored = data->Atomically([&] {
        data->Debit(100, CoinFlow::Bet);
        data->AddExp(100);
    });
    EXPECT_FALSE(stored);
    EXPECT_EQ(data->TotalCoins(), 1500);
    EXPECT_EQ(data->PlayerExp(), 0);
    EXPECT_EQ(data->PlayerLevel(), 1);
    EXPECT_EQ(PlayerPrefs::GetString("TotalCoins"), "1500");
    EXPECT_EQ(announced, 0);
    EXPECT_FALSE(data->Saving());
    engine().RunFrames(1);
    ASSERT_TRUE(data->HasNotice());
    EXPECT_NE(data->TakeNotice()->find("Your progress cannot be saved: the disk is full"), std::string::npos);
    // The run plays on in memory.
    EXPECT_TRUE(data->Debit(100, CoinFlow::Bet));
    EXPECT_EQ(data->TotalCoins(), 1400);
    EXPECT_FALSE(data->HasNotice());
}

TEST_F(MoneyPathTest, ALevelIsStoredWhenEarnedAndItsRewardIsPaidOnce) {
    DataManager* data = Data();
    data->AddExp(100);  // level 1 needs 100
    EXPECT_EQ(data->PlayerLevel(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel"), 2);
    ASSERT_EQ(data->pendingLevelUps.size(), 1u);
    const DataManager::EarnedLevelUp earned = data->pendingLevelUps.front();
    EXPECT_EQ(earned.reward, 333);
    EXPECT_EQ(data->DueCount(), 1);
    EXPECT_TRUE(data->PayDue(earned.due));
    EXPECT_FALSE(data->PayDue(earned.due));  // a second tap pays nothing
    EXPECT_EQ(data->TotalCoins(), 1333);
    EXPECT_EQ(data->DueCount(), 0);
}

// A run that ends with a reward earned and a spin decided but not paid: the next start pays both once.
TEST_F(MoneyPathTest, TheNextStartPaysWhatARunLeftOpen) {
    DataManager* data = Data();
    data->AddExp(100);
    SpinRecord record;
    record.machine = "New3atkTheSnowMan";
    record.bet = 25;
    record.win = 4000;
    record.window = "A1 A1 A1 A1 A1 / B1 B2 B3 B4 B5 / A2 A3 A4 B1 B2";
    record.series = {{"freeSpinTime", 7}, {"mode", "New3atkFreeSpin"}};
    int64_t spin = 0;
    ASSERT_TRUE(data->Atomically([&] {
        spin = SpinRecords::Open(record);
        data->Debit(25, CoinFlow::Bet, {record.machine, spin});
    }));
    // The run ends here: the object goes without paying, as a killed process would.
    Object::DestroyImmediate(manager);
    manager = GameManager::Create();
    data = Data();
    EXPECT_EQ(data->TotalCoins(), 1000 - 25 + 4000 + 333);
    EXPECT_TRUE(SpinRecords::OpenRecords().empty());
    EXPECT_EQ(data->DueCount(), 0);
    EXPECT_EQ(PlayerPrefs::GetString(SpinRecords::SeriesKey(record.machine)), record.series.dump());
    std::vector<std::string> notices;
    while (auto n = data->TakeNotice()) notices.push_back(*n);
    EXPECT_NE(std::find(notices.begin(), notices.end(), "Your last spin was restored: +4,000"), notices.end());
    ExpectChained(1000, data->TotalCoins());
    int wins = 0;
    for (const auto& row : Journal()) wins += row["reason"] == "spinWin" && row["spin"] == spin;
    EXPECT_EQ(wins, 1);
    // A third start pays nothing more.
    Object::DestroyImmediate(manager);
    manager = GameManager::Create();
    EXPECT_EQ(Data()->TotalCoins(), 1000 - 25 + 4000 + 333);
}

// A value that cannot be read is never taken as missing: the stored one stays, the run is not saved.
TEST_F(MoneyPathTest, AnUnreadableWalletIsKeptAndThePlayerIsTold) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"an integer", [] { PlayerPrefs::SetInt("TotalCoins", 5555555); }},
        {"damaged text", [] { PlayerPrefs::SetString("TotalCoins", "55x55"); }},
    };
    for (const auto& [what, store] : cases) {
        TempFolder folder;
        const std::string path = folder.File("profile.db");
        Object::DestroyImmediate(manager);
        PlayerPrefs::OpenFile(path);
        store();
        PlayerPrefs::OpenFile(path);
        manager = GameManager::Create();
        DataManager* data = Data();
        EXPECT_FALSE(data->Saving()) << what;
        auto notice = data->TakeNotice();
        ASSERT_TRUE(notice) << what;
        EXPECT_EQ(notice->rfind("Your profile cannot be read: TotalCoins", 0), 0u) << *notice;
        // In memory the run goes on.
        EXPECT_TRUE(data->Debit(10, CoinFlow::Bet));
        EXPECT_TRUE(data->Credit(99, CoinFlow::SpinWin));
        EXPECT_EQ(data->TotalCoins(), 1089);
        // What is stored is exactly as it was, and nothing was set aside.
        Object::DestroyImmediate(manager);
        PlayerPrefs::OpenFile(path);
        EXPECT_TRUE(PlayerPrefs::Store().TakeNotices().empty()) << what;
        if (std::string(what) == "an integer")
            EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 5555555);
        else
            EXPECT_EQ(PlayerPrefs::GetString("TotalCoins"), "55x55");
        EXPECT_EQ(PlayerPrefs::Store().CountRecords(DataManager::kJournalTable), 0) << what;
        PlayerPrefs::UseMemoryStore();
        manager = GameManager::Create();
    }
}

TEST_F(MoneyPathTest, ALevelFarBeyondTheTablesReadsAsTheLastOne) {
    Object::DestroyImmediate(manager);
    PlayerPrefs::SetInt("PlayerLevel", std::numeric_limits<int32_t>::max());
    LogCapture log;
    manager = GameManager::Create();
    EXPECT_EQ(Data()->PlayerLevel(), LevelTables::kMaxLevel);
    EXPECT_TRUE(log.Contains("PlayerLevel error 2147483647"));
    EXPECT_EQ(LevelTables::GetBetList(Data()->PlayerLevel()).back(), LevelTables::GetCurMaxBet(LevelTables::kMaxLevel));
}

// Every amount of every level up to the last fits an int64 with room for a spin's largest win.
TEST(LevelTablesBoundTest, TheLastLevelStillPaysEveryAmount) {
    for (int level = 1; level <= LevelTables::kMaxLevel; ++level) {
        const int64_t bet = LevelTables::GetCurMaxBet(level);
        ASSERT_GT(bet, 0) << level;
        int64_t win;
        ASSERT_FALSE(__builtin_mul_overflow(bet, int64_t{1'000'000}, &win)) << level;
        ASSERT_LT(LevelTables::GetExpToLevelUP(level), std::numeric_limits<int64_t>::max()) << level;
        ASSERT_GT(LevelTables::GetLevelUpFreeCoins(level), 0) << level;
    }
}

}  // namespace
