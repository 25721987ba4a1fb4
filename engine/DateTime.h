#pragma once
// The device's local calendar date and time, to the second. The game reads the clock only through
// DateTime::Now(), so tests (and soak runs) can set the date: SetNow fixes the clock at a moment until it
// is set again or handed back to the system clock; StartAt starts it at a moment from which it moves on with
// the game's clock (a test driver's "now", exact to the frame headless). Differences are plain calendar arithmetic on the local
// date and time, as the game counts days and seconds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct DateTime {
    int year = 1970;
    int month = 1;   // 1-12
    int day = 1;     // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;

    static DateTime Now();
    static void SetNow(const DateTime& now);
    // From now on the clock reads `start` plus the game seconds that pass from this moment.
    static void StartAt(const DateTime& start);
    static void UseSystemClock();
    static bool IsFixed();

    // Seconds on a clock that only moves forward with real time (or the game's clock when set): it does not
    // jump when the local time does at a daylight-saving change. Timed waits are measured on it, so a wait
    // of three hours lasts three hours whatever the wall clock does. The system clock's reading is the Unix
    // time; a set clock's is its local reading less the zone offset below, counted from 1970 the same way.
    static int64_t ElapsedSeconds();
    // A set clock (SetNow / StartAt) is moved as a player moves the device's clock: the local time and the
    // elapsed seconds both jump by `seconds` (negative: set back).
    static void ShiftClock(int64_t seconds);
    // A set clock's time zone changes as at a daylight-saving change: the local time jumps by `seconds`,
    // the elapsed seconds do not.
    static void ShiftZone(int64_t seconds);
    // The zone offset of a set clock (local minus elapsed), 0 until ShiftZone moves it.
    static int64_t ZoneOffset();

    // The calendar day of this date, counted from 1 January of the year 1 (0): days between two dates are
    // the difference of their numbers, whatever the hours.
    int64_t DayNumber() const;

    // 1 for the first of January, up to 366.
    int DayOfYear() const;
    // Seconds since 1 January of the year 1, 00:00 (calendar arithmetic, no time zone).
    int64_t TotalSeconds() const;
    static DateTime FromTotalSeconds(int64_t seconds);
    DateTime AddSeconds(int64_t seconds) const { return FromTotalSeconds(TotalSeconds() + seconds); }
    DateTime AddDays(int64_t days) const { return AddSeconds(days * 86400); }
    bool IsValid() const;

    // "2019-01-01 00:00:00"
    std::string ToString() const;
    // Reads exactly the form ToString writes; none for anything else or an impossible date.
    static std::optional<DateTime> Parse(std::string_view text);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime& o) const { return TotalSeconds() <=> o.TotalSeconds(); }
};
