// The counted auto run's rules on their own (spins counted, a bonus, a single win above the limit, the loss
// limit at its boundary, a bet the balance cannot pay) and the settings kept in the profile.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "EngineFixture.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "machine/AutoPlaySettings.h"

namespace {
constexpr int64_t kBet = 25;
constexpr int64_t kStart = 10000;

AutoPlaySettings Settings(int32_t spins, bool stopOnBonus, int32_t winMultiple, int32_t lossMultiple) {
    AutoPlaySettings s;
    s.spins = spins;
    s.stopOnBonus = stopOnBonus;
    s.winMultiple = winMultiple;
    s.lossMultiple = lossMultiple;
    return s;
}
}  // namespace

struct StopCase {
    std::string name;
    AutoPlaySettings settings;
    int countedSpins;    // paid spins the run has played
    int64_t coins;       // the balance at the check
    int64_t win;         // the last spin's own win
    bool feature;        // the last spin started free spins or a bonus game
    AutoStop before;     // the check before the next paid spin
    AutoStop after;      // the check once the last spin's reels stopped
};

class AutoPlayStopRulesTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(AutoPlayStopRulesTest, TheRunStopsWhereItsSettingsSay) {
    const StopCase& c = GetParam();
    AutoPlayRun run;
    run.Start(c.settings, kStart, kBet);
    for (int i = 0; i < c.countedSpins; ++i) run.CountSpin();
    EXPECT_EQ(run.spinsPlayed, c.countedSpins);
    EXPECT_EQ(run.AfterSpin(c.win, c.feature), c.after) << AutoStopName(run.AfterSpin(c.win, c.feature));
    EXPECT_EQ(run.BeforeSpin(c.coins, kBet), c.before) << AutoStopName(run.BeforeSpin(c.coins, kBet));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoPlayStopRulesTest,
    ::testing::Values(
        StopCase{"NineOfTenSpinsGoOn", Settings(10, false, 0, 0), 9, kStart, 0, false, AutoStop::None, AutoStop::None},
        StopCase{"TheTenthOfTenEndsTheRun", Settings(10, false, 0, 0), 10, kStart, 0, false, AutoStop::Spins,
                 AutoStop::Spins},
        StopCase{"UntilStoppedNeverRunsOut", Settings(0, false, 0, 0), 5000, kStart, 0, false, AutoStop::None,
                 AutoStop::None},
        StopCase{"ABonusStopsWhenAsked", Settings(25, true, 0, 0), 1, kStart, 0, true, AutoStop::None, AutoStop::Bonus},
        StopCase{"ABonusPlaysOnWhenNotAsked", Settings(25, false, 0, 0), 1, kStart, 0, true, AutoStop::None,
                 AutoStop::None},
        StopCase{"ABonusOnTheLastSpinNamesTheBonus", Settings(10, true, 0, 0), 10, kStart, 0, true, AutoStop::Spins,
                 AutoStop::Bonus},
        StopCase{"AWinOfExactlyTheLimitGoesOn", Settings(25, false, 50, 0), 3, kStart, 50 * kBet, false, AutoStop::None,
                 AutoStop::None},
        StopCase{"AWinAboveTheLimitStops", Settings(25, false, 50, 0), 3, kStart, 50 * kBet + 1, false, AutoStop::None,
                 AutoStop::Win},
        StopCase{"NoWinLimitNoWinStop", Settings(25, false, 0, 0), 3, kStart, 1000 * kBet, false, AutoStop::None,
                 AutoStop::None},
        // 10x the bet is 250: at 225 lost the next spin can reach 250 exactly, which is within the limit.
        StopCase{"ALossThatCanReachTheLimitExactlyMaySpin", Settings(0, false, 0, 10), 9, kStart - 225, 0, false,
                 AutoStop::None, AutoStop::None},
        StopCase{"ALossThatCouldPassTheLimitByOneStops", Settings(0, false, 0, 10), 9, kStart - 226, 0, false,
                 AutoStop::Loss, AutoStop::None},
        StopCase{"ALossOfTheWholeLimitStops", Settings(0, false, 0, 10), 10, kStart - 250, 0, false, AutoStop::Loss,
                 AutoStop::None},
        StopCase{"WinsAboveTheStartNeverCountAsLoss", Settings(0, false, 0, 10), 9, kStart + 5000, 0, false,
                 AutoStop::None, AutoStop::None},
        StopCase{"NoLossLimitNoLossStop", Settings(0, false, 0, 0), 9, 500, 0, false, AutoStop::None, AutoStop::None},
        StopCase{"ABalanceBelowTheBetCannotSpin", Settings(0, false, 0, 0), 9, kBet - 1, 0, false, AutoStop::Coins,
                 AutoStop::None},
        StopCase{"ABalanceOfExactlyTheBetSpins", Settings(0, false, 0, 0), 9, kBet, 0, false, AutoStop::None,
                 AutoStop::None},
        // Out of coins with the loss limit passed too: the coins are the reason the player must see.
        StopCase{"CannotAffordComesBeforeTheLossLimit", Settings(0, false, 0, 10), 9, kBet - 1, 0, false,
                 AutoStop::Coins, AutoStop::None}),
    [](const auto& info) { return info.param.name; });

