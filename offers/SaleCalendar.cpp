/*
 * Decides from dates alone which sale holds, when a closed offer may show again and how a
 * countdown reads. SaleAt combines the monthly days, the welcome period and the holiday windows in
 * rising priority; the Push functions compute the show times it is later compared against. Nothing
 * here reads the clock or keeps state, so callers pass the moments in.
 */
#include "offers/SaleCalendar.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// Both ends are placed in the year of the date tested, so a window cannot span the new year.
struct HolidayWindow {
    int fromMonth, fromDay, toMonth, toDay;
    SaleTime sale;
};

// In this order; the first that holds decides.
constexpr std::array<HolidayWindow, 6> kHolidays = {{
    {3, 12, 3, 20, SaleTime::StPatricksDay},
    {10, 29, 11, 3, SaleTime::Halloween},
    {11, 20, 12, 1, SaleTime::ThanksgivingDay},
    {12, 20, 12, 30, SaleTime::MerryChristmas},
    {1, 1, 1, 10, SaleTime::NewYear},
    {2, 10, 2, 18, SaleTime::ValentinesDay},
}};

DateTime Date(int year, int month, int day) { return DateTime{year, month, day, 0, 0, 0}; }

}  // namespace

DateTime SaleCalendar::EasterSunday(int year) {
    // The Gregorian computus (the anonymous algorithm): Easter moves with the moon, so every year has its own.
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // For 2024, h is 4, l is 5 and m is 0, so the sum is 123: month 123 / 31 = 3 and day 123 % 31
    // + 1 = 31, the 31st of March.
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return Date(year, month, day);
}

// The end day counts only at its 00:00: a window from 12 to 20 March holds through the 19th and
// ends with midnight on the 20th.
bool SaleCalendar::InWindow(const DateTime& t, const DateTime& from, const DateTime& to) {
    return t >= StartOfDay(from) && t <= StartOfDay(to);
}

SaleTime SaleCalendar::HolidayAt(const DateTime& t) {
    // Easter's window runs from its Sunday for the same eight days every year, wherever the date falls.
    const DateTime easter = EasterSunday(t.year);
    if (InWindow(t, easter, easter.AddDays(kEasterWindowDays))) return SaleTime::EasterDay;
    for (const HolidayWindow& w : kHolidays)
        if (InWindow(t, Date(t.year, w.fromMonth, w.fromDay), Date(t.year, w.toMonth, w.toDay))) return w.sale;
    return SaleTime::Null;
}

bool SaleCalendar::InWelcomePeriod(const DateTime& t, const DateTime& firstPlay) {
    return t < WelcomeEnd(firstPlay);
}

DateTime SaleCalendar::WelcomeEnd(const DateTime& firstPlay) { return firstPlay.AddSeconds(kWelcomeSeconds); }

// Later lines overwrite earlier ones, so a holiday beats the welcome offer, which beats the
// monthly ones: 1 January is New Year, not the deal of the month. A null shows skips the show
// times; holidays ignore them in either case.
SaleTime SaleCalendar::SaleAt(const DateTime& t, bool inWelcome, const ShowTimes* shows) {
    SaleTime sale = SaleTime::Null;
    if (t.day == 15 && (!shows || t >= shows->limit)) sale = SaleTime::LimitedTimeOffer;
    if (t.day == 1 && (!shows || t >= shows->dealOfTheMonth)) sale = SaleTime::DealOfTheMonth;
    if (inWelcome && (!shows || t >= shows->welcome)) sale = SaleTime::WelcomeOffer;
    if (SaleTime holiday = HolidayAt(t); holiday != SaleTime::Null) sale = holiday;
    return sale;
}

bool SaleCalendar::IsHappyHour(const DateTime& now, const DateTime& happyHourShowTime) {
    const int weekday = DayOfWeek(now);
    const bool weekend = weekday == 5 || weekday == 6 || weekday == 0;
    return weekend && now.hour >= 20 && now >= happyHourShowTime;
}

// Gives 0 for Sunday up to 6 for Saturday; the + 1 turns the Monday of day 0 into 1.
int SaleCalendar::DayOfWeek(const DateTime& date) {
    // Day 0 of DateTime's count, 1 January of the year 1, was a Monday.
    return static_cast<int>((date.DayNumber() + 1) % 7);
}

bool SaleCalendar::IsSameDate(const DateTime& a, const DateTime& b) {
    // Whole dates: the 15th of May is not the 15th of June.
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

DateTime SaleCalendar::StartOfDay(const DateTime& t) { return Date(t.year, t.month, t.day); }

DateTime SaleCalendar::PushMonthly(const DateTime& stored, const DateTime& now) {
    return IsSameDate(stored, now) ? now.AddDays(1) : now.AddSeconds(30 * 60);
}

// On the day of the first play, a close gives one hour unless the stored time is already today's;
// otherwise the offer waits for the next midnight.
DateTime SaleCalendar::PushWelcome(const DateTime& stored, const DateTime& now, const DateTime& firstPlay) {
    if (!IsSameDate(stored, now) && IsSameDate(now, firstPlay)) return now.AddSeconds(60 * 60);
    return Tomorrow(now);
}

DateTime SaleCalendar::AddYear(const DateTime& t) {
    DateTime next = t;
    next.year += 1;
    next.day = std::min(next.day, DateTime::DaysInMonth(next.year, next.month));
    return next;
}

// Friday, Saturday and Sunday reach the same Monday 00:00 by adding 3, 2 or 1 days.
DateTime SaleCalendar::HappyHourEnd(const DateTime& now) {
    const int weekday = DayOfWeek(now);
    const int days = weekday == 5 ? 3 : weekday == 6 ? 2 : 1;
    return StartOfDay(now).AddDays(days);
}

DateTime SaleCalendar::Tomorrow(const DateTime& now) { return StartOfDay(now).AddDays(1); }

std::string SaleCalendar::TimeSpanText(int64_t ticks) {
    constexpr int64_t kTicksPerSecond = 10'000'000;
    std::string text;
    // The magnitude of the most negative tick count does not fit; a span that long is never shown.
    uint64_t rest = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    if (ticks < 0) text += "-";
    const uint64_t fraction = rest % kTicksPerSecond;
    uint64_t seconds = rest / kTicksPerSecond;
    const uint64_t days = seconds / 86400;
    seconds %= 86400;
    char buffer[64];
    if (days > 0) text += std::to_string(days) + ".";
    std::snprintf(buffer, sizeof buffer, "%02u:%02u:%02u", unsigned(seconds / 3600), unsigned(seconds / 60 % 60),
                  unsigned(seconds % 60));
    text += buffer;
    if (fraction != 0) {
        std::snprintf(buffer, sizeof buffer, ".%07u", unsigned(fraction));
        text += buffer;
    }
    // Cutting to 11 characters shortens a fraction: 12:00:00.5000000 becomes 12:00:00.50.
    return text.size() > 11 ? text.substr(0, 11) : text;
}

// A difference of 90061 seconds reads 1.01:01:01, and an end 5 seconds in the past reads
// -00:00:05.
std::string SaleCalendar::CountdownText(const DateTime& now, const DateTime& end) {
    return TimeSpanText((end.TotalSeconds() - now.TotalSeconds()) * 10'000'000);
}
