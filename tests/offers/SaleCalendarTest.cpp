/*
 * Checks the date rules behind the sales as plain functions: which sale holds at a moment, when a
 * closed offer may show again, when happy hour runs and how a countdown reads. The moment is
 * passed in with each call, so no clock, page or frame is needed and table rows do not depend on
 * each other. SaleAt ties the rules together, and the push functions produce the moments that it
 * and IsHappyHour are later given.
 */
#include <gtest/gtest.h>

#include <string>

#include "offers/SaleCalendar.h"

namespace {

using S = SaleTime;

DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return DateTime{y, mo, d, h, mi, s}; }

TEST(SaleCalendarTest, EasterFollowsTheMoonEveryYear) {
    const struct { int year, month, day; } table[] = {
        {2020, 4, 12}, {2021, 4, 4},  {2022, 4, 17}, {2023, 4, 9},  {2024, 3, 31}, {2025, 4, 20},
        {2026, 4, 5},  {2027, 3, 28}, {2028, 4, 16}, {2029, 4, 1},  {2030, 4, 21}, {2031, 4, 13},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.year);
        // Works from the year alone; the date in the table is the expected result at 00:00, and
        // the window checks below are built from it.
        EXPECT_EQ(SaleCalendar::EasterSunday(row.year), At(row.year, row.month, row.day));
        // Its sale runs from the Sunday to 00:00 eight days later.
        const DateTime easter = At(row.year, row.month, row.day);
        EXPECT_EQ(SaleCalendar::HolidayAt(easter), S::EasterDay);
        EXPECT_EQ(SaleCalendar::HolidayAt(easter.AddDays(8)), S::EasterDay);
        // Eight days later at 00:00 still belongs to the sale and one second more does not: for
        // 2026 it runs from 5 April to 13 April at 00:00.
        EXPECT_NE(SaleCalendar::HolidayAt(easter.AddDays(8).AddSeconds(1)), S::EasterDay);
        EXPECT_NE(SaleCalendar::HolidayAt(easter.AddSeconds(-1)), S::EasterDay);
    }
}

TEST(SaleCalendarTest, TheThirtiethOfMarchIsEasterOnlyInTheYearsItFallsInItsWindow) {
    for (int year = 2020; year <= 2031; ++year) {
        SCOPED_TRACE(year);
        // Compares two truth values, so the other years must fail to give Easter as well. In 2027
        // the Sunday is 28 March and the 30th is inside; in 2024 it is the 31st, half a day after
        // the moment tested.
        EXPECT_EQ(SaleCalendar::SaleAt(At(year, 3, 30, 12), false) == S::EasterDay, year == 2027);
    }
}

// The welcome field says whether the player is inside the welcome period; SaleAt takes that as
// given and does not work it out.
struct SaleCase {
    DateTime t;
    bool welcome;
    SaleTime expected;
};

