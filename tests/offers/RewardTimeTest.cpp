/*
 * Checks how moments become day and second counts from 1 January 2019, and how stored values are
 * read back with a default for missing or damaged ones. The log is part of the contract, so its
 * lines are counted.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/PlayerPrefs.h"
#include "offers/RewardTime.h"

namespace {

class RewardTimeTest : public EngineTest {};

TEST_F(RewardTimeTest, DaysAndSecondsCountFromTheBase) {
    DateTime::SetNow({2019, 1, 1, 0, 0, 0});
    EXPECT_EQ(RewardTime::DayNumber(), 0);
    EXPECT_EQ(RewardTime::SecondsNow(), 0);
    DateTime::SetNow({2019, 1, 2, 23, 59, 59});
    EXPECT_EQ(RewardTime::DayNumber(), 1);
    EXPECT_EQ(RewardTime::SecondsNow(), 2 * 86400 - 1);
    // A daylight-saving change moves the day's hours, not the elapsed seconds.
    DateTime::ShiftZone(3600);
    // The hour forward turns 23:59:59 into 00:59:59 on 3 January, so the day number goes from 1 to
    // 2.
    EXPECT_EQ(RewardTime::DayNumber(), 2);
    EXPECT_EQ(RewardTime::SecondsNow(), 2 * 86400 - 1);
}

TEST_F(RewardTimeTest, UnreadableValuesFallBackToTheDefaultAndSaySo) {
    LogCapture log;
    EXPECT_EQ(RewardTime::ReadInt("curBonusLevel", 0, 0, 6), 0);
    // A missing value is normal and gives the default without a log line.
    EXPECT_TRUE(log.Lines().empty());
    PlayerPrefs::SetString("curBonusLevel", "three");
    EXPECT_EQ(RewardTime::ReadInt("curBonusLevel", 0, 0, 6), 0);
    PlayerPrefs::SetInt("curBonusLevel", 9);
    // 9 is a readable number but outside the range 0 to 6, so it is refused like the text was.
    EXPECT_EQ(RewardTime::ReadInt("curBonusLevel", 0, 0, 6), 0);
    PlayerPrefs::SetInt("curBonusLevel", 4);
    EXPECT_EQ(RewardTime::ReadInt("curBonusLevel", 0, 0, 6), 4);
    EXPECT_EQ(log.Lines().size(), 2u);

    const DateTime fallback{2020, 5, 5, 0, 0, 0};
    PlayerPrefs::SetString("LimitShowTime", "5 May 2020");
    EXPECT_EQ(RewardTime::ReadDateTime("LimitShowTime", fallback), fallback);
    PlayerPrefs::SetInt("LimitShowTime", 7);
    EXPECT_EQ(RewardTime::ReadDateTime("LimitShowTime", fallback), fallback);
    RewardTime::WriteDateTime("LimitShowTime", {2021, 2, 3, 4, 5, 6});
    EXPECT_EQ(RewardTime::ReadDateTime("LimitShowTime", fallback), (DateTime{2021, 2, 3, 4, 5, 6}));
    // Two more lines, for the text and the number; the moment written by WriteDateTime reads back
    // silently.
    EXPECT_EQ(log.Lines().size(), 4u);
}

}  // namespace
