/*
 * Pins down the store's numbers without any panels or engine fixture: coin amounts, prices on
 * show, coins per dollar, the piggy bank cap, sale bonuses and diamond packs. Most checks pass a
 * level or product straight to StoreValues and compare the result with a table. Positions tie the
 * tables together: index i means the same pack in the product lists, the amounts, the prices and
 * IsPackShown. The last test covers the product names and kinds that the other functions rely on.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/Log.h"
#include "economy/StoreValues.h"

namespace {

using Amounts = StoreValues::CoinAmounts;

TEST(StoreValues, CoinPacksByLevelBand) {
    // Both ends of each band are listed, so a border moved by one level fails. The 1000 entries
    // are placeholders for packs hidden in that band: positions 2, 7 and 8 below level 40, and 1,
    // 4 and 6 from 40 on.
    const std::pair<int, Amounts> cases[] = {
        {1, {10000, 18000, 1000, 38000, 58000, 80000, 130000, 1000, 1000}},
        {9, {10000, 18000, 1000, 38000, 58000, 80000, 130000, 1000, 1000}},
        {10, {20000, 36000, 1000, 76000, 116000, 160000, 260000, 1000, 1000}},
        {39, {20000, 36000, 1000, 76000, 116000, 160000, 260000, 1000, 1000}},
        {40, {32000, 1000, 64000, 121000, 1000, 256000, 1000, 900000, 3000000}},
        {49, {32000, 1000, 64000, 121000, 1000, 256000, 1000, 900000, 3000000}},
        {50, {51000, 1000, 102000, 194000, 1000, 409000, 1000, 1441000, 4800000}},
        {59, {51000, 1000, 102000, 194000, 1000, 409000, 1000, 1441000, 4800000}},
    };
    for (auto& [level, packs] : cases) EXPECT_EQ(StoreValues::UpdateNewValues(level), packs) << "level " << level;
    // Every amount is a whole thousand, for every level.
    for (int level = 1; level <= 300; ++level)
        for (int64_t coins : StoreValues::UpdateNewValues(level)) EXPECT_EQ(coins % 1000, 0) << level;
}

TEST(StoreValues, ShownPacksSwapAtLevelForty) {
    // Builds the list of visible prices from IsPackShown and GetUsdText, in position order.
    auto shownPrices = [](int level) {
        std::vector<std::string> prices;
        for (int i = 0; i < StoreValues::kPackCount; ++i)
            if (StoreValues::IsPackShown(level, i)) prices.push_back(StoreValues::GetUsdText(i));
        return prices;
    };
    EXPECT_EQ(shownPrices(39), (std::vector<std::string>{"$2.99", "$4.99", "$9.99", "$14.99", "$19.99", "$29.99"}));
    EXPECT_EQ(shownPrices(40), (std::vector<std::string>{"$2.99", "$5.99", "$9.99", "$19.99", "$49.99", "$99.99"}));
    EXPECT_EQ(shownPrices(1), shownPrices(39));
    // Valid positions are 0 to 8. One past the end and a negative one both count as not shown, so
    // callers may ask without checking the range first.
    EXPECT_FALSE(StoreValues::IsPackShown(40, 9));
    EXPECT_FALSE(StoreValues::IsPackShown(40, -1));
}

TEST(StoreValues, CoinsPerDollarAndPiggyCap) {
    struct Case { int level; int64_t perDollar; int64_t perDollarMax; int64_t piggyCap; };
    // The results are whole coins with the fraction dropped: 20,000 / 3 = 6666 and 260,000 / 30 =
    // 8666 on level 10, or 32,000 / 3 = 10666 and 3,000,000 / 100 = 30000 on level 40.
    const Case cases[] = {
        {1, 3333, 4333, 20000},     {9, 3333, 4333, 20000},     {10, 6666, 8666, 50000},
        {39, 6666, 8666, 50000},    {40, 10666, 30000, 180000}, {49, 10666, 30000, 180000},
        {50, 17000, 48000, 280000}, {59, 17000, 48000, 280000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoreValues::GetOneDollarCoins(c.level), c.perDollar) << c.level;
        EXPECT_EQ(StoreValues::GetOneDollarCoinsMax(c.level), c.perDollarMax) << c.level;
        EXPECT_EQ(StoreValues::GetMaxPiggyBankCoins(c.level), c.piggyCap) << c.level;
    }
}

// The result is coins * (1 + rate), so a rate of 2 triples and 0 changes nothing. The large case
// needs more than a float: near 151 million floats lie 16 apart, and 150,993,000 is no multiple of
// 16.
TEST(StoreValues, SaleTriplesEveryPack) {
    EXPECT_EQ(StoreValues::WithSaleBonus(10000, 2.0f), 30000);
    EXPECT_EQ(StoreValues::WithSaleBonus(10000, 0.0f), 10000);
    EXPECT_EQ(StoreValues::WithSaleBonus(4800000, 2.0f), 14400000);
    EXPECT_EQ(StoreValues::WithSaleBonus(1000, 2.0f), 3000);
    // Whole coins at any size: single precision would give 150,992,992.
    EXPECT_EQ(StoreValues::WithSaleBonus(50331000, 2.0f), 150993000);
    // Rates need not be whole: 10,000 * 1.5 = 15,000.
    EXPECT_EQ(StoreValues::WithSaleBonus(10000, 0.5f), 15000);
}

TEST(StoreValues, NewCoinValueOfAProduct) {
    EXPECT_EQ(StoreValues::GetNewCoinValue(1, ProductId::zel_coin_29p9), 130000);
    EXPECT_EQ(StoreValues::GetNewCoinValue(50, ProductId::zel_coin6_99p9), 4800000);
    EXPECT_EQ(StoreValues::GetNewCoinValue(50, ProductId::zel_coin_4p9), 1000);  // hidden from 40 on
    // Any other product reads the first pack.
    EXPECT_EQ(StoreValues::GetNewCoinValue(10, ProductId::zel_gem_99p9), 20000);
    EXPECT_EQ(StoreValues::GetNewCoinValue(40, ProductId::zel_piggybank_2p9), 32000);
}

TEST(StoreValues, GoodsIndexAndDiamondPacks) {
    EXPECT_EQ(StoreValues::GetGoodsIndex(StoreValues::kCoinProducts, ProductId::zel_coin2_2p9), 0);
    EXPECT_EQ(StoreValues::GetGoodsIndex(StoreValues::kCoinProducts, ProductId::zel_coin6_99p9), 8);
    EXPECT_EQ(StoreValues::GetGoodsIndex(StoreValues::kDiamondProducts, ProductId::zel_gem_9p9), 3);
    {
        // The capture has a block of its own, so the two failed lookups are the only ones it sees
        // and the exact line count holds.
        LogCapture log;
        EXPECT_EQ(StoreValues::GetGoodsIndex(StoreValues::kCoinProducts, ProductId::zel_gem_2p9), -1);
        EXPECT_EQ(StoreValues::GetGoodsIndex(StoreValues::kDiamondProducts, ProductId::zel_welcome_4p9), -1);
        // The assert guards the indexing below, which would read past the end if a line were
        // missing.
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_EQ(log.Lines()[0].type, LogType::Error);
        EXPECT_EQ(log.Lines()[0].text, "GetGoodsIndex no zel_gem_2p9");
        EXPECT_EQ(log.Lines()[1].text, "GetGoodsIndex no zel_welcome_4p9");
    }
    const int64_t diamonds[] = {10, 15, 20, 40, 60, 80, 150, 300, 1000};
    for (int i = 0; i < StoreValues::kPackCount; ++i)
        EXPECT_EQ(StoreValues::GetDiamondPackDiamonds(StoreValues::kDiamondProducts[i]), diamonds[i]);
    // A product that is no diamond pack is worth 0 diamonds, unlike GetNewCoinValue, which falls
    // back to the first pack.
    EXPECT_EQ(StoreValues::GetDiamondPackDiamonds(ProductId::zel_coin2_2p9), 0);
}

TEST(StoreValues, ProductsByNameAndKind) {
    EXPECT_EQ(ProductIdName(ProductId::zel_coin2_2p9), "zel_coin2_2p9");
    EXPECT_EQ(ProductIdName(ProductId::zel_dealofthemonth_9p9), "zel_dealofthemonth_9p9");
    EXPECT_EQ(ParseProductId("zel_piggybank_2p9"), ProductId::zel_piggybank_2p9);
    // Names are matched with exact case; an unknown name gives nullopt and no default product.
    EXPECT_EQ(ParseProductId("ZEL_PIGGYBANK_2P9"), std::nullopt);
    // Each product must survive the trip to its name and back. The loop casts plain numbers, so
    // the enum values have to run from 0 to kProductIdCount - 1 without gaps, and no two may share
    // a name.
    for (int i = 0; i < kProductIdCount; ++i)
        EXPECT_EQ(ParseProductId(ProductIdName(static_cast<ProductId>(i))), static_cast<ProductId>(i));
    for (ProductId id : StoreValues::kCoinProducts) EXPECT_TRUE(IsCoinPack(id));
    for (ProductId id : StoreValues::kDiamondProducts) EXPECT_TRUE(IsDiamondPack(id));
    // Welcome and piggy bank products belong to neither kind tested here, although they are sold
    // for money too.
    EXPECT_FALSE(IsCoinPack(ProductId::zel_welcome_4p9));
    EXPECT_FALSE(IsDiamondPack(ProductId::zel_piggybank_2p9));
}

}  // namespace