TEST(SaleCalendarTest, TheDateDecidesTheSaleAroundEveryBoundary) {
    // Monthly offers end with the last second of their day, holidays just after 00:00 of their
    // last day. The two meet on 1 December: at 00:00 Thanksgiving still holds, one second later
    // the deal of the month does. Changing how either end is compared breaks rows here.
    const SaleCase table[] = {
        // The limited-time offer: the whole 15th.
        {At(2026, 6, 14, 23, 59, 59), false, S::Null},
        {At(2026, 6, 15), false, S::LimitedTimeOffer},
        {At(2026, 6, 15, 23, 59, 59), false, S::LimitedTimeOffer},
        {At(2026, 6, 16), false, S::Null},
        // The deal of the month: the whole 1st, unless a holiday holds.
        {At(2026, 5, 31, 23, 59, 59), false, S::Null},
        {At(2026, 6, 1), false, S::DealOfTheMonth},
        {At(2026, 6, 1, 23, 59, 59), false, S::DealOfTheMonth},
        {At(2026, 1, 1), false, S::NewYear},
        {At(2026, 11, 1, 9), false, S::Halloween},
        {At(2026, 12, 1), false, S::ThanksgivingDay},
        {At(2026, 12, 1, 0, 0, 1), false, S::DealOfTheMonth},
        // Holidays: from 00:00 of the first day to 00:00 of the last.
        {At(2026, 3, 11, 23, 59, 59), false, S::Null},
        {At(2026, 3, 12), false, S::StPatricksDay},
        {At(2026, 3, 15, 12), false, S::StPatricksDay},
        {At(2026, 3, 20), false, S::StPatricksDay},
        {At(2026, 3, 20, 0, 0, 1), false, S::Null},
        {At(2026, 10, 28, 23, 59, 59), false, S::Null},
        {At(2026, 10, 29), false, S::Halloween},
        {At(2026, 11, 3), false, S::Halloween},
        {At(2026, 11, 3, 0, 0, 1), false, S::Null},
        {At(2026, 11, 20), false, S::ThanksgivingDay},
        {At(2026, 12, 19, 23, 59, 59), false, S::Null},
        {At(2026, 12, 20), false, S::MerryChristmas},
        {At(2026, 12, 30), false, S::MerryChristmas},
        {At(2026, 12, 30, 12), false, S::Null},
        {At(2026, 12, 31, 23, 59, 59), false, S::Null},
        {At(2027, 1, 10), false, S::NewYear},
        {At(2027, 1, 10, 0, 0, 1), false, S::Null},
        {At(2027, 2, 9, 23, 59, 59), false, S::Null},
        {At(2027, 2, 10), false, S::ValentinesDay},
        {At(2027, 2, 15, 20), false, S::ValentinesDay},
        {At(2027, 2, 18, 0, 0, 1), false, S::Null},
        // Easter, wherever it falls (2026: 5 April; the old fixed window of late March misses it).
        {At(2026, 3, 28, 12), false, S::Null},
        {At(2026, 4, 5), false, S::EasterDay},
        {At(2026, 4, 13), false, S::EasterDay},
        {At(2024, 3, 31), false, S::EasterDay},
        {At(2025, 4, 20), false, S::EasterDay},
        {At(2025, 4, 25, 8), false, S::EasterDay},
        {At(2025, 3, 31, 12), false, S::Null},
        {At(2024, 4, 20, 12), false, S::Null},
        // The welcome period wins over the monthly offers, holidays over the welcome offer.
        {At(2026, 6, 10), true, S::WelcomeOffer},
        {At(2026, 6, 15), true, S::WelcomeOffer},
        {At(2026, 6, 1), true, S::WelcomeOffer},
        {At(2026, 12, 24), true, S::MerryChristmas},
        {At(2026, 4, 6), true, S::EasterDay},
    };
    for (const SaleCase& row : table) {
        // Names the moment in a failure, and the welcome flag too, because some dates appear both
        // with and without it.
        SCOPED_TRACE(row.t.ToString() + (row.welcome ? " welcome" : ""));
        EXPECT_EQ(SaleCalendar::SaleAt(row.t, row.welcome), row.expected);
    }
}

TEST(SaleCalendarTest, AClosedOfferHidesOnlyItsPopupUntilItsMoment) {
    const DateTime now = At(2026, 6, 15, 10);
    // The first moment belongs to the limited offer and the third to the welcome offer. A moment
    // in the past leaves its offer free to show.
    SaleCalendar::ShowTimes shows{now.AddSeconds(1800), now.AddDays(-1), now.AddDays(-1)};
    EXPECT_EQ(SaleCalendar::SaleAt(now, false), S::LimitedTimeOffer);  // the store still pays three times
    // Passing the show times asks for the popup's sale; leaving them out, as above, asks for the
    // store's, which ignores closing.
    EXPECT_EQ(SaleCalendar::SaleAt(now, false, &shows), S::Null);
    EXPECT_EQ(SaleCalendar::SaleAt(now.AddSeconds(1800), false, &shows), S::LimitedTimeOffer);
    // A welcome offer closed until tomorrow leaves the 15th's own offer to show.
    shows = {now.AddDays(-1), now.AddDays(-1), SaleCalendar::Tomorrow(now)};
    EXPECT_EQ(SaleCalendar::SaleAt(now, true), S::WelcomeOffer);
    // A held-back offer is passed over and the search goes on to the next kind, so the popup and
    // the store can name different sales at the same moment.
    EXPECT_EQ(SaleCalendar::SaleAt(now, true, &shows), S::LimitedTimeOffer);
}