TEST(AutoPlayRunTest, AStoppedRunKeepsItsReasonAndTheBalanceItStoppedAt) {
    AutoPlayRun run;
    run.Start(Settings(50, true, 10, 100), kStart, kBet);
    EXPECT_TRUE(run.running);
    EXPECT_EQ(run.lossLimit, 100 * kBet);
    EXPECT_EQ(run.winLimit, 10 * kBet);
    run.CountSpin();
    run.Stop(AutoStop::Player, kStart - kBet);
    run.Stop(AutoStop::Loss, 1);  // a second stop changes nothing
    run.CountSpin();
    EXPECT_FALSE(run.running);
    EXPECT_EQ(run.stopReason, AutoStop::Player);
    EXPECT_EQ(run.stopCoins, kStart - kBet);
    EXPECT_EQ(run.spinsPlayed, 1);
    EXPECT_EQ(run.BeforeSpin(0, kBet), AutoStop::None);  // checks of a stopped run stop nothing more
    const nlohmann::json report = run.Report(true);
    EXPECT_EQ(report["stopReason"], "player");
    EXPECT_EQ(report["spinsLeft"], 49);
    EXPECT_EQ(report["lossLimit"], 100 * kBet);
    EXPECT_EQ(report["turbo"], true);
    // A new run starts from nothing of the old one.
    run.Start(Settings(0, false, 0, 0), 7, kBet);
    EXPECT_EQ(run.stopReason, AutoStop::None);
    EXPECT_EQ(run.spinsPlayed, 0);
    EXPECT_TRUE(run.Report(false)["spinsLeft"].is_null());
    EXPECT_TRUE(run.Report(false)["lossLimit"].is_null());
}

class AutoPlaySettingsTest : public EngineTest {};

TEST_F(AutoPlaySettingsTest, TheChoicesAreKeptAcrossRuns) {
    EXPECT_EQ(AutoPlaySettings::Load(), AutoPlaySettings{});
    AutoPlaySettings chosen = Settings(0, false, 100, 500);
    chosen.turbo = true;
    chosen.Save();
    EXPECT_EQ(AutoPlaySettings::Load(), chosen);
}

TEST_F(AutoPlaySettingsTest, AStoredValueThatIsNoChoiceFallsBackToItsDefault) {
    PlayerPrefs::SetInt(AutoPlaySettings::kSpinsKey, 37);
    PlayerPrefs::SetInt(AutoPlaySettings::kLossKey, -10);
    PlayerPrefs::SetInt(AutoPlaySettings::kTurboKey, 7);
    PlayerPrefs::SetInt(AutoPlaySettings::kWinKey, 50);
    LogCapture log;
    const AutoPlaySettings s = AutoPlaySettings::Load();
    const AutoPlaySettings d;
    EXPECT_EQ(s.spins, d.spins);
    EXPECT_EQ(s.lossMultiple, d.lossMultiple);
    EXPECT_EQ(s.turbo, d.turbo);
    EXPECT_EQ(s.winMultiple, 50);  // a good value next to bad ones is kept
    EXPECT_TRUE(log.Contains("AutoPlaySpins holds 37"));
}
