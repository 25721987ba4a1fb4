// The daily bonus in the lobby the game builds: the streak's rungs and amounts, the collect, the lobby's
// button, the refresh at midnight, and what a clock set back, a daylight-saving change or a damaged value do.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../scenes/MachineSceneFixture.h"
#include "economy/StoreValues.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "hud/UITopController.h"
#include "lobby/LobbyManager.h"
#include "offers/UIDailyBonusPanel.h"
#include "services/AnimTool.h"

namespace {

using Amounts = std::array<int64_t, UIDailyBonusPanel::kRungs>;
// The expected coins by rung, counted from 0: rung 0 pays 90 and rung 6 pays 330. The same table
// holds at levels 1 and 9, so tests that leave the level alone can write its numbers out.
constexpr Amounts kLevelOne{90, 130, 160, 190, 230, 260, 330};
constexpr DateTime kFirstDay{2026, 6, 1, 10, 0, 0};

// Drives the built lobby through a clock the tests set. What outlives a scene load is in
// PlayerPrefs: the day number of the last collection and the rung to collect next. A test
// therefore moves the clock, loads the lobby again and reads what the panel made of those two
// values.
class DailyBonusTest : public MachineSceneTest {
protected:
    void SetUp() override {
        MachineSceneTest::SetUp();
        RegisterScenes();
        PlayerPrefs::SetInt(LobbyManager::kFirstCoinKey, 1);  // the welcome gift is taken
    }

    // Counts from kFirstDay and takes negative n too, as Day(-1) for yesterday. Hour and minute
    // are overwritten after the day is added and the seconds stay 0: Day(0, 23, 59) is 23:59:00 on
    // 1 June.
    static DateTime Day(int n, int hour = 10, int minute = 0) {
        DateTime d = kFirstDay.AddDays(n);
        d.hour = hour;
        d.minute = minute;
        return d;
    }
    // Goes through the day numbering the stored collection day uses, so a test can compare the two
    // without writing a raw number.
    static int32_t DayNumber(int n) { return RewardTime::DayNumberOf(Day(n)); }

