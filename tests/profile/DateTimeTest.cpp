/*
 * These tests check the calendar and the clock that the timed features rely on. The first ones
 * compare plain dates: day of the year, text form, arithmetic and day numbers. The others steer
 * the clock, which is shared by the whole process, so a test that fixes it hands it back to the
 * system at its end.
 */
#include <gtest/gtest.h>

#include "engine/DateTime.h"

namespace {

// March dates show the leap rule: 31 + 28 + 1 = 60 in 2023 and 61 in 2024. 1900 is divisible by
// 100 but not by 400, so it has no leap day, while 2000 does.
TEST(DateTime, DayOfYear) {
    const std::pair<DateTime, int> cases[] = {
        {{2019, 1, 1}, 1},    {{2019, 12, 31}, 365}, {{2024, 12, 31}, 366}, {{2024, 3, 1}, 61},
        {{2023, 3, 1}, 60},   {{2000, 2, 29}, 60},   {{1900, 3, 1}, 60},
    };
    for (auto& [date, day] : cases) EXPECT_EQ(date.DayOfYear(), day) << date.ToString();
}

TEST(DateTime, TextRoundTripsToTheSecond) {
    const DateTime d{2019, 1, 1, 0, 0, 0};
    EXPECT_EQ(d.ToString(), "2019-01-01 00:00:00");
    const DateTime e{2024, 2, 29, 23, 59, 58};
    EXPECT_EQ(DateTime::Parse(e.ToString()), e);
    // Parsing is strict: missing zero padding, a day the month does not have, another separator,
    // an hour of 24, a second of 60, letters or a trailing space all give no date instead of a
    // corrected one.
    for (const char* bad : {"", "2019-1-1 00:00:00", "2019-02-30 00:00:00", "2019-01-01T00:00:00",
                            "2019-01-01 24:00:00", "2019-01-01 00:00:60", "abcd-01-01 00:00:00", "2019-01-01 00:00:00 "})
        EXPECT_EQ(DateTime::Parse(bad), std::nullopt) << bad;
}

TEST(DateTime, CalendarArithmetic) {
    const DateTime newYearsEve{2023, 12, 31, 23, 59, 59};
    EXPECT_EQ(newYearsEve.AddSeconds(1), (DateTime{2024, 1, 1, 0, 0, 0}));
    EXPECT_EQ((DateTime{2024, 2, 28, 12, 0, 0}).AddDays(1), (DateTime{2024, 2, 29, 12, 0, 0}));
    EXPECT_EQ((DateTime{2023, 2, 28, 12, 0, 0}).AddDays(1), (DateTime{2023, 3, 1, 12, 0, 0}));
    EXPECT_EQ((DateTime{2019, 1, 1}).AddSeconds(-1), (DateTime{2018, 12, 31, 23, 59, 59}));
    // 2019 has no leap day, so the two New Years lie exactly 365 days apart.
    EXPECT_EQ((DateTime{2020, 1, 1}).TotalSeconds() - (DateTime{2019, 1, 1}).TotalSeconds(), 365 * 86400);
    EXPECT_LT((DateTime{2019, 1, 1}), (DateTime{2019, 1, 1, 0, 0, 1}));
    // The last value does not fit in 32 bits, so the conversion must stay in 64 bits both ways.
    for (int64_t s : {int64_t{0}, int64_t{86399}, int64_t{63000000000}})
        EXPECT_EQ(DateTime::FromTotalSeconds(s).TotalSeconds(), s);
}

TEST(DateTime, ClockCanBeFixedAndHandedBack) {
    DateTime::SetNow({2030, 6, 1, 12, 0, 0});
    EXPECT_TRUE(DateTime::IsFixed());
    EXPECT_EQ(DateTime::Now(), (DateTime{2030, 6, 1, 12, 0, 0}));
    DateTime::UseSystemClock();
    EXPECT_FALSE(DateTime::IsFixed());
    EXPECT_TRUE(DateTime::Now().IsValid());
}

}  // namespace

namespace {
// A player who sets the device's clock moves both readings; a daylight-saving change moves the local time
// only, so waits measured in elapsed seconds keep their length.
TEST(DateTime, ClockShiftsAndZoneChanges) {
    DateTime::SetNow({2026, 3, 29, 1, 30, 0});
    const int64_t elapsed = DateTime::ElapsedSeconds();
    // The local time moves from 01:30 to 02:30 while the elapsed seconds stand still; the hour
    // appears only in the zone offset.
    DateTime::ShiftZone(3600);
    EXPECT_EQ(DateTime::Now(), (DateTime{2026, 3, 29, 2, 30, 0}));
    EXPECT_EQ(DateTime::ElapsedSeconds(), elapsed);
    EXPECT_EQ(DateTime::ZoneOffset(), 3600);
    // Moving the clock shifts both readings by the same day, and the zone change made before stays
    // in effect, hence 02:30 on the 28th.
    DateTime::ShiftClock(-86400);
    EXPECT_EQ(DateTime::Now(), (DateTime{2026, 3, 28, 2, 30, 0}));
    EXPECT_EQ(DateTime::ElapsedSeconds(), elapsed - 86400);
    // Handing the clock back must also clear the zone offset, or the hour would carry over into
    // later tests.
    DateTime::UseSystemClock();
    EXPECT_EQ(DateTime::ZoneOffset(), 0);
}

TEST(DateTime, DayNumbersCountCalendarDays) {
    // The two moments are only two seconds apart, but midnight lies between them, so the day
    // numbers differ by one.
    EXPECT_EQ((DateTime{2019, 1, 2, 0, 0, 1}).DayNumber() - (DateTime{2019, 1, 1, 23, 59, 59}).DayNumber(), 1);
    EXPECT_EQ((DateTime{2024, 3, 1}).DayNumber() - (DateTime{2024, 2, 29}).DayNumber(), 1);
    // Both dates are day 60 of their year, so a day of the year alone could not tell them apart.
    EXPECT_NE((DateTime{2024, 2, 29}).DayNumber(), (DateTime{2023, 3, 1}).DayNumber());
    EXPECT_EQ((DateTime{1, 1, 1}).DayNumber(), 0);
}
}  // namespace
