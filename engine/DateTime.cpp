/*
 * Supplies the current date and time and does calendar arithmetic by turning dates into day and
 * second counts and back. Now() takes a fixed moment first, then a moving one, and reads the
 * system clock when neither is set. The setters clear whichever state they replace and reset the
 * zone shift, so at most one set clock exists at a time. Date arithmetic relies on TotalSeconds
 * and FromTotalSeconds being exact inverses.
 */
#include "engine/DateTime.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fmt/format.h>

#include "engine/Time.h"

namespace {
std::optional<DateTime>& Fixed() {
    static std::optional<DateTime> fixed;
    return fixed;
}

// A clock started at a moment that moves with the game's clock: the moment and the game time it was set at.
struct Started {
    DateTime start;
    double gameTime;
};
std::optional<Started>& Moving() {
    static std::optional<Started> moving;
    return moving;
}
// Local minus elapsed seconds of a set clock.
int64_t& ZoneShift() {
    static int64_t shift = 0;
    return shift;
}

// A day number of the proleptic Gregorian calendar (any fixed origin will do: only differences are used).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February count as the end of the year before, which puts the leap day last in
    // the counting year.
    y -= m <= 2;
    // Rounds down for negative years too: -1 gives era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days since 1 March: 1 April gives (153 * 1 + 2) / 5 = 31.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. Taking off 306 makes 1 January of the year 1 day 0.
    return era * 146097 + doe - 306;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing. The last day of an era, 146096, gives (146096 - 100
    // + 4 - 1) / 365 = 399; without the last term it would spill into year 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, so 10 and 11 are January and February, which belong to the
    // next calendar year.
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}
}  // namespace

DateTime DateTime::Now() {
    if (Fixed()) return *Fixed();
    if (const auto& m = Moving()) {
        const double elapsed = std::max(0.0, Time::timeAsDouble - m->gameTime);
        // The small margin keeps rounding in the game time from losing a second: 2.9999999999
        // counts as 3.
        return m->start.AddSeconds(static_cast<int64_t>(std::floor(elapsed + 1e-9)));
    }
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm counts years from 1900 and months from 0. A leap second is held at 59 so that the result
    // passes IsValid.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            local.tm_sec > 59 ? 59 : local.tm_sec};
}

void DateTime::SetNow(const DateTime& now) {
    Moving().reset();
    Fixed() = now;
    ZoneShift() = 0;
}
void DateTime::StartAt(const DateTime& start) {
    Fixed().reset();
    Moving() = Started{start, Time::timeAsDouble};
    ZoneShift() = 0;
}
void DateTime::UseSystemClock() {
    Fixed().reset();
    Moving().reset();
    ZoneShift() = 0;
}

int64_t DateTime::ElapsedSeconds() {
    if (!IsFixed()) return static_cast<int64_t>(std::time(nullptr));
    // Counted from 1970 like the system's reading, the set clock's local time taken as if it were UTC.
    static const int64_t kUnixEpoch = DateTime{1970, 1, 1, 0, 0, 0}.TotalSeconds();
    // Taking off the zone shift cancels the jump in local time: after ShiftZone(3600) both Now()
    // and the shift are 3600 higher, so the result is unchanged.
    return Now().TotalSeconds() - ZoneShift() - kUnixEpoch;
}

void DateTime::ShiftClock(int64_t seconds) {
    if (auto& f = Fixed()) *f = f->AddSeconds(seconds);
    // Only the start moves; the game time it was set at stays, so the seconds already run still
    // count.
    if (auto& m = Moving()) m->start = m->start.AddSeconds(seconds);
}

void DateTime::ShiftZone(int64_t seconds) {
    // ShiftClock does nothing on the system clock, so the shift must not build up there either.
    if (!IsFixed()) return;
    ShiftClock(seconds);
    ZoneShift() += seconds;
}

int64_t DateTime::ZoneOffset() { return ZoneShift(); }

int64_t DateTime::DayNumber() const { return DaysFromCivil(year, month, day) - DaysFromCivil(1, 1, 1); }
bool DateTime::IsFixed() { return Fixed().has_value() || Moving().has_value(); }

bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Guards the table index; no day is valid in a month of 0 days.
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

int DateTime::DayOfYear() const {
    return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

int64_t DateTime::TotalSeconds() const {
    const int64_t days = DaysFromCivil(year, month, day) - DaysFromCivil(1, 1, 1);
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromTotalSeconds(int64_t seconds) {
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    // Division rounds towards zero, so times before the year 1 need a borrow: -1 becomes day -1
    // with 86399 seconds left, which is 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    DateTime d;
    CivilFromDays(days + DaysFromCivil(1, 1, 1), d.year, d.month, d.day);
    d.hour = static_cast<int>(rest / 3600);
    d.minute = static_cast<int>(rest % 3600 / 60);
    d.second = static_cast<int>(rest % 60);
    return d;
}

std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // yyyy-MM-dd HH:mm:ss
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    // Accepts digits only, so a sign or a space inside a field fails the parse.
    auto field = [&](size_t at, size_t len, int& out) {
        out = 0;
        for (size_t i = at; i < at + len; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    DateTime d;
    if (!field(0, 4, d.year) || !field(5, 2, d.month) || !field(8, 2, d.day) || !field(11, 2, d.hour) ||
        !field(14, 2, d.minute) || !field(17, 2, d.second))
        return std::nullopt;
    // Catches well-formed but impossible dates such as 2019-02-29.
    if (!d.IsValid()) return std::nullopt;
    return d;
}
