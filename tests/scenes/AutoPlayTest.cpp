// Headless soak play: every machine plays with auto spin, its panels answered, and its ledger balances.
#include <gtest/gtest.h>

#include <chrono>

#include "MachineSceneFixture.h"
#include "engine/Random.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "scenes/AutoPlay.h"

class AutoPlayTest : public MachineSceneTest {
protected:
    void SetUp() override {
        MachineSceneTest::SetUp();
        RegisterScenes();
    }
};

// The soak run of the issue on every machine: 2000 spins from 1,000,000 coins (fewer in the slow sanitizer
// build, whose point is memory faults, not length).
#if defined(__SANITIZE_ADDRESS__)
constexpr int64_t kSoakSpins = 200;
#else
constexpr int64_t kSoakSpins = 2000;
#endif

class AutoPlaySoakTest : public AutoPlayTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(AutoPlaySoakTest, ALongRunBalancesTheLedgerAndTheProfile) {
    Random::Seed(42);
    const auto t0 = std::chrono::steady_clock::now();
    LogCapture log;
    auto result = AutoPlay::Run(GetParam(), kSoakSpins, 1000000);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->stopped == "done" || result->stopped == "store") << result->stopped;
    EXPECT_EQ(result->machine, GetParam());
    if (result->stopped == "done") {
        EXPECT_GE(result->spins, kSoakSpins);
    }
    EXPECT_EQ(result->coinsStart, 1000000);
    EXPECT_GT(result->bet, 0);
    EXPECT_EQ(result->coinsEnd, result->coinsStart - result->bet + result->won + result->rewards);
    EXPECT_EQ(PlayerPrefs::GetString("TotalCoins", ""), std::to_string(result->coinsEnd));
    // Every object the machine's scene must wire was there all along (a missing one logs an error).
    for (const LogCapture::Line& line : log.Lines()) EXPECT_NE(line.type, LogType::Error) << line.text;
    std::printf("%s (%.0f ms)\n", result->ToJson().c_str(), ms);
}

std::vector<std::string> MachineNames() {
    std::vector<std::string> names;
    for (const MachineInfo& row : MachineTable::All()) names.push_back(row.Name());
    return names;
}
INSTANTIATE_TEST_SUITE_P(EveryMachine, AutoPlaySoakTest, ::testing::ValuesIn(MachineNames()),
                         [](const auto& info) { return info.param; });

TEST_F(AutoPlayTest, APlayerWhoCannotAffordABetEndsAtTheStore) {
    NoChanceRewards();  // a diamond chest would give this player coins to go on
    auto result = AutoPlay::Run("New3atkTheSnowMan", 1000, 45);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->stopped, "store");
    EXPECT_EQ(result->coinsEnd, result->coinsStart - result->bet + result->won + result->rewards);
    EXPECT_LT(result->coinsEnd, 10);
}

TEST_F(AutoPlayTest, AnUnknownMachineIsRefusedWithTheListOfMachines) {
    LogCapture cap;
    EXPECT_FALSE(AutoPlay::Run("New9Nothing", 10).has_value());
    EXPECT_TRUE(cap.Contains("Unknown machine \"New9Nothing\""));
    EXPECT_TRUE(cap.Contains("Old18200B7TinderBox"));
    const std::string message = AutoPlay::UnknownMachineMessage("x");
    for (const MachineInfo& row : MachineTable::All()) EXPECT_NE(message.find(row.Name()), std::string::npos);
}
