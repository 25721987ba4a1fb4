#include "economy/StoreValues.h"

#include <cmath>

#include "base/Money.h"

#include <charconv>

#include "base/Report.h"
#include "economy/LevelTables.h"

namespace {

// Coins of each position below level 10 and at levels 10-39; 0 marks a pack hidden in those bands.
constexpr StoreValues::CoinAmounts kFirstBand = {10000, 18000, 0, 38000, 58000, 80000, 130000, 0, 0};
constexpr StoreValues::CoinAmounts kSecondBand = {20000, 36000, 0, 76000, 116000, 160000, 260000, 0, 0};
// From level 40: the base of each shown position, grown by 1.6 every ten levels.
constexpr StoreValues::CoinAmounts kBigBand = {20000, 0, 40000, 76000, 0, 160000, 0, 563000, 1875000};

bool ValidPosition(int position) { return position >= 0 && position < StoreValues::kPackCount; }

}  // namespace

StoreValues::CoinAmounts StoreValues::UpdateNewValues(int level) {
    CoinAmounts values;
    values.fill(kHiddenPackCoins);
    if (level < kBigPackLevel) {
        const CoinAmounts& band = level < 10 ? kFirstBand : kSecondBand;
        for (int i = 0; i < kPackCount; ++i)
            if (band[i] > 0) values[i] = band[i];
        return values;
    }
    const float x = LevelTables::GrowthFactor((level - kBigPackLevel) / 10 + 1);
    for (int i = 0; i < kPackCount; ++i)
        if (kBigBand[i] > 0) values[i] = TruncateCoins(x * static_cast<float>(kBigBand[i])) / 1000 * 1000;
    return values;
}

bool StoreValues::IsPackShown(int level, int position) {
    if (!ValidPosition(position)) return false;
    const CoinAmounts& band = level < kBigPackLevel ? kFirstBand : kBigBand;
    return band[position] > 0;
}

int64_t StoreValues::GetNewCoinValue(int level, ProductId productId) {
    const CoinAmounts values = UpdateNewValues(level);
    for (int i = 0; i < kPackCount; ++i)
        if (kCoinProducts[i] == productId) return values[i];
    return values[0];
}

int64_t StoreValues::GetOneDollarCoins(int level) { return UpdateNewValues(level)[0] / 3; }

int64_t StoreValues::GetOneDollarCoinsMax(int level) {
    const CoinAmounts values = UpdateNewValues(level);
    return level < kBigPackLevel ? values[6] / 30 : values[8] / 100;
}

int64_t StoreValues::GetMaxPiggyBankCoins(int level) {
    return LevelTables::MultiplySaturated(GetOneDollarCoinsMax(level), 6) / 10000 * 10000;
}

int64_t StoreValues::WithSaleBonus(int64_t coins, float extraRate) {
    // The sale bonus is a whole number of extra packs (2 during a sale), so the amount is counted in whole
    // coins: a single-precision product drifts once a pack is worth tens of millions (150,992,992 for
    // 150,993,000). A fractional bonus keeps the single-precision rule.
    const float whole = std::floor(extraRate);
    if (whole == extraRate && extraRate >= 0 && extraRate < 1000)
        return LevelTables::MultiplySaturated(coins, static_cast<int64_t>(whole) + 1);
    return TruncateCoins((extraRate + 1.0f) * static_cast<float>(coins));
}

int StoreValues::GetGoodsIndex(const std::array<ProductId, kPackCount>& products, ProductId id) {
    for (int i = 0; i < kPackCount; ++i)
        if (products[i] == id) return i;
    Report::Error("GetGoodsIndex no " + ProductIdText(id));
    return -1;
}

int64_t StoreValues::GetDiamondPackDiamonds(ProductId id) {
    for (int i = 0; i < kPackCount; ++i)
        if (kDiamondProducts[i] == id) return listOriDiamonds[i];
    return 0;
}

std::string StoreValues::GetUsdText(int position) {
    if (!ValidPosition(position)) return "";
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, listUsds[position]);
    return "$" + std::string(buf, res.ptr);
}
