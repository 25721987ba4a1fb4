// The timed collect: four coin steps that grow with the player's level, three hours apart on elapsed
// seconds, then the wheel; each collect paid once in one profile step; a clock set back restarts one wait.
#include <gtest/gtest.h>

#include <string>

#include "../profile/ProfileFixture.h"
#include "bonus/BigBonusForm.h"
#include "economy/StoreValues.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "offers/RewardTime.h"
#include "offers/TimeCollectGame.h"
#include "offers/UITimeCollect.h"
#include "scenes/TimeCollectScene.h"

namespace {
constexpr int64_t kWait = 3 * 3600;
}

class UITimeCollectTest : public ProfileTest {
protected:
    // A lobby canvas with the collect and its wheel; withWheel false leaves a scene without the wheel.
    UITimeCollect* Open(bool withWheel = true) {
        canvas = GameObject::Create("Canvas");
        canvas->SetActive(false);
        canvas->size = kCanvasSize;
        BuildTimeCollect(canvas);
        UITimeCollect* collect = canvas->FindDeep("TimeCollect")->GetComponent<UITimeCollect>();
        if (!withWheel) {
            Object::DestroyImmediate(canvas->FindDeep("BigBonusForm"));
            collect->UiButten = nullptr;
            collect->tcGame->form = nullptr;
        }
        canvas->SetActive(true);
        engine().RunFrames(1);
        return collect;
    }
    // The lobby closed and opened again (a new run of the scene).
    UITimeCollect* Reopen(bool withWheel = true) {
        Object::DestroyImmediate(canvas);
        return Open(withWheel);
    }
    // Time passes on the device's clock; the countdown ticks.
    void Pass(int64_t seconds) {
        DateTime::ShiftClock(seconds);
        engine().RunFor(1.1f);
    }
    static int64_t StoredStep() { return PlayerPrefs::GetInt(UITimeCollect::kCollectCountKey, -9); }
    static int64_t StoredNext() { return PlayerPrefs::GetInt(UITimeCollect::kNextSecondsKey, -9); }
    GameObject* canvas = nullptr;
};

TEST_F(UITimeCollectTest, TheCoinStepsAreSharesOfADollarAtTheLevelOfTheFirstFrame) {
    const struct {
        int level;
        std::array<int32_t, 4> amounts;
    } cases[] = {{1, {33, 66, 99, 133}}, {9, {33, 66, 99, 133}}, {10, {66, 133, 199, 266}},
                 {39, {66, 133, 199, 266}}, {40, {106, 213, 319, 426}}, {50, {170, 340, 510, 680}}};
    for (const auto& c : cases) {
        Data()->SetPlayerLevel(c.level);
        UITimeCollect* collect = canvas ? Reopen() : Open();
        for (int k = 0; k < 4; ++k) EXPECT_EQ(collect->listReward[k], c.amounts[k]) << "level " << c.level << " step " << k;
        EXPECT_EQ(collect->listReward[4], 0);
    }
}

TEST_F(UITimeCollectTest, TheFirstCollectComesThreeHoursLessASecondAfterTheFirstFrame) {
    UITimeCollect* collect = Open();
    EXPECT_EQ(StoredNext(), RewardTime::SecondsNow() + 10799);
    EXPECT_EQ(collect->txtTimeShow->text, "$33 in  02:59:59");
    EXPECT_EQ(collect->CollectProgress->text, "4 left");
    EXPECT_FALSE(collect->btnCollect->gameObject->activeSelf());
    Pass(10798);
    EXPECT_EQ(collect->txtTimeShow->text, "$33 in  00:00:01");
    EXPECT_FALSE(collect->btnCollect->gameObject->activeSelf());
    Pass(1);
    EXPECT_TRUE(collect->btnCollect->gameObject->activeSelf());
    EXPECT_EQ(collect->txtTimeShow->text, "$33");
    // A long absence: the collect waits, it does not pile up.
    Pass(5 * kWait);
    EXPECT_TRUE(collect->Ready());
    EXPECT_EQ(collect->collectCount, 0);
}

TEST_F(UITimeCollectTest, FourCoinCollectsPayOnceEachAndLeadToTheWheel) {
    UITimeCollect* collect = Open();
    const int64_t start = Data()->TotalCoins();
    const int64_t amounts[] = {33, 66, 99, 133};
    const char* labels[] = {"$66", "$99", "$133", "WHEEL"};
    int64_t paid = 0;
    for (int step = 0; step < 4; ++step) {
        Pass(kWait);
        ASSERT_TRUE(collect->Ready()) << step;
        collect->btnCollect->Click();
        collect->btnCollect->Click();  // a second tap of the same collect
        collect->OnBtnCollect();
        paid += amounts[step];
        EXPECT_EQ(Data()->TotalCoins(), start + paid) << step;
        EXPECT_EQ(collect->lastFlightCoins, step + 6) << step;
        EXPECT_EQ(StoredStep(), step + 1);
        EXPECT_EQ(StoredNext(), RewardTime::SecondsNow() + 10799);
        EXPECT_FALSE(collect->btnCollect->gameObject->activeSelf());
        EXPECT_EQ(collect->CollectProgress->text, std::to_string(3 - step) + " left");
        EXPECT_EQ(collect->txtTimeShow->text, std::string(labels[step]) + " in  02:59:59");
    }
    EXPECT_EQ(collect->Label(), "WHEEL");
    EXPECT_EQ(collect->CollectProgress->text, "0 left");
    EXPECT_EQ(Data()->RunTotal(CoinFlow::Reward), paid);
    // The step and its moment were kept: a new run of the lobby counts on from them.
    collect = Reopen();
    EXPECT_EQ(collect->collectCount, 4);
    EXPECT_EQ(collect->SecondsLeft(), 10799);
}

