#pragma once
// The sale calendar's rules as pure functions of the local date and time: which sale is current, when an
// offer may be shown again after it was closed, happy hour, and the countdown text of the offer popups.
//
// A window "from day A to day B" holds from 00:00 of A up to and including 00:00 of B, in the date's year.
// Holidays win over the monthly offers, and Easter wins over everything.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/DateTime.h"
#include "offers/SaleTime.h"

class SaleCalendar {
public:
    // The moments from which each money offer may be shown again.
    struct ShowTimes {
        DateTime limit;
        DateTime dealOfTheMonth;
        DateTime welcome;
    };

    static constexpr int64_t kWelcomeSeconds = 3 * 86400;  // the welcome offer's first days
    static constexpr int kEasterWindowDays = 8;             // Easter Sunday to the Monday after next

    // Easter Sunday of a Gregorian year.
    static DateTime EasterSunday(int year);
    // Whether t lies in the window from 00:00 of `from` to 00:00 of `to` (inclusive).
    static bool InWindow(const DateTime& t, const DateTime& from, const DateTime& to);
    // The holiday whose window holds t (Easter first), Null when none.
    static SaleTime HolidayAt(const DateTime& t);
    // Whether t is inside the welcome period that starts at firstPlay.
    static bool InWelcomePeriod(const DateTime& t, const DateTime& firstPlay);
    // When the welcome period ends.
    static DateTime WelcomeEnd(const DateTime& firstPlay);

    // The current sale at t. With show times, a money offer counts only once its moment has come (that is
    // what a popup may show); without, the date alone decides (that is what the store pays).
    static SaleTime SaleAt(const DateTime& t, bool inWelcome, const ShowTimes* shows = nullptr);

    // Friday, Saturday or Sunday from 20:00, once the happy hour's moment has come.
    static bool IsHappyHour(const DateTime& now, const DateTime& happyHourShowTime);
    // 0 Sunday ... 6 Saturday.
    static int DayOfWeek(const DateTime& date);
    static bool IsSameDate(const DateTime& a, const DateTime& b);
    static DateTime StartOfDay(const DateTime& t);

    // The next showing of a closed limited-time offer or deal: a day ahead when it was already pushed today,
    // else half an hour.
    static DateTime PushMonthly(const DateTime& stored, const DateTime& now);
    // The next showing of a closed welcome offer: an hour ahead on the first-play date when it was not yet
    // pushed today, else tomorrow 00:00.
    static DateTime PushWelcome(const DateTime& stored, const DateTime& now, const DateTime& firstPlay);
    // The same moment a year on (29 February becomes 28 February).
    static DateTime AddYear(const DateTime& t);

    // Ends of the popups' countdowns.
    static DateTime HappyHourEnd(const DateTime& now);  // 00:00 of the next Monday
    static DateTime Tomorrow(const DateTime& now);      // tomorrow 00:00

    // The countdown text: the first 11 characters of the time span's standard text ("-", days and "." when
    // there is a whole day, hh:mm:ss, then "." and seven digits of a fraction). Ticks are 100 ns.
    static std::string TimeSpanText(int64_t ticks);
    static std::string CountdownText(const DateTime& now, const DateTime& end);
};
