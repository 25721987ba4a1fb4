/*
 * Runs the sale calendar, the offer popups, the store's extra rate and the purchase events
 * together on a clock set by hand. A test opens a page at a chosen moment, acts through queued
 * taps, keys or raised events, lets frames run, and then reads the calendar, the popups and the
 * state report. The calendar keeps two answers, the sale the store pays by and the popup that may
 * show, and much of what follows checks that closing or buying moves the second and leaves the
 * first alone. The clock and the stored first play have to be in place before the calendar looks
 * at them.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "hud/StorePanel.h"
#include "offers/PopupsControl.h"
#include "offers/Time_Manager.h"
#include "profile/ProfileFixture.h"
#include "scenes/OfferPopupsScene.h"
#include "store/IAPManager.h"
#include "store/UIShopPanel.h"

namespace {

using S = SaleTime;

// Left-out parts of the time are zero, so a bare date means 00:00 of that day, which is itself a
// boundary in many of the cases below.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return DateTime{y, mo, d, h, mi, s}; }

class PopupsControlTest : public ProfileTest {
protected:
    // A lobby page at `now`: the calendar on the persistent object, the popups on the page, its first frame.
    // A veteran played first years ago; a new player at firstPlay.
    void Open(const DateTime& now, std::optional<DateTime> firstPlay = std::nullopt, bool withPopups = true) {
        // The clock comes first because the sale is worked out from it. The default first play in
        // 2019 puts the three welcome days long before the dates used here, so a test gets the
        // welcome offer by passing a recent firstPlay.
        DateTime::SetNow(now);
        Data()->SetFirstPlayDateTime((firstPlay ? *firstPlay : At(2019, 1, 1)).ToString());
        AddSaleCalendar(manager);
        // Decides the sale before the popups exist, so that the first frame below already has a
        // kind to show.
        Calendar()->GetTimeState();
        if (withPopups) {
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->size = kCanvasSize;
            BuildOfferPopups(canvas);
        }
        engine().RunFrames(1);
    }
    // Gives a table row a fresh fixture inside one test, so closed offers and stored moments of
    // the row before cannot leak into it.
    void Restart() {
        TearDown();
        SetUp();
    }
    Time_Manager* Calendar() { return Time_Manager::Instance; }
    PopupsControl* Popups() { return PopupsControl::instance; }
    // This overload without arguments opens nothing itself: it returns the popup now showing, or
    // null when there is none.
    GameObject* Open() { return Popups()->OpenPopup(); }
    void Tap(GameObject* popup, const char* name) {
        // The tap goes to the middle of the named control through the input queue, so it tests the
        // button as a player would reach it. It is handled while frames run, hence the two frames
        // before the caller checks the result.
        Input::QueueTap(Input::CenterOf(popup->FindDeep(name)));
        engine().RunFrames(2);
    }
    // A second of game time: the calendar looks at the clock.
    void Tick() { engine().RunFor(1.1f); }
    // Captures a new report at each call, so a value read after a clock or level change is
    // current. Keep a copy when several fields must belong to the same moment.
    nlohmann::json Sale() { return StateReport::Capture()["sale"]; }
};

TEST_F(PopupsControlTest, TheFifteenthAtMidnightOpensTheLimitedOfferAndTheStorePaysThreeTimes) {
    Open(At(2026, 6, 15));
    EXPECT_EQ(Calendar()->NowSaleType, S::LimitedTimeOffer);
    // The rate is what the store adds to the normal amount: 1 + 2.0 gives the three times in the
    // test's name.
    EXPECT_EQ(UIShopPanel::extraRate, 2.0f);
    ASSERT_EQ(Open(), Popups()->Limited);
    EXPECT_TRUE(Popups()->Limited->activeSelf());
    EXPECT_TRUE(Popups()->Mask->activeSelf());
    // Level 1: the biggest pack shown is the 29.99 pack of 130,000 coins.
    EXPECT_EQ(Popups()->LimitedCoins, 130000);
    EXPECT_EQ(Popups()->txtLimitedCoins->text, "130,000");
    EXPECT_EQ(Popups()->txtLimitedOriPrice->text, "$29.99");
    // The offer lasts the whole 15th, so at 00:00 exactly one day is left, written as days, a
    // point and the time.
    EXPECT_EQ(Popups()->LimitedEndTime->text, "1.00:00:00");
    const nlohmann::json sale = Sale();
    EXPECT_EQ(sale["kind"], "LimitedTimeOffer");
    EXPECT_EQ(sale["popup"], "Limited");
    EXPECT_EQ(sale["storeExtraRate"], 2.0);
    EXPECT_EQ(sale["limitedCoins"], 130000);
}

// Rows differ in the date and, for the welcome offer, in the first play: 10 June at 10:00 gives
// Welcome to a player who began at 09:00 and nothing to a veteran. Easter uses 30 March 2027
// because Easter Sunday is 28 March that year.
TEST_F(PopupsControlTest, EachSaleOpensItsPopupAtTheFirstFrame) {
    const struct {
        DateTime now;
        std::optional<DateTime> firstPlay;
        const char* popup;  // null: none
        const char* coins;
        const char* price;
    } table[] = {
        {At(2026, 6, 15, 10), std::nullopt, "Limited", "130,000", "$29.99"},
        {At(2026, 6, 1, 10), std::nullopt, "DealOfTheMonth", "80,000", "$19.99"},
        {At(2026, 6, 10, 10), At(2026, 6, 10, 9), "Welcome", "80,000", "$19.99"},
        {At(2026, 12, 24, 10), std::nullopt, "Christmas", nullptr, nullptr},
        {At(2026, 1, 1, 10), std::nullopt, "NewYear", nullptr, nullptr},
        {At(2027, 3, 30, 10), std::nullopt, "EasterDay", nullptr, nullptr},
        {At(2026, 10, 31, 10), std::nullopt, "Halloween", nullptr, nullptr},
        {At(2026, 11, 26, 10), std::nullopt, "ThanksgivingDay", nullptr, nullptr},
        {At(2026, 3, 17, 10), std::nullopt, "StPatricksDay", nullptr, nullptr},
        {At(2026, 2, 14, 10), std::nullopt, "ValentinesDay", nullptr, nullptr},
        {At(2026, 6, 10, 10), std::nullopt, nullptr, nullptr, nullptr},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.now.ToString());
        Restart();
        Open(row.now, row.firstPlay);
        // A row without a popup also expects no mask and a rate of 0, then skips the rest, which
        // would use the null popup.
        if (!row.popup) {
            EXPECT_EQ(Open(), nullptr);
            EXPECT_FALSE(Popups()->Mask->activeSelf());
            EXPECT_EQ(UIShopPanel::extraRate, 0.0f);
            continue;
        }
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(Open()->name, row.popup);
        EXPECT_EQ(UIShopPanel::extraRate, 2.0f);
        // Holiday rows hold null here: their popups are not checked for a coin amount or a struck
        // price.
        if (row.coins) {
            EXPECT_EQ(Open()->FindDeep("txtCoins")->GetComponent<Text>()->text, row.coins);
            EXPECT_EQ(Open()->FindDeep("txtOriPrice")->GetComponent<Text>()->text, row.price);
        }
    }
}

// The first close at 10:00 stores 10:30. The second, at 10:30, finds a stored moment that already
// falls on the same day and so adds a whole day, giving 10:30 on the 16th.
TEST_F(PopupsControlTest, TheLimitedOfferClosedTwiceWaitsHalfAnHourThenADayWhileTheSaleGoesOn) {
    Open(At(2026, 6, 15, 10));
    Tap(Popups()->Limited, "btnCommonClose");
    EXPECT_EQ(Calendar()->LimitShowTime(), At(2026, 6, 15, 10, 30));
    EXPECT_EQ(Open(), nullptr);
    EXPECT_FALSE(Popups()->Mask->activeSelf());
    // Closing the popup does not end the store's sale.
    EXPECT_EQ(Calendar()->NowSaleType, S::LimitedTimeOffer);
    // The popup's kind drops to Null while the store's kind above stays, which is why the two are
    // kept apart.
    EXPECT_EQ(Calendar()->PopupSaleType, S::Null);
    EXPECT_EQ(UIShopPanel::extraRate, 2.0f);
    EXPECT_TRUE(Sale()["popup"].is_null());

    Popups()->ShowSalePopups();
    EXPECT_EQ(Open(), nullptr);  // not before its moment
    // The stored moment itself counts as reached: at exactly 10:30 the popup may show again.
    DateTime::SetNow(At(2026, 6, 15, 10, 30));
    Popups()->ShowSalePopups();
    ASSERT_EQ(Open(), Popups()->Limited);
    Tap(Popups()->Limited, "btnCommonClose");
    EXPECT_EQ(Calendar()->LimitShowTime(), At(2026, 6, 16, 10, 30));
    // Makes the calendar decide again after the second close, to prove that the longer wait does
    // not reach the store's rate either.
    Tick();
    EXPECT_EQ(UIShopPanel::extraRate, 2.0f);
    EXPECT_EQ(Sale()["kind"], "LimitedTimeOffer");
}

TEST_F(PopupsControlTest, TheSaleFollowsTheClockOfARunningGame) {
    Open(At(2026, 6, 14, 23, 59, 59));
    EXPECT_EQ(Calendar()->NowSaleType, S::Null);
    EXPECT_EQ(UIShopPanel::extraRate, 0.0f);
    // The steps sit on both sides of the boundaries. The limited offer is gone at 00:00 on the
    // 16th, while a holiday still holds at 00:00 of its last day: 30 December at midnight is
    // Christmas, at noon it is not.
    const struct {
        DateTime now;
        SaleTime sale;
    } steps[] = {
        {At(2026, 6, 15), S::LimitedTimeOffer},        {At(2026, 6, 16), S::Null},
        {At(2026, 12, 19, 23, 59, 59), S::Null},       {At(2026, 12, 20), S::MerryChristmas},
        {At(2026, 12, 30), S::MerryChristmas},         {At(2026, 12, 30, 12), S::Null},
        {At(2026, 12, 31, 23, 59, 59), S::Null},       {At(2027, 1, 1), S::NewYear},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.now.ToString());
        // The running calendar notices a new date as game time passes, so Tick has to come between
        // setting the clock and reading the kind or the rate.
        DateTime::SetNow(step.now);
        Tick();
        EXPECT_EQ(Calendar()->NowSaleType, step.sale);
        EXPECT_EQ(UIShopPanel::extraRate, step.sale == S::Null ? 0.0f : 2.0f);
        EXPECT_EQ(Sale()["kind"], SaleTimeName(step.sale));
    }
    // No calendar, no sale.
    Object::Destroy(manager->GetComponent<Time_Manager>(), 0);
    // The last step left New Year's 2.0 in force, so the 0 read after this frame comes from the
    // calendar being gone and not from the date.
    engine().RunFrames(1);
    EXPECT_EQ(UIShopPanel::extraRate, 0.0f);
}

TEST_F(PopupsControlTest, HappyHourOpensWithTheStoreOnWeekendEveningsUntilBought) {
    Open(At(2026, 6, 12, 19, 59, 59));  // a Friday
    // Happy hour is tied to the store opening, so the test raises that event. One second before
    // 20:00 it must bring up nothing.
    UIShopPanel::Dele_OnStoreOpen.Raise();
    EXPECT_EQ(Open(), nullptr);
    EXPECT_FALSE(Sale()["happyHour"]);

    DateTime::SetNow(At(2026, 6, 12, 20));
    // No frame has run since the clock moved, so the report works out happy hour from the clock
    // when it is captured.
    EXPECT_TRUE(Sale()["happyHour"]);
    UIShopPanel::Dele_OnStoreOpen.Raise();
    engine().RunFrames(1);
    ASSERT_EQ(Open(), Popups()->HappyHour);
    EXPECT_EQ(Popups()->txtHappyHourCoins->text, "18,000");
    EXPECT_EQ(Popups()->txtHappyHourOriPrice->text, "$4.99");
    // Four hours of Friday are left plus Saturday and Sunday, so the countdown runs to the end of
    // the weekend, not of the evening.
    EXPECT_EQ(Popups()->HappyHourEndTime->text, "2.04:00:00");  // until Monday 00:00
    // Closed: it shows again at the next opening of the store.
    Tap(Popups()->HappyHour, "btnCommonClose");
    EXPECT_EQ(Open(), nullptr);
    UIShopPanel::Dele_OnStoreOpen.Raise();
    // No frame runs between the event and this check: the popup opens while the event is being
    // raised.
    ASSERT_EQ(Open(), Popups()->HappyHour);
    Tap(Popups()->HappyHour, "btnCommonClose");

    // Bought: not for three days.
    IAPManager::Instance()->Dele_OnPurchaseComplete.Raise(ProductId::zel_happyhour_2p9);
    // Friday 20:00 plus three days is Monday 20:00, which covers the rest of this weekend.
    EXPECT_EQ(Calendar()->HappyHourShowTime(), At(2026, 6, 15, 20));
    // Sunday at 21:00 is inside the happy hours, so the refusal below can come only from the
    // purchase.
    DateTime::SetNow(At(2026, 6, 14, 21));
    UIShopPanel::Dele_OnStoreOpen.Raise();
    EXPECT_EQ(Open(), nullptr);
    EXPECT_FALSE(Calendar()->IsHappyHour());
    // The next Friday at 20:00 lies past the stored moment, and happy hour returns without
    // anything being reset.
    DateTime::SetNow(At(2026, 6, 19, 20));
    EXPECT_TRUE(Calendar()->IsHappyHour());
}

TEST_F(PopupsControlTest, OffersGrantWhatThePacksAreWorthAtTheMomentOfTheGrant) {
    // No popup was ever shown in this run: the offers are still sold, at the level's amounts.
    Open(At(2026, 6, 10, 10), std::nullopt, false);
    // Level 10 doubles the amounts of level 1, level 39 still matches level 10, and from 40 the
    // amounts come from a different range of packs.
    const struct {
        int level;
        int64_t limited, deal, welcome, happy;
        int happyPosition;
    } table[] = {
        {1, 130000, 80000, 80000, 18000, 1},
        {10, 260000, 160000, 160000, 36000, 1},
        {39, 260000, 160000, 160000, 36000, 1},
        // From level 40 position 1 is hidden; happy hour takes the pack shown in its place, never the placeholder.
        {40, 3000000, 900000, 900000, 64000, 2},
        {50, 4800000, 1441000, 1441000, 102000, 2},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.level);
        // The level is changed in the profile. The first check below asks the store for the
        // current level, so it also proves that the store follows the profile; the others pass the
        // level in.
        Data()->SetPlayerLevel(row.level);
        EXPECT_EQ(Time_Manager::OfferCoins(ProductId::zel_limited_1p9, UIShopPanel::CurrentLevel()), row.limited);
        EXPECT_EQ(Time_Manager::OfferCoins(ProductId::zel_dealofthemonth_9p9, row.level), row.deal);
        EXPECT_EQ(Time_Manager::OfferCoins(ProductId::zel_welcome_4p9, row.level), row.welcome);
        EXPECT_EQ(Time_Manager::OfferCoins(ProductId::zel_happyhour_2p9, row.level), row.happy);
        EXPECT_EQ(Time_Manager::OfferPosition(ProductId::zel_happyhour_2p9, row.level), row.happyPosition);
        EXPECT_EQ(Sale()["limitedCoins"], row.limited);
        EXPECT_EQ(Sale()["happyHourCoins"], row.happy);
    }
    for (ProductId id : {ProductId::zel_welcome_4p9, ProductId::zel_happyhour_2p9, ProductId::zel_limited_1p9,
                         ProductId::zel_dealofthemonth_9p9})
        EXPECT_TRUE(IAPManager::IsSellable(id)) << ProductIdName(id);
    // This offer stays unsellable although the calendar is present, and it is worth 0 coins at
    // level 40, where the four above have amounts.
    EXPECT_FALSE(IAPManager::IsSellable(ProductId::zel_hotweekend_9p9));
    EXPECT_EQ(Time_Manager::OfferCoins(ProductId::zel_hotweekend_9p9, 40), 0);
    // The calendar gone, the offers are no longer sold.
    Object::Destroy(manager->GetComponent<Time_Manager>(), 0);
    engine().RunFrames(1);
    EXPECT_FALSE(IAPManager::IsSellable(ProductId::zel_limited_1p9));
}

TEST_F(PopupsControlTest, TheBuyButtonStartsThePurchaseOnceAndAPurchasePushesTheNextShowing) {
    Open(At(2026, 6, 15, 10));
    LogCapture log;
    GameObject* buy = Popups()->Limited->FindDeep("btnCommonBuy");
    // Both taps are queued before a frame runs. The first closes the popup and starts the
    // purchase, so the second must not start another; the log names the product once.
    Input::QueueTap(Input::CenterOf(buy));
    Input::QueueTap(Input::CenterOf(buy));
    engine().RunFrames(3);
    EXPECT_EQ(log.Count("zel_limited_1p9"), 1);
    // The popup is gone before the purchase has completed; the completion is raised by hand below.
    EXPECT_EQ(Open(), nullptr);
    EXPECT_FALSE(Popups()->Mask->activeSelf());

    IAPManager::Instance()->Dele_OnPurchaseComplete.Raise(ProductId::zel_limited_1p9);
    EXPECT_EQ(Calendar()->LimitShowTime(), At(2026, 6, 16, 10));
    EXPECT_EQ(Calendar()->NowSaleType, S::LimitedTimeOffer);
    // The deal had not been closed before, so a full day here shows that a purchase skips the half
    // hour a first close would give.
    IAPManager::Instance()->Dele_OnPurchaseComplete.Raise(ProductId::zel_dealofthemonth_9p9);
    EXPECT_EQ(Calendar()->DealOfTheMonthShowTime(), At(2026, 6, 16, 10));
    // A bought welcome offer is pushed a whole year, far beyond its three days.
    IAPManager::Instance()->Dele_OnPurchaseComplete.Raise(ProductId::zel_welcome_4p9);
    EXPECT_EQ(Calendar()->WelcomeShowTime(), At(2027, 6, 15, 10));
    // An ordinary coin pack must leave the limited offer's stored moment as it was.
    IAPManager::Instance()->Dele_OnPurchaseComplete.Raise(ProductId::zel_coin2_2p9);
    EXPECT_EQ(Calendar()->LimitShowTime(), At(2026, 6, 16, 10));
}

TEST_F(PopupsControlTest, TheWelcomeOfferClosedOnTheFirstDayWaitsAnHour) {
    LogCapture log;
    Open(At(2026, 6, 10, 15), At(2026, 6, 10, 9));
    ASSERT_EQ(Open(), Popups()->Welcome);
    // The period ends on 13 June at 09:00, three days after the first play; from 10 June at 15:00
    // that is two days and 18 hours.
    EXPECT_EQ(Popups()->WelcomeEndTime->text, "2.18:00:00");  // the end of the three days
    Tap(Popups()->Welcome, "btnCommonClose");
    EXPECT_TRUE(log.Contains("WelcomeShowTime60"));
    EXPECT_EQ(Calendar()->WelcomeShowTime(), At(2026, 6, 10, 16));
    EXPECT_EQ(Calendar()->NowSaleType, S::WelcomeOffer);
    EXPECT_EQ(UIShopPanel::extraRate, 2.0f);
    DateTime::SetNow(At(2026, 6, 10, 16));
    Popups()->ShowSalePopups();
    ASSERT_EQ(Open(), Popups()->Welcome);
    Tap(Popups()->Welcome, "btnCommonClose");
    // The second close on the first day no longer gives an hour but waits until the next midnight.
    EXPECT_EQ(Calendar()->WelcomeShowTime(), At(2026, 6, 11));
    // Three days on the period is over.
    DateTime::SetNow(At(2026, 6, 13, 9));
    // Exactly three days after the first play the period has ended, and the 13th has no offer of
    // its own to take its place.
    Tick();
    EXPECT_EQ(Calendar()->NowSaleType, S::Null);
}

TEST_F(PopupsControlTest, UnreadableStoredMomentsFallBackToTheirDefaultsAndSaySo) {
    LogCapture log;
    // The bad values are stored before the page opens, so the calendar meets them at its first
    // look. One is text that is no date, the other a number where text belongs.
    PlayerPrefs::SetString("LimitShowTime", "after lunch");
    PlayerPrefs::SetInt("DealOfTheMonthShowTime", 7);
    Open(At(2026, 6, 15, 10));
    EXPECT_EQ(Open(), Popups()->Limited);  // a day ago: free to show
    EXPECT_TRUE(log.Contains("\"LimitShowTime\" is not a date and time"));
    // The default is one day before now, so an unreadable moment never holds an offer back.
    EXPECT_EQ(Calendar()->DealOfTheMonthShowTime(), At(2026, 6, 14, 10));
    // A first-play moment that cannot be read counts as now: the player gets the welcome days.
    Data()->SetFirstPlayDateTime("the other day");
    EXPECT_EQ(Time_Manager::FirstPlay(), At(2026, 6, 15, 10));
    Calendar()->GetTimeState();
    // It is the 15th, but the welcome offer goes before the monthly ones, so the kind changes from
    // the limited offer.
    EXPECT_EQ(Calendar()->NowSaleType, S::WelcomeOffer);
    EXPECT_TRUE(log.Contains("FirstPlayDateTime"));
}

TEST_F(PopupsControlTest, TheAdvertCoolDownGoesOnElapsedSecondsAndSurvivesAClockSetBack) {
    Open(At(2026, 6, 10, 10), std::nullopt, false);
    LogCapture log;
    // With no mark stored the first advert is allowed, and that moment becomes the mark the next
    // calls count from.
    EXPECT_TRUE(Calendar()->ADCD());
    EXPECT_TRUE(log.Contains("AD"));
    DateTime::SetNow(At(2026, 6, 10, 10, 0, 9));
    EXPECT_FALSE(Calendar()->ADCD());
    EXPECT_TRUE(log.Contains("NOAD"));
    // Ten seconds after the mark is enough. The refused call at nine seconds did not move the
    // mark, or this one would be refused too.
    DateTime::SetNow(At(2026, 6, 10, 10, 0, 10));
    EXPECT_TRUE(Calendar()->ADCD());
    // The player sets the clock back a day: the mark is re-dated, adverts wait one margin only.
    DateTime::ShiftClock(-86400);
    // Left a day in the future, the mark would have blocked adverts until the clock caught up with
    // it.
    EXPECT_FALSE(Calendar()->ADCD());
    DateTime::ShiftClock(10);
    EXPECT_TRUE(Calendar()->ADCD());
    // A daylight-saving change does not move the elapsed seconds.
    DateTime::ShiftZone(-3600);
    EXPECT_FALSE(Calendar()->ADCD());
    // A damaged mark: taken as none, logged.
    PlayerPrefs::SetString("Seconds", "lots");
    // The call just before was refused at this same moment, so the permission comes from dropping
    // the unreadable mark.
    EXPECT_TRUE(Calendar()->ADCD());
    EXPECT_TRUE(log.Contains("\"Seconds\" is not a number"));
}

TEST_F(PopupsControlTest, TheDeveloperKeyMWalksTheCalendarADayOnlyInDeveloperMode) {
    Open(At(2026, 6, 14, 10));
    // Press and release get a frame each, so that one call counts as one key press.
    auto pressM = [this] {
        Input::QueueKey(KeyCode::M, true);
        engine().RunFrames(1);
        Input::QueueKey(KeyCode::M, false);
        engine().RunFrames(1);
    };
    pressM();
    EXPECT_EQ(Calendar()->day, 0);
    Application::developerMode = true;
    pressM();
    EXPECT_EQ(Calendar()->day, 1);
    // One day on from 14 June is the 15th, so the limited offer takes over.
    EXPECT_EQ(Calendar()->NowSaleType, S::LimitedTimeOffer);
    EXPECT_EQ(Sale()["day"], 1);
}

TEST_F(PopupsControlTest, AKindWithoutAPopupShowsNothingAndTheHolidayButtonOpensTheStore) {
    // Stands in for the store panel and keeps the last value ShowPanel was given.
    struct FakeStore : StorePanel {
        bool shown = false;
        void ShowPanel(bool isTrue) override { shown = isTrue; }
    } store;
    Open(At(2026, 12, 24, 10));
    std::vector<SaleTime> banners;
    // Set after the page has opened, so the Christmas popup of the first frame is not in the list;
    // the two entries expected at the end come from the two explicit calls.
    PopupsControl::ShowSaleTimeObj = [&](SaleTime st) { banners.push_back(st); };
    LogCapture log;
    Popups()->ShowSalePopups(S::HotWeekend);
    EXPECT_TRUE(log.Contains("cur saletime HotWeekend"));
    EXPECT_EQ(Open(), Popups()->Christmas);  // still the one open
    // The object for this kind does exist, but its buy button is hidden.
    EXPECT_FALSE(Popups()->HotWeekend->FindDeep("btnCommonBuy")->activeSelf());

    StorePanel::coinStore = &store;
    Popups()->ShowSalePopups(S::MerryChristmas);
    Tap(Popups()->Christmas, "btnCommonBuy");
    // Both hooks outlive the test while the store and the list are locals, so they must be cleared
    // before the function returns.
    StorePanel::coinStore = nullptr;
    PopupsControl::ShowSaleTimeObj = nullptr;
    EXPECT_TRUE(store.shown);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(banners, (std::vector<SaleTime>{S::HotWeekend, S::MerryChristmas}));
}

}  // namespace
