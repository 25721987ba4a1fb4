#pragma once
// What the two stores sell, as pure functions of the player's level. The coin store's packs grow with the
// level, so the store is also the game's measure of value: the coins one dollar buys at a level, in which
// the level-up reward, the daily bonus, the collect wheel and the piggy-bank cap are counted.
//
// Nine positions in each store. The coin store shows six of them: below level 40 the 4.99, 14.99 and 29.99
// packs, from level 40 on the 5.99, 49.99 and 99.99 packs in their place. A hidden pack keeps the
// placeholder amount 1000 so that nothing ever sells for nothing.
#include <array>
#include <cstdint>
#include <string>

#include "economy/ProductId.h"

class StoreValues {
public:
    static constexpr int kPackCount = 9;
    static constexpr int kBigPackLevel = 40;        // from here the store swaps three packs for bigger ones
    static constexpr int64_t kHiddenPackCoins = 1000;

    using CoinAmounts = std::array<int64_t, kPackCount>;

    // The products of the coin store's positions 0 ... 8.
    static constexpr std::array<ProductId, kPackCount> kCoinProducts = {
        ProductId::zel_coin2_2p9,  ProductId::zel_coin_4p9,  ProductId::zel_coin_5p9,
        ProductId::zel_coin3_9p9,  ProductId::zel_coin_14p9, ProductId::zel_coin4_19p9,
        ProductId::zel_coin_29p9,  ProductId::zel_coin5_49p9, ProductId::zel_coin6_99p9};
    // The products of the diamond store's positions 0 ... 8.
    static constexpr std::array<ProductId, kPackCount> kDiamondProducts = {
        ProductId::zel_gem_2p9,  ProductId::zel_gem_4p9,  ProductId::zel_gem_5p9,
        ProductId::zel_gem_9p9,  ProductId::zel_gem_14p9, ProductId::zel_gem_19p9,
        ProductId::zel_gem_29p9, ProductId::zel_gem_49p9, ProductId::zel_gem_99p9};
    // Prices in dollars by position, the same in both stores.
    static constexpr std::array<float, kPackCount> listUsds = {2.99f,  4.99f,  5.99f,  9.99f, 14.99f,
                                                               19.99f, 29.99f, 49.99f, 99.99f};
    // Diamonds of the diamond store's packs by position.
    static constexpr std::array<int64_t, kPackCount> listOriDiamonds = {10, 15, 20, 40, 60, 80, 150, 300, 1000};

    // The coins of the nine coin packs at a level, before any sale bonus.
    static CoinAmounts UpdateNewValues(int level);
    // Whether the coin store shows a position at a level.
    static bool IsPackShown(int level, int position);
    // The coins of a coin pack at a level; for any other product, those of the first pack.
    static int64_t GetNewCoinValue(int level, ProductId productId);
    // Coins per dollar: the first pack's coins integer-divided by its three dollars.
    static int64_t GetOneDollarCoins(int level);
    // Coins per dollar of the biggest pack shown: the 29.99 pack (by 30) below level 40, the 99.99 pack
    // (by 100) from level 40.
    static int64_t GetOneDollarCoinsMax(int level);
    // The piggy-bank cap: six dollars of the biggest pack, down to a multiple of 10000.
    static int64_t GetMaxPiggyBankCoins(int level);
    // A pack's coins during a sale: (extraRate + 1) times the amount, in whole coins when the bonus is whole
    // (saturating), else in single precision, truncated.
    static int64_t WithSaleBonus(int64_t coins, float extraRate);

    // The position of a product among a store's nine, or -1 with the error line "GetGoodsIndex no <name>".
    static int GetGoodsIndex(const std::array<ProductId, kPackCount>& products, ProductId id);
    // The diamonds a diamond pack gives (0 for any other product).
    static int64_t GetDiamondPackDiamonds(ProductId id);
    // "$" and the shortest decimal text of a position's price: "$2.99".
    static std::string GetUsdText(int position);
};
