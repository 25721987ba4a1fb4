/*
 * Turns the clock into day numbers and elapsed seconds counted from BaseTime, and reads and writes
 * stored values so that an unreadable one becomes the caller's default.
 */
#include "offers/RewardTime.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace {
// Elapsed seconds at the base moment, on DateTime::ElapsedSeconds' scale (from 1970, local taken as UTC).
const int64_t kBaseElapsed = RewardTime::BaseTime.TotalSeconds() - DateTime{1970, 1, 1, 0, 0, 0}.TotalSeconds();
}  // namespace

// The hour plays no part: 2 January 2019 gives 1 at 00:00 and at 23:59, and dates before the base
// are negative.
int32_t RewardTime::DayNumberOf(const DateTime& date) {
    return static_cast<int32_t>(date.DayNumber() - BaseTime.DayNumber());
}

int32_t RewardTime::DayNumber() { return DayNumberOf(DateTime::Now()); }

int64_t RewardTime::SecondsNow() { return DateTime::ElapsedSeconds() - kBaseElapsed; }

int64_t RewardTime::ReadInt(const std::string& key, int64_t defaultValue, int64_t min, int64_t max) {
    return PlayerPrefs::GetCheckedInt(key, defaultValue, min, max);
}

DateTime RewardTime::ReadDateTime(const std::string& key, const DateTime& defaultValue) {
    using Kind = KeyValueStore::ValueKind;
    const Kind kind = PlayerPrefs::Store().KindOf(key);
    if (kind == Kind::Missing) return defaultValue;
    // A value stored as something other than text skips the parse and is logged like an unreadable
    // date.
    if (kind == Kind::Text)
        if (std::optional<DateTime> date = DateTime::Parse(PlayerPrefs::GetString(key))) return *date;
    Debug::LogError("\"" + key + "\" is not a date and time: taken as " + defaultValue.ToString());
    return defaultValue;
}

void RewardTime::WriteDateTime(const std::string& key, const DateTime& value) {
    PlayerPrefs::SetString(key, value.ToString());
}
