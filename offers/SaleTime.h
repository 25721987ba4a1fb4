#pragma once
// The kinds of sale the calendar knows. While any but Null is current the coin store pays three times.
#include <string_view>

enum class SaleTime : int {
    Null = 0,
    HappyHour = 1,
    HotWeekend = 2,
    LimitedTimeOffer = 3,
    WelcomeOffer = 4,
    DealOfTheMonth = 5,
    StPatricksDay = 6,
    EasterDay = 7,
    Halloween = 8,
    ThanksgivingDay = 9,
    MerryChristmas = 10,
    ValentinesDay = 11,
    NewYear = 12,
};

constexpr int kSaleTimeCount = 13;

// "LimitedTimeOffer"; a value outside the list answers "".
constexpr std::string_view SaleTimeName(SaleTime st) {
    constexpr std::string_view names[kSaleTimeCount] = {
        "Null",          "HappyHour", "HotWeekend", "LimitedTimeOffer", "WelcomeOffer",  "DealOfTheMonth", "StPatricksDay",
        "EasterDay",     "Halloween", "ThanksgivingDay", "MerryChristmas", "ValentinesDay", "NewYear"};
    const int i = static_cast<int>(st);
    return i >= 0 && i < kSaleTimeCount ? names[i] : std::string_view{};
}