    // The instance is read only after the load and two frames, so the caller gets the panel of the
    // scene just loaded. Tests take it again after another load instead of keeping the older
    // pointer.
    UIDailyBonusPanel* OpenLobby() {
        SceneManager::LoadScene("LobbyScene");
        engine().RunFrames(2);
        return UIDailyBonusPanel::instance;
    }
    // The clock must be set before the load: opening the lobby already judges the streak and may
    // store a new rung or day.
    UIDailyBonusPanel* OpenLobbyOn(const DateTime& at) {
        DateTime::SetNow(at);
        return OpenLobby();
    }
    // Sends a real tap to the object's centre instead of calling its handler. A failed ASSERT
    // leaves only this helper; the calling test runs on.
    void Tap(GameObject* g) {
        ASSERT_TRUE(g && g->activeInHierarchy());
        Input::QueueTap(Input::CenterOf(g));
        engine().RunFrames(2);
    }
    GameObject* Named(const std::string& name) { return GameObject::Find(name); }
    // Opens the panel from the lobby's button, as a player does.
    UIDailyBonusPanel* OpenPanel() {
        Tap(Named("btnDailyBonus"));
        engine().RunFrames(40);
        return UIDailyBonusPanel::instance;
    }
    // Asks for the whole hierarchy, so a button under a closed panel counts as not shown.
    bool CollectShown() {
        UIDailyBonusPanel* panel = UIDailyBonusPanel::instance;
        return panel->btnCollect->gameObject->activeInHierarchy();
    }
    // The coins gained by opening the lobby on that day, opening the panel and tapping collect (0 when the
    // button is not there).
    int64_t CollectOn(const DateTime& at) {
        OpenLobbyOn(at);
        OpenPanel();
        // Read after the lobby and the panel have opened, so the difference holds only what the
        // tap paid.
        const int64_t before = Data()->TotalCoins();
        if (CollectShown()) Tap(UIDailyBonusPanel::instance->btnCollect->gameObject);
        return Data()->TotalCoins() - before;
    }
    // Coins now in flight over the lobby.
    int FlyingCoins() {
        int coins = 0;
        GameObject* tool = AnimTool::instance->gameObject;
        for (int i = 0; i < tool->childCount(); ++i) {
            GameObject* group = tool->GetChild(i);
            // Finished groups may still hang under the tool, so inactive groups, and inactive
            // coins within a group, are left out of the count.
            if (group->name != "CoinGroup(Clone)" || !group->activeSelf()) continue;
            for (int c = 0; c < group->childCount(); ++c) coins += group->GetChild(c)->activeSelf() ? 1 : 0;
        }
        return coins;
    }
    std::vector<bool> Ticks() {
        std::vector<bool> shown;
        for (Image* hook : UIDailyBonusPanel::instance->imgHook) shown.push_back(hook->gameObject->activeSelf());
        return shown;
    }
    // The expected ticks once that many rungs are taken: TicksBelow(2) is two true and five false.
    // The rung may be at most kRungs, as the loop writes without a bounds check.
    static std::vector<bool> TicksBelow(int rung) {
        std::vector<bool> shown(UIDailyBonusPanel::kRungs, false);
        for (int k = 0; k < rung; ++k) shown[size_t(k)] = true;
        return shown;
    }
    // Looks at the button's highlight, not the button itself, which stays visible in the lobby
    // after the collection.
    bool LobbyButtonLit() { return LobbyManager::instance->dailyBonusAnim->activeSelf(); }
};

TEST_F(DailyBonusTest, AmountsAreSharesOfTheStoresDollarAtTheLevel) {
    struct Row {
        int level;
        Amounts amounts;
    };
    // The levels sit on both sides of each step: 9 and 10, 39 and 40, 49 and 50. A threshold moved
    // by one level fails here.
    const Row rows[] = {
        {1, kLevelOne},
        {9, kLevelOne},
        {10, {190, 260, 330, 390, 460, 530, 660}},
        {39, {190, 260, 330, 390, 460, 530, 660}},
        {40, {310, 420, 530, 630, 740, 850, 1060}},
        {49, {310, 420, 530, 630, 740, 850, 1060}},
        {50, {510, 680, 850, 1020, 1190, 1360, 1700}},
        {59, {510, 680, 850, 1020, 1190, 1360, 1700}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(UIDailyBonusPanel::AmountsFor(StoreValues::GetOneDollarCoins(row.level)), row.amounts) << row.level;

    // The panel takes the amounts of the level the lobby opens at, and shows them on the cards.
    Data()->SetPlayerLevel(40);
    UIDailyBonusPanel* panel = OpenLobbyOn(Day(0));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->listDailyBonus, (std::vector<int64_t>{310, 420, 530, 630, 740, 850, 1060}));
    // Child 6 is the seventh card; its text carries the thousands separator.
    EXPECT_EQ(panel->txtParent->GetChild(6)->GetComponent<Text>()->text, "1,060");
}

TEST_F(DailyBonusTest, TheFirstRunIsReadyAndASecondVisitThatDayFindsItTaken) {
    UIDailyBonusPanel* panel = OpenLobbyOn(Day(0));
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->objPanel->activeSelf());
    EXPECT_TRUE(UIDailyBonusPanel::IsCanGetBonus());
    EXPECT_TRUE(LobbyButtonLit());
    EXPECT_TRUE(Named("btnDailyBonus")->activeInHierarchy());

    OpenPanel();
    EXPECT_TRUE(panel->objPanel->activeSelf());
    EXPECT_TRUE(UITopController::instance->UTMask->activeSelf());
    EXPECT_TRUE(CollectShown());
    EXPECT_EQ(panel->txtDailyBonus->text, "90");
    EXPECT_EQ(Ticks(), TicksBelow(0));

    const int64_t before = Data()->TotalCoins();
    Tap(panel->btnCollect->gameObject);
    EXPECT_EQ(Data()->TotalCoins() - before, 90);
    EXPECT_EQ(PlayerPrefs::GetInt(UIDailyBonusPanel::kLastBonusDayKey), DayNumber(0));
    // The stored rung is the next one to collect, not the one just paid: taking rung 0 stores 1,
    // which is also the number of ticks.
    EXPECT_EQ(PlayerPrefs::GetInt(UIDailyBonusPanel::kCurBonusLevelKey), 1);
    EXPECT_FALSE(CollectShown());
    EXPECT_EQ(Ticks(), TicksBelow(1));
    EXPECT_FALSE(LobbyButtonLit());
    EXPECT_TRUE(Named("btnDailyBonus")->activeInHierarchy());

    Tap(Named("btnCloseDailyBonus"));
    engine().RunFrames(30);
    EXPECT_FALSE(panel->objPanel->activeSelf());
    EXPECT_FALSE(UITopController::instance->UTMask->activeSelf());

    // Back in the lobby later that day.
    EXPECT_EQ(CollectOn(Day(0, 21)), 0);
    EXPECT_FALSE(CollectShown());
    EXPECT_FALSE(UIDailyBonusPanel::IsCanGetBonus());
    EXPECT_FALSE(LobbyButtonLit());
    EXPECT_EQ(UIDailyBonusPanel::instance->curBonusLevel, 1);
}

TEST_F(DailyBonusTest, ConsecutiveDaysClimbTheRungsAndTheSeventhRepeatsWithItsCoinFlights) {
    const int64_t want[] = {90, 130, 160, 190, 230, 260, 330, 330, 330};
    const int coins[] = {6, 6, 7, 7, 8, 8, 9, 9, 9};
    // Days 0 to 6 climb one rung each, then the rung stays at 6. On the ninth day (day 8) it pays
    // 330 again and shows 7 ticks, while the stored rung remains 6, the last valid index.
    for (int day = 0; day < 9; ++day) {
        EXPECT_EQ(CollectOn(Day(day)), want[day]) << "day " << day + 1;
        // Counted two frames after the tap, while the coins are still in the air.
        EXPECT_EQ(FlyingCoins(), coins[day]) << "day " << day + 1;
        const int rung = std::min(day, 6);
        EXPECT_EQ(Ticks(), TicksBelow(std::min(rung + 1, 7))) << "day " << day + 1;
        EXPECT_EQ(PlayerPrefs::GetInt(UIDailyBonusPanel::kCurBonusLevelKey), std::min(rung + 1, 6));
    }
    // Only the first seven entries of coins are rungs; the last two are the repeats of the
    // seventh.
    for (int rung = 0; rung < UIDailyBonusPanel::kRungs; ++rung)
        EXPECT_EQ(UIDailyBonusPanel::CoinCount(rung), coins[rung]);
}

TEST_F(DailyBonusTest, AMissedDayStartsTheStreakAgain) {
    EXPECT_EQ(CollectOn(Day(0)), 90);
    EXPECT_EQ(CollectOn(Day(1)), 130);
    // Day 3 skipped.
    UIDailyBonusPanel* panel = OpenLobbyOn(Day(3));
    // Opening the lobby is enough to reset the streak: the last collection was on day 1, two days
    // back, and rung 0 is stored before anything is tapped.
    EXPECT_EQ(panel->curBonusLevel, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(UIDailyBonusPanel::kCurBonusLevelKey), 0);
    EXPECT_EQ(CollectOn(Day(3)), 90);
    EXPECT_EQ(CollectOn(Day(4)), 130);
}

TEST_F(DailyBonusTest, APanelLeftOpenAcrossMidnightTurnsReadyWithinASecond) {
    // The clock runs with the game from ten seconds before midnight.
    DateTime start = Day(0, 23, 59);
    start.second = 50;
    DateTime::StartAt(start);
    // Midnight in game time, taken as the clock starts, so later checks can measure how late the
    // panel turned.
    const double midnight = Time::timeAsDouble + 10.0;
    OpenLobby();
    OpenPanel();
    Tap(UIDailyBonusPanel::instance->btnCollect->gameObject);
    // The preparation takes 46 frames, under a second at 60 a second. If it ran past midnight, the
    // hidden button checked next would prove nothing.
    ASSERT_LT(Time::timeAsDouble, midnight);
    ASSERT_FALSE(CollectShown());
    ASSERT_TRUE(RunUntil([&] { return CollectShown(); }, 15));
    EXPECT_GE(Time::timeAsDouble, midnight);
    // One second for the panel's own check of the date, plus two frames of tolerance.
    EXPECT_LE(Time::timeAsDouble - midnight, 1.0 + 2.0 / 60.0);
    EXPECT_EQ(UIDailyBonusPanel::instance->txtDailyBonus->text, "130");
    EXPECT_TRUE(LobbyButtonLit());
    EXPECT_EQ(UIDailyBonusPanel::instance->NowDay, DayNumber(1));
}

TEST_F(DailyBonusTest, TheLobbysButtonLightsAtMidnightWithThePanelClosed) {
    DateTime start = Day(0, 23, 59);
    start.second = 55;
    // Marks today as collected without opening the panel, so the button starts unlit and only the
    // change of date can light it.
    PlayerPrefs::SetInt(UIDailyBonusPanel::kLastBonusDayKey, DayNumber(0));
    DateTime::StartAt(start);
    OpenLobby();
    ASSERT_FALSE(LobbyButtonLit());
    ASSERT_TRUE(RunUntil([&] { return LobbyButtonLit(); }, 10));
    EXPECT_EQ(RewardTime::DayNumber(), DayNumber(1));
}

TEST_F(DailyBonusTest, AClockSetBackKeepsTheStreakAndWaitsOnlyForTheClocksNextMidnight) {
    EXPECT_EQ(CollectOn(Day(0)), 90);
    // The device's clock goes back almost four weeks: nothing is paid that day, the collection is re-dated.
    LogCapture log;
    // 27 days before the collection of 1 June, so the stored day lies in this clock's future.
    const DateTime fifthOfMay{2026, 5, 5, 10, 0, 0};
    UIDailyBonusPanel* panel = OpenLobbyOn(fifthOfMay);
    EXPECT_FALSE(UIDailyBonusPanel::IsCanGetBonus());
    EXPECT_FALSE(LobbyButtonLit());
    EXPECT_EQ(PlayerPrefs::GetInt(UIDailyBonusPanel::kLastBonusDayKey), RewardTime::DayNumberOf(fifthOfMay));
    EXPECT_TRUE(log.Contains("re-dated to today"));
    const int64_t before = Data()->TotalCoins();
    // Calls the handler directly, past the hidden button: the refusal has to sit in the handler as
    // well.
    panel->OnBtnCollect();
    EXPECT_EQ(Data()->TotalCoins(), before);
    EXPECT_EQ(CollectOn(fifthOfMay), 0);
    // Ready at the next midnight of that clock, on the streak's next rung.
    EXPECT_EQ(CollectOn(fifthOfMay.AddDays(1)), 130);
}

TEST_F(DailyBonusTest, ADaylightSavingChangeMovesNoDay) {
    // Collected at 01:30; then the clocks go forward an hour, and back an hour twice: the same date all along.
    EXPECT_EQ(CollectOn(Day(0, 1, 30)), 90);
    // The shifts add up: 01:30 becomes 02:30, then 01:30, then 00:30, all still on 1 June.
    for (int64_t shift : {3600, -3600, -3600}) {
        DateTime::ShiftZone(shift);
        // Not OpenLobbyOn, which would set the clock anew and lose the shift.
        UIDailyBonusPanel* panel = OpenLobby();
        SCOPED_TRACE(DateTime::Now().ToString());
        EXPECT_FALSE(UIDailyBonusPanel::IsCanGetBonus());
        EXPECT_FALSE(CollectShown());
        EXPECT_EQ(panel->curBonusLevel, 1);
        EXPECT_EQ(PlayerPrefs::GetInt(UIDailyBonusPanel::kLastBonusDayKey), DayNumber(0));
    }
    // The next date climbs, whatever the hour.
    EXPECT_EQ(CollectOn(Day(1, 0, 10)), 130);
    // Almost 48 hours after the collection before it, yet on the following date, so the streak
    // goes on: only dates count, not elapsed hours.
    EXPECT_EQ(CollectOn(Day(2, 23, 50)), 160);
}

TEST_F(DailyBonusTest, UnreadableValuesGrantNothingTwice) {
    struct Case {
        const char* name;
        std::function<void()> store;  // yesterday's collection at rung 3, then one value damaged
        int64_t today;                // what collecting today pays
        int64_t tomorrow;             // and tomorrow
    };
    const auto yesterday = [] { return DayNumber(-1); };
    // The expected pay follows from the rung kept: 190 is rung 3 of kLevelOne, while 90 and then
    // 130 are rungs 0 and 1 after a reset. The out-of-range day, 2 to the power 40, does not fit
    // the 32 bits of a day number.
    const Case cases[] = {
        // A damaged day counts as collected today: ready again at midnight, the streak kept.
        {"day as text", [] { PlayerPrefs::SetString("lastBonusDay", "yesterday"); PlayerPrefs::SetInt("curBonusLevel", 3); }, 0, 190},
        {"day out of range", [] { PlayerPrefs::SetInt("lastBonusDay", int64_t{1} << 40); PlayerPrefs::SetInt("curBonusLevel", 3); }, 0, 190},
        // A damaged rung starts at the first.
        {"rung as text", [&] { PlayerPrefs::SetInt("lastBonusDay", yesterday()); PlayerPrefs::SetString("curBonusLevel", "three"); }, 90, 130},
        {"rung too high", [&] { PlayerPrefs::SetInt("lastBonusDay", yesterday()); PlayerPrefs::SetInt("curBonusLevel", 9); }, 90, 130},
        {"rung negative", [&] { PlayerPrefs::SetInt("lastBonusDay", yesterday()); PlayerPrefs::SetInt("curBonusLevel", -1); }, 90, 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has stored its own collections, so both keys are removed before this one
        // writes its values.
        PlayerPrefs::DeleteKey("lastBonusDay");
        PlayerPrefs::DeleteKey("curBonusLevel");
        c.store();
        // Opened once the damaged value is in place, so a line in it comes from the visit that has
        // to cope with that value.
        LogCapture log;
        EXPECT_EQ(CollectOn(Day(0)), c.today);
        EXPECT_FALSE(log.Lines().empty());
        EXPECT_EQ(CollectOn(Day(0, 20)), 0);
        EXPECT_EQ(CollectOn(Day(1)), c.tomorrow);
    }
}

TEST_F(DailyBonusTest, ACollectionIsOneStepAndASecondTapPaysNothing) {
    UIDailyBonusPanel* panel = OpenLobbyOn(Day(0));
    OpenPanel();
    const int64_t before = Data()->TotalCoins();

    // The profile refuses the step: nothing of it is kept and the bonus stays to collect.
    PlayerPrefs::Store().FailNextWrites(1);
    // The coins, the day and the rung are one write, so when it fails none of them may change, and
    // the button must come back for another try.
    panel->OnBtnCollect();
    EXPECT_EQ(Data()->TotalCoins(), before);
    EXPECT_FALSE(PlayerPrefs::HasKey(UIDailyBonusPanel::kLastBonusDayKey));
    EXPECT_EQ(PlayerPrefs::GetInt(UIDailyBonusPanel::kCurBonusLevelKey), 0);
    EXPECT_TRUE(CollectShown());
    EXPECT_TRUE(panel->btnCollect->interactable);
    EXPECT_TRUE(UIDailyBonusPanel::IsCanGetBonus());

    // A double tap, then a close during the coin flight.
    panel->OnBtnCollect();
    // The button is locked within the call itself, before a frame has run, and the second call
    // below is made in that same frame.
    EXPECT_FALSE(panel->btnCollect->interactable);
    panel->OnBtnCollect();
    panel->ClosePanel();
    // Time enough for the flight to end; the balance must have grown by 90 once, neither lost by
    // the close nor paid again.
    engine().RunFrames(180);
    EXPECT_EQ(Data()->TotalCoins(), before + 90);
    EXPECT_EQ(PlayerPrefs::GetInt(UIDailyBonusPanel::kLastBonusDayKey), DayNumber(0));
    EXPECT_EQ(PlayerPrefs::GetInt(UIDailyBonusPanel::kCurBonusLevelKey), 1);
    EXPECT_EQ(CollectOn(Day(0, 11)), 0);
}

TEST_F(DailyBonusTest, TheStateReportsTheStreak) {
    CollectOn(Day(0));
    const nlohmann::json state = StateReport::Capture()["dailyBonus"];
    // As in the profile, the rung reported is the next to collect, so it reads 1 after the first
    // collection.
    EXPECT_EQ(state["rung"], 1);
    EXPECT_EQ(state["ready"], false);
    EXPECT_EQ(state["today"], DayNumber(0));
    EXPECT_EQ(state["lastDay"], DayNumber(0));
    EXPECT_EQ(state["amounts"], nlohmann::json(kLevelOne));
}

}  // namespace