TEST_F(UITimeCollectTest, ACollectTheProfileRefusesPaysNothingAndStaysToTake) {
    UITimeCollect* collect = Open();
    Pass(kWait);
    const int64_t coins = Data()->TotalCoins();
    const int64_t next = StoredNext();
    PlayerPrefs::Store().FailNextWrites(1);
    collect->OnBtnCollect();
    EXPECT_EQ(Data()->TotalCoins(), coins);
    EXPECT_EQ(StoredStep(), -9);
    EXPECT_EQ(StoredNext(), next);
    EXPECT_EQ(collect->collectCount, 0);
    EXPECT_TRUE(collect->btnCollect->interactable);
    collect->OnBtnCollect();
    EXPECT_EQ(Data()->TotalCoins(), coins + 33);
}

// Set back while a wait runs, the clock would put the stored moment a day away; the collect restarts one
// full wait instead, whether the lobby is opened again or is still counting.
TEST_F(UITimeCollectTest, AClockSetBackADayRestartsOneFullWait) {
    for (const bool reopen : {true, false}) {
        PlayerPrefs::DeleteAll();
        DateTime::SetNow(kToday);
        UITimeCollect* collect = canvas ? Reopen() : Open();
        Pass(kWait);
        collect->OnBtnCollect();  // step 1 now waits
        Pass(3600);
        DateTime::ShiftClock(-86400);
        if (reopen) collect = Reopen();
        engine().RunFor(1.1f);
        EXPECT_EQ(collect->SecondsLeft(), 10799) << reopen;
        EXPECT_EQ(StoredNext(), RewardTime::SecondsNow() + 10799) << reopen;
        EXPECT_EQ(collect->collectCount, 1) << reopen;
        // Set back by less than what is left to wait, the clock keeps the moment: the wait grows by what was
        // set back and stays within one wait.
        Pass(3600);
        DateTime::ShiftClock(-600);
        engine().RunFor(1.1f);
        EXPECT_EQ(collect->SecondsLeft(), 10799 - 3600 + 600) << reopen;
    }
}

TEST_F(UITimeCollectTest, ADaylightSavingChangeNeitherShortensNorLengthensTheWait) {
    for (const int64_t shift : {3600, -3600}) {
        PlayerPrefs::DeleteAll();
        DateTime::SetNow(kToday);
        UITimeCollect* collect = canvas ? Reopen() : Open();
        Pass(1800);
        const int64_t left = collect->SecondsLeft();
        DateTime::ShiftZone(shift);
        engine().RunFor(1.1f);
        EXPECT_EQ(collect->SecondsLeft(), left) << shift;
        collect = Reopen();
        EXPECT_EQ(collect->SecondsLeft(), left) << shift;
        Pass(left - 1);
        EXPECT_FALSE(collect->Ready()) << shift;
        Pass(1);
        EXPECT_TRUE(collect->Ready()) << shift;
        DateTime::ShiftZone(-shift);
    }
}

TEST_F(UITimeCollectTest, UnreadableStoredValuesStartTheCycleAfreshAndSaySo) {
    const struct {
        const char* what;
        std::function<void()> store;
        const char* logged;
    } cases[] = {
        {"a step out of range", [] { PlayerPrefs::SetInt("collectCount", 7); }, "\"collectCount\" is 7"},
        {"a step as text", [] { PlayerPrefs::SetString("collectCount", "two"); }, "\"collectCount\" is not a number"},
        {"a moment as text", [] { PlayerPrefs::SetString("nextSeconds", "soon"); }, "\"nextSeconds\" is not a number"},
        {"a negative moment", [] { PlayerPrefs::SetInt("nextSeconds", -50); }, "\"nextSeconds\" is -50"},
    };
    for (const auto& c : cases) {
        PlayerPrefs::DeleteAll();
        c.store();
        LogCapture log;
        UITimeCollect* collect = canvas ? Reopen() : Open();
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        EXPECT_EQ(collect->collectCount, 0) << c.what;
        EXPECT_EQ(collect->SecondsLeft(), 10799) << c.what;
        EXPECT_FALSE(collect->Ready()) << c.what;
    }
}

// Where the scene has no wheel, the wheel's collect is kept for a scene that has one.
TEST_F(UITimeCollectTest, WithoutAWheelTheFifthCollectIsKept) {
    PlayerPrefs::SetInt("collectCount", 4);
    PlayerPrefs::SetInt("nextSeconds", RewardTime::SecondsNow() - 5);
    UITimeCollect* collect = Open(false);
    ASSERT_EQ(BigBonusForm::instance, nullptr);
    ASSERT_TRUE(collect->Ready());
    const int64_t coins = Data()->TotalCoins();
    LogCapture log;
    collect->btnCollect->Click();
    EXPECT_TRUE(log.Contains("the wheel's collect waits for a scene with the wheel"));
    EXPECT_EQ(StoredStep(), 4);
    EXPECT_EQ(collect->collectCount, 4);
    EXPECT_TRUE(collect->btnCollect->gameObject->activeSelf());
    EXPECT_EQ(Data()->TotalCoins(), coins);
    // The lobby with the wheel opens it.
    collect = Reopen(true);
    collect->OnBtnCollect();
    EXPECT_TRUE(BigBonusForm::instance->IsOpen());
}
