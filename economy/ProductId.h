#pragma once
// The in-app products. A product's identifier at the purchase service is exactly its name here.
#include <array>
#include <optional>
#include <string>
#include <string_view>

enum class ProductId : int {
    zel_coin2_2p9 = 0,
    zel_gem_2p9 = 1,
    zel_coin_4p9 = 2,
    zel_gem_4p9 = 3,
    zel_coin_5p9 = 4,
    zel_gem_5p9 = 5,
    zel_coin3_9p9 = 6,
    zel_gem_9p9 = 7,
    zel_coin_14p9 = 8,
    zel_gem_14p9 = 9,
    zel_coin4_19p9 = 10,
    zel_gem_19p9 = 11,
    zel_coin_29p9 = 12,
    zel_gem_29p9 = 13,
    zel_coin5_49p9 = 14,
    zel_gem_49p9 = 15,
    zel_coin6_99p9 = 16,
    zel_gem_99p9 = 17,
    zel_welcome_4p9 = 18,
    zel_piggybank_2p9 = 19,
    zel_happyhour_2p9 = 20,
    zel_limited_1p9 = 21,
    zel_hotweekend_9p9 = 22,
    zel_luckycard_1p9 = 23,
    zel_dealofthemonth_9p9 = 24,
};

constexpr int kProductIdCount = 25;

// The name of a product ("zel_coin2_2p9"); a value outside the list answers "".
std::string_view ProductIdName(ProductId id);
// The name for messages: the name, or the number of a value outside the list.
std::string ProductIdText(ProductId id);
// The product of a name, compared letter for letter; none for an unknown name.
std::optional<ProductId> ParseProductId(std::string_view name);
// Coin packs are the even values 0 ... 16, diamond packs the odd values 1 ... 17.
constexpr bool IsCoinPack(ProductId id) { return int(id) >= 0 && int(id) <= 16 && int(id) % 2 == 0; }
constexpr bool IsDiamondPack(ProductId id) { return int(id) >= 1 && int(id) <= 17 && int(id) % 2 == 1; }
