#pragma once
// How the timed rewards and offers read the clock and their stored moments.
//
// Days are calendar days of the local date: a reward once a day turns ready at local midnight, and a
// daylight-saving change or an hour's difference never makes a day count twice or not at all. Waits are
// measured in elapsed seconds (DateTime::ElapsedSeconds), so a three-hour wait lasts three hours even when
// the wall clock jumps an hour. Both count from the same base moment, 1 January 2019, 00:00.
//
// A stored value that cannot be read (a text where a number belongs, a number out of its range, a date
// that is not one) is never taken as it stands: the reader answers the default and logs what it found, so
// a damaged profile grants nothing twice and locks nothing out.
#include <cstdint>
#include <string>

#include "engine/DateTime.h"

class RewardTime {
public:
    static constexpr DateTime BaseTime{2019, 1, 1, 0, 0, 0};

    // Calendar days from BaseTime's date to the local date now.
    static int32_t DayNumber();
    static int32_t DayNumberOf(const DateTime& date);
    // Elapsed seconds since the base moment.
    static int64_t SecondsNow();

    // An integer of the profile in [min, max]; the default (logged) when it is missing, not an integer or
    // out of range. Missing is not logged.
    static int64_t ReadInt(const std::string& key, int64_t defaultValue, int64_t min, int64_t max);
    // A date-time text of the profile (DateTime's form); the default (logged) when it is not a readable date.
    static DateTime ReadDateTime(const std::string& key, const DateTime& defaultValue);
    static void WriteDateTime(const std::string& key, const DateTime& value);
};