TEST(SaleCalendarTest, HappyHourIsWeekendEveningsFromEight) {
    // A moment far in the past, so the weekday and the hour alone decide the rows below.
    const DateTime pushedBack = At(2000, 1, 1);
    const struct {
        DateTime now;
        bool expected;
    } table[] = {
        {At(2026, 6, 12, 19, 59, 59), false},  // Friday
        {At(2026, 6, 12, 20), true},
        {At(2026, 6, 13, 23, 59, 59), true},   // Saturday
        {At(2026, 6, 14, 20, 30), true},       // Sunday
        {At(2026, 6, 14, 19), false},
        {At(2026, 6, 15, 21), false},          // Monday
        {At(2026, 6, 11, 22), false},          // Thursday
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.now.ToString());
        EXPECT_EQ(SaleCalendar::IsHappyHour(row.now, pushedBack), row.expected);
    }
    // Bought on a Friday evening: not again for three days.
    const DateTime bought = At(2026, 6, 12, 20, 5);
    // Three days from Friday 20:05 reach Monday 20:05, so Saturday and Sunday evening are both
    // refused although their hours fit.
    EXPECT_FALSE(SaleCalendar::IsHappyHour(At(2026, 6, 13, 21), bought.AddDays(3)));
    EXPECT_FALSE(SaleCalendar::IsHappyHour(At(2026, 6, 14, 21), bought.AddDays(3)));
    EXPECT_TRUE(SaleCalendar::IsHappyHour(At(2026, 6, 19, 20), bought.AddDays(3)));
}

TEST(SaleCalendarTest, WeekdaysAndTheHappyHoursEnd) {
    // Weekdays count from Sunday as 0, which makes Friday 5 and Saturday 6.
    EXPECT_EQ(SaleCalendar::DayOfWeek(At(2019, 1, 1)), 2);  // a Tuesday
    EXPECT_EQ(SaleCalendar::DayOfWeek(At(2026, 6, 12)), 5);
    EXPECT_EQ(SaleCalendar::DayOfWeek(At(2026, 6, 14)), 0);
    // The three evenings share one end, Monday at 00:00, however late in the weekend the question
    // is asked.
    for (const DateTime& now : {At(2026, 6, 12, 20), At(2026, 6, 13, 23, 59), At(2026, 6, 14, 21)})
        EXPECT_EQ(SaleCalendar::HappyHourEnd(now), At(2026, 6, 15));
}

TEST(SaleCalendarTest, AMonthlyOfferClosedTwiceOnItsDayWaitsHalfAnHourThenADay) {
    const DateTime now = At(2026, 6, 15, 10);
    // The stored moment is from yesterday, so this counts as the first close of the day and gives
    // 10:30.
    const DateTime first = SaleCalendar::PushMonthly(now.AddDays(-1), now);
    EXPECT_EQ(first, now.AddSeconds(1800));
    const DateTime later = first;  // shown again half an hour on
    // The stored moment now falls on the day of closing, which marks a second close and turns the
    // half hour into a day.
    EXPECT_EQ(SaleCalendar::PushMonthly(first, later), later.AddDays(1));
    // The same day of another month is not the same day.
    EXPECT_EQ(SaleCalendar::PushMonthly(At(2026, 5, 15, 9), now), now.AddSeconds(1800));
}

