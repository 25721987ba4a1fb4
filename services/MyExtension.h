#pragma once
// Text forms of coin and diamond amounts, used by every panel that shows money.
//
// The game runs in one fixed culture whatever the device says: a comma between groups of three digits,
// a point before decimals, and halves rounded away from zero. Two short forms live side by side:
// ToValue truncates (it never shows more than the player has), ToValue2 rounds to one decimal.
// Both leave amounts up to 9999 as plain digits, negative amounts included.
#include <cstdint>
#include <string>

class MyExtension {
public:
    // Short form, truncated: 12345 -> "12K", 1060000 -> "1.06M", 1234567890 -> "1.234567B".
    static std::string ToValue(int64_t val);
    // Same text as the 64-bit form for every 32-bit amount.
    static std::string ToValue(int32_t val);
    // Short form rounded to one decimal: 12345 -> "12.3K", 1999999 -> "2.0M", whole units bare ("1M").
    static std::string ToValue2(int64_t val);

    // "n0": whole number with group separators, 1234567 -> "1,234,567".
    static std::string ToStringN0(int64_t val);
    // "00": at least two digits, 5 -> "05", -5 -> "-05".
    static std::string ToString00(int64_t val);
    // "f2": two fixed decimals, no group separators, 5 -> "5.00".
    static std::string ToStringF2(int64_t val);
    // "#0.0" of a single-precision number: at least one integer digit and exactly one decimal. The number
    // is taken as the shortest decimal that reads back as the same float (12.345f is 12.345, not
    // 12.3450002...), then rounded half away from zero, so 10.15f gives "10.2" and 10.25f "10.3".
    static std::string ToStringOneDecimal(float val);
};
