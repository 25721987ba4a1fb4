/*
 * Checks how amounts of coins are turned into text: short forms with K, M and B, grouped digits,
 * two-digit numbers and fixed decimals. A table of amounts with two expected texts each drives the
 * short forms, one test per row, and the 32-bit overload is compared with the 64-bit one over
 * samples and a long walk. The remaining tests use small tables of their own. The functions are
 * called as statics and the tests share no state, so the order in which they run does not matter.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "services/MyExtension.h"

namespace {

// One amount with its truncated short form in toValue and its form rounded to one decimal in
// toValue2.
struct ShortFormCase {
    int64_t amount;
    const char* toValue;
    const char* toValue2;
};
// GoogleTest finds this through the type's namespace and uses it to print a failing parameter;
// without it the output would be the raw bytes of the struct.
void PrintTo(const ShortFormCase& c, std::ostream* os) { *os << c.amount << " -> " << c.toValue << ", " << c.toValue2; }

// The amounts the panels show most, with their neighbours: the plain-digit edge at 9999/10000, whole
// millions and billions with one coin more, and negative balances.
const ShortFormCase kShortForms[] = {
    {9999, "9999", "9999"},
    {10000, "10K", "10.0K"},
    {10001, "10K", "10.0K"},
    {12345, "12K", "12.3K"},
    {19999, "19K", "20.0K"},
    {999999, "999K", "1000.0K"},
    {1000000, "1M", "1M"},
    {1000001, "1M", "1.0M"},
    {1060000, "1.06M", "1.1M"},
    {1500000, "1.5M", "1.5M"},
    {1999999, "1.999M", "2.0M"},
    {5000000, "5M", "5M"},
    {5000001, "5M", "5.0M"},
    {12345678, "12.345M", "12.3M"},
    {999999999, "999.999M", "1000.0M"},
    {1000000000, "1B", "1B"},
    {1000000001, "1B", "1.0B"},
    {1020000000, "1.02B", "1.0B"},
    {1234567890, "1.234567B", "1.2B"},
    {3000000000, "3B", "3B"},
    {3000000001, "3B", "3.0B"},
    {1000000000000, "1000B", "1000B"},
    {111955489749, "111.955489B", "112.0B"},
    {0, "0", "0"},
    {1, "1", "1"},
    {-1, "-1", "-1"},
    {-5, "-5", "-5"},
    {-9999, "-9999", "-9999"},
    {-10000, "-10000", "-10000"},
    {-1000000, "-1000000", "-1000000"},
    {-1234567890, "-1234567890", "-1234567890"},
    // Halves go away from zero: 10.05K and 10.25K both round up.
    {10050, "10K", "10.1K"},
    {10250, "10K", "10.3K"},
    {10150, "10K", "10.2K"},
    {10049, "10K", "10.0K"},
    {1250000, "1.25M", "1.3M"},
    {1249999, "1.249M", "1.2M"},
    {1000100, "1M", "1.0M"},
    {2001000, "2.001M", "2.0M"},
    {2010000, "2.01M", "2.0M"},
    {20500000, "20.5M", "20.5M"},
    {100000, "100K", "100.0K"},
    {100999, "100K", "101.0K"},
};

class ShortForms : public ::testing::TestWithParam<ShortFormCase> {};

TEST_P(ShortForms, TruncatedAndRounded) {
    const ShortFormCase& c = GetParam();
    // Cuts and never rounds up. Thousands keep no decimals, millions up to three and billions up
    // to six, with zeros at the end dropped: 19999 gives "19K", 1060000 gives "1.06M" and
    // 1234567890 gives "1.234567B".
    EXPECT_EQ(MyExtension::ToValue(c.amount), c.toValue) << c.amount;
    // Rounds to one decimal after the unit is chosen, so 999999 becomes "1000.0K" and not "1M".
    // Whole millions and billions lose the decimal, as in "5M", but one coin more gives "5.0M",
    // and thousands keep it even when whole: "10.0K".
    EXPECT_EQ(MyExtension::ToValue2(c.amount), c.toValue2) << c.amount;
    // Only amounts that fit are put through the 32-bit overload. 1234567890 does, while the cast
    // would turn 3000000000 into another number.
    if (c.amount >= std::numeric_limits<int32_t>::min() && c.amount <= std::numeric_limits<int32_t>::max()) {
        EXPECT_EQ(MyExtension::ToValue(static_cast<int32_t>(c.amount)), c.toValue) << c.amount;
    }
}

// Each case is named after its amount: Amounts/ShortForms.TruncatedAndRounded/Minus9999.
INSTANTIATE_TEST_SUITE_P(Amounts, ShortForms, ::testing::ValuesIn(kShortForms),
                         [](const ::testing::TestParamInfo<ShortFormCase>& info) {
                             // Test names may not contain a minus sign, so negative amounts are
                             // spelled with a word. Names must also be unique, so an amount may
                             // stand in the table only once. The lowest int64_t cannot be listed
                             // there, because its negation does not fit; it is tested separately
                             // below.
                             const int64_t amount = info.param.amount;
                             return (amount < 0 ? "Minus" : "") + std::to_string(amount < 0 ? -amount : amount);
                         });

// The walk takes 538 values at a stride of 7,990,271. Its counter is 64 bits wide so that the last
// addition can pass the 32-bit maximum and end the loop instead of overflowing.
TEST(MyExtension, ThirtyTwoBitFormAgreesOverTheWholeRange) {
    const int32_t samples[] = {std::numeric_limits<int32_t>::min(), -10001, -1, 0, 9999, 10000, 999999,
                               1000000, 1000001, 1234567890, 2000000000, std::numeric_limits<int32_t>::max()};
    for (int32_t v : samples) EXPECT_EQ(MyExtension::ToValue(v), MyExtension::ToValue(int64_t{v})) << v;
    // A walk over the 32-bit range with an odd stride, so every digit position gets all values.
    for (int64_t v = std::numeric_limits<int32_t>::min(); v <= std::numeric_limits<int32_t>::max(); v += 7919 * 1009)
        ASSERT_EQ(MyExtension::ToValue(static_cast<int32_t>(v)), MyExtension::ToValue(v)) << v;
    // 2147483647 is 2.147483647 billion, and the last three digits are cut off.
    EXPECT_EQ(MyExtension::ToValue(std::numeric_limits<int32_t>::max()), "2.147483B");
}

TEST(MyExtension, ExtremeAmounts) {
    // Negative amounts are written out in full. The lowest value has no positive counterpart in 64
    // bits, so a conversion that first negates it would go wrong here.
    EXPECT_EQ(MyExtension::ToValue(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(MyExtension::ToValue2(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    // B is the largest unit, so the number before it simply grows. The 16 digits shown must be
    // exact, which a detour through floating point could spoil.
    EXPECT_EQ(MyExtension::ToValue(std::numeric_limits<int64_t>::max()), "9223372036.854775B");
    EXPECT_EQ(MyExtension::ToStringN0(std::numeric_limits<int64_t>::max()), "9,223,372,036,854,775,807");
    EXPECT_EQ(MyExtension::ToStringN0(std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808");
}

TEST(MyExtension, GroupSeparators) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},           {7, "7"},
        {999, "999"},       {1000, "1,000"},
        {9999, "9,999"},    {10000, "10,000"},
        {123456, "123,456"}, {1000000, "1,000,000"},
        {1000001, "1,000,001"}, {1000000000000, "1,000,000,000,000"},
        {-1, "-1"},         {-999, "-999"},
        {-1000, "-1,000"},  {-1234567, "-1,234,567"},
    };
    // The sign does not count as a digit for the groups: -999 stays as it is and -1000 becomes
    // "-1,000".
    for (auto& [v, text] : cases) EXPECT_EQ(MyExtension::ToStringN0(v), text) << v;
}

TEST(MyExtension, TwoDigitsAndFixedDecimals) {
    const std::tuple<int64_t, const char*, const char*> cases[] = {
        {0, "00", "0.00"},      {5, "05", "5.00"},       {10, "10", "10.00"},
        {123, "123", "123.00"}, {-5, "-05", "-5.00"},    {-12, "-12", "-12.00"},
        {1234567, "1234567", "1234567.00"},
    };
    for (auto& [v, twoDigits, fixed] : cases) {
        // Two digits are a minimum and the sign comes on top of them, so 5 gives "05", -5 gives
        // "-05" and 123 is not shortened.
        EXPECT_EQ(MyExtension::ToString00(v), twoDigits) << v;
        EXPECT_EQ(MyExtension::ToStringF2(v), fixed) << v;
    }
}

TEST(MyExtension, OneDecimalRoundsHalvesAwayFromZero) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0.0"},     {0.04f, "0.0"},    {0.05f, "0.1"},   {0.25f, "0.3"},   {0.35f, "0.4"},
        {1.0f, "1.0"},     {9.95f, "10.0"},   {9.94f, "9.9"},   {99.96f, "100.0"}, {12.345f, "12.3"},
        {-0.25f, "-0.3"},  {-1.05f, "-1.1"},  {-0.04f, "0.0"},  {1000.0f, "1000.0"}, {2.5e9f, "2500000000.0"},
    };
    // Rounding follows the decimal number as written. The float nearest 0.35 lies slightly below
    // it, yet "0.4" is expected, and 9.95 carries over to "10.0". A negative value that rounds to
    // zero loses its sign, and 2.5e9 shows that the whole part may exceed 32 bits.
    for (auto& [v, text] : cases) EXPECT_EQ(MyExtension::ToStringOneDecimal(v), text) << v;
}

}  // namespace