TEST(SaleCalendarTest, AClosedWelcomeOfferWaitsAnHourOnTheFirstDayElseUntilTomorrow) {
    const DateTime firstPlay = At(2026, 6, 10, 9);
    const DateTime now = At(2026, 6, 10, 15);
    // Closed on the day of the first play with an older stored moment: one hour, so 15:00 becomes
    // 16:00.
    EXPECT_EQ(SaleCalendar::PushWelcome(now.AddDays(-1), now, firstPlay), now.AddSeconds(3600));
    // A stored moment of 14:59 on the same day means it was closed before, so the wait lasts until
    // midnight.
    EXPECT_EQ(SaleCalendar::PushWelcome(now.AddSeconds(-60), now, firstPlay), At(2026, 6, 11));
    // On the second day there is no hour's wait: the first close already gives the next midnight.
    EXPECT_EQ(SaleCalendar::PushWelcome(At(2026, 6, 10, 16), At(2026, 6, 11, 16), firstPlay), At(2026, 6, 12));
    // The same day of the month a month after the first play is another day.
    EXPECT_EQ(SaleCalendar::PushWelcome(At(2026, 7, 9), At(2026, 7, 10, 8), firstPlay), At(2026, 7, 11));
}

TEST(SaleCalendarTest, TheWelcomePeriodIsThreeDaysFromTheFirstPlay) {
    const DateTime firstPlay = At(2026, 6, 10, 9);
    EXPECT_TRUE(SaleCalendar::InWelcomePeriod(firstPlay, firstPlay));
    EXPECT_TRUE(SaleCalendar::InWelcomePeriod(At(2026, 6, 13, 8, 59, 59), firstPlay));
    // The start belongs to the period and the end does not: 08:59:59 on the 13th is inside, 09:00
    // is outside.
    EXPECT_FALSE(SaleCalendar::InWelcomePeriod(At(2026, 6, 13, 9), firstPlay));
    EXPECT_EQ(SaleCalendar::WelcomeEnd(firstPlay), At(2026, 6, 13, 9));
    // 2029 has no 29 February, so the day drops to the 28th and the hour is kept.
    EXPECT_EQ(SaleCalendar::AddYear(At(2028, 2, 29, 10)), At(2029, 2, 28, 10));
}

TEST(SaleCalendarTest, CountdownsReadAsTimeSpans) {
    // Ticks are tenths of a microsecond, ten million to the second.
    constexpr int64_t kSecond = 10'000'000;
    // The text stops at 11 characters. A quarter second therefore reads .25 below one day, while
    // the "2." of two days takes up two places and leaves just the point. Whole seconds get no
    // fraction, and a negative span gets a leading minus.
    const struct {
        int64_t ticks;
        const char* text;
    } table[] = {
        {0, "00:00:00"},
        {(5 * 3600 + 3 * 60 + 7) * kSecond + kSecond / 4, "05:03:07.25"},
        {(2 * 86400 + 5 * 3600 + 3 * 60 + 7) * kSecond + kSecond / 4, "2.05:03:07."},
        {(2 * 86400 + 5 * 3600 + 3 * 60 + 7) * kSecond, "2.05:03:07"},
        {(12 * 86400 + 59) * kSecond, "12.00:00:59"},
        {-5 * kSecond, "-00:00:05"},
        {(86400 - 1) * kSecond, "23:59:59"},
    };
    for (const auto& row : table) EXPECT_EQ(SaleCalendar::TimeSpanText(row.ticks), row.text) << row.ticks;
    // From 18:56:53 to the next midnight is 5 hours, 3 minutes and 7 seconds.
    EXPECT_EQ(SaleCalendar::CountdownText(At(2026, 6, 15, 18, 56, 53), SaleCalendar::Tomorrow(At(2026, 6, 15))),
              "05:03:07");
}

}  // namespace
