#pragma once
// The symbol vocabulary of every machine and the two classes of the paying symbols.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class CardType : int32_t {
    None = 0,
    FreeSpin = 1,
    Bonus = 2,
    BonusA = 3,
    BonusB = 4,
    Jackpot = 5,
    Wild = 6,
    Scatter = 7,
    A1 = 8,
    A2 = 9,
    A3 = 10,
    A4 = 11,
    B1 = 12,
    B2 = 13,
    B3 = 14,
    B4 = 15,
    B5 = 16,
    Null = 17,
};

enum class ABType : int32_t { A = 0, B = 1 };

inline constexpr int kCardTypeCount = 18;

// Names exactly as the strip texts and the tools write them, in value order.
inline constexpr std::array<std::string_view, kCardTypeCount> kCardTypeNames = {
    "None", "FreeSpin", "Bonus", "BonusA", "BonusB", "Jackpot", "Wild", "Scatter", "A1",
    "A2",   "A3",       "A4",    "B1",     "B2",     "B3",      "B4",   "B5",      "Null"};

constexpr std::string_view CardTypeName(CardType type) {
    auto index = static_cast<int32_t>(type);
    return index >= 0 && index < kCardTypeCount ? kCardTypeNames[index] : std::string_view("?");
}

constexpr int CardTypeIndex(CardType type) { return static_cast<int>(type); }
constexpr CardType CardTypeFromIndex(int index) { return static_cast<CardType>(index); }

// The symbols that count anywhere in the window and never join a payline run.
constexpr bool IsSpecialType(CardType type) {
    return type == CardType::FreeSpin || type == CardType::Bonus || type == CardType::BonusB ||
           type == CardType::Jackpot || type == CardType::Scatter;
}

// The paying symbols of the two classes: A1..A4 and B1..B5.
constexpr bool IsClassA(CardType type) { return type >= CardType::A1 && type <= CardType::A4; }
constexpr bool IsClassB(CardType type) { return type >= CardType::B1 && type <= CardType::B5; }
constexpr std::optional<ABType> ClassOf(CardType type) {
    if (IsClassA(type)) return ABType::A;
    if (IsClassB(type)) return ABType::B;
    return std::nullopt;
}
