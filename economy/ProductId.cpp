/*
 * Converts between product values and their names through one table, in which a product's enum
 * value is its index, so both directions depend on the same order.
 */
#include "economy/ProductId.h"

namespace {
// Must stay in the order of the enum: value 6 reads the seventh entry, "zel_coin3_9p9". A swapped
// pair would exchange two products in both directions.
constexpr std::array<std::string_view, kProductIdCount> kNames = {
    "zel_coin2_2p9",   "zel_gem_2p9",       "zel_coin_4p9",      "zel_gem_4p9",        "zel_coin_5p9",
    "zel_gem_5p9",     "zel_coin3_9p9",     "zel_gem_9p9",       "zel_coin_14p9",      "zel_gem_14p9",
    "zel_coin4_19p9",  "zel_gem_19p9",      "zel_coin_29p9",     "zel_gem_29p9",       "zel_coin5_49p9",
    "zel_gem_49p9",    "zel_coin6_99p9",    "zel_gem_99p9",      "zel_welcome_4p9",    "zel_piggybank_2p9",
    "zel_happyhour_2p9", "zel_limited_1p9", "zel_hotweekend_9p9", "zel_luckycard_1p9", "zel_dealofthemonth_9p9",
};
}  // namespace

std::string_view ProductIdName(ProductId id) {
    const int i = static_cast<int>(id);
    return i >= 0 && i < kProductIdCount ? kNames[static_cast<size_t>(i)] : std::string_view{};
}

std::string ProductIdText(ProductId id) {
    const std::string_view name = ProductIdName(id);
    // No table entry is empty, so an empty name means the value is out of range: 25 gives "25".
    return name.empty() ? std::to_string(static_cast<int>(id)) : std::string(name);
}

std::optional<ProductId> ParseProductId(std::string_view name) {
    for (int i = 0; i < kProductIdCount; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return static_cast<ProductId>(i);
    return std::nullopt;
}
