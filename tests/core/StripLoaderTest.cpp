// The strip loader: the text format, its errors, the modes' reel lengths and the strips shipped for every mode.
#include <gtest/gtest.h>

#include <string>

#include "core/CardsMultipleSetting.h"
#include "core/CardsTypeSetting.h"
#include "core/LevelData.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {
std::string Repeat(const std::string& name, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += (i ? "," : "") + name;
    return text;
}

class StripLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetStdErr(false); }
    void TearDown() override {
        Resources::RemoveText("CardTypeData/New3atk");
        Resources::RemoveText("CardTypeData/Old18200B7");
        Resources::RemoveText("CardTypeData/New2Fishman");
        Debug::SetStdErr(true);
    }
    const LevelData& data = LevelData::instance();
};

TEST_F(StripLoaderTest, NamesBeyondTheReelsAreNeverLookedUp) {
    Resources::AddText("CardTypeData/New3atk", Repeat("A1", 160) + ",NoSuchSymbol,,x y");
    LogCapture log;
    auto strips = data.ReadCardsType(GameMode::New3atk);
    ASSERT_TRUE(strips);
    ASSERT_EQ(strips->size(), 6u);
    for (int j = 0; j < 5; ++j) {
        ASSERT_EQ((*strips)[j].size(), 32u);
        EXPECT_EQ((*strips)[j][31], CardType::A1);
    }
    EXPECT_TRUE((*strips)[5].empty());
    EXPECT_EQ(log.Count("not a symbol"), 0);
}

TEST_F(StripLoaderTest, FewerNamesLeaveTheLastPositionsAtNone) {
    Resources::AddText("CardTypeData/New3atk", Repeat("B2", 70));
    auto strips = data.ReadCardsType(GameMode::New3atk);
    ASSERT_TRUE(strips);
    EXPECT_EQ((*strips)[0][31], CardType::B2);
    EXPECT_EQ((*strips)[2][5], CardType::B2);   // name 70 is reel 3, position 6
    EXPECT_EQ((*strips)[2][6], CardType::None);
    EXPECT_EQ((*strips)[4][31], CardType::None);
}

TEST_F(StripLoaderTest, AnUnknownNameInAUsedPositionStopsTheStripsAndNamesTheSpot) {
    struct Case { std::string text; std::string where; };
    const Case cases[] = {
        {Repeat("A1", 37) + ",A7," + Repeat("A1", 122), "reel 2, position 6"},
        {Repeat("A1", 31) + ",wild," + Repeat("A1", 128), "reel 1, position 32"},   // names are case-sensitive
        {Repeat("A1", 64) + ", A1," + Repeat("A1", 95), "reel 3, position 1"},     // and not trimmed
        {Repeat("A1", 159) + ",A1\n", "reel 5, position 32"},                       // a line break is part of a name
    };
    for (const Case& c : cases) {
        Resources::AddText("CardTypeData/New3atk", c.text);
        LogCapture log;
        EXPECT_FALSE(data.ReadCardsType(GameMode::New3atk)) << c.where;
        EXPECT_TRUE(log.Contains("CardTypeData/New3atk: " + c.where)) << c.where;
    }
}

TEST_F(StripLoaderTest, AMissingTextOrAModeWithoutReelsIsRefused) {
    const std::string root = Resources::Root();
    Resources::SetRoot("/nonexistent-folder");
    {
        LogCapture log;
        EXPECT_FALSE(data.ReadCardsType(GameMode::New2Fishman));
        EXPECT_TRUE(log.Contains("CardTypeData/New2Fishman"));
    }
    Resources::SetRoot(root);
    LogCapture log;
    EXPECT_FALSE(data.ReadCardsType(GameMode::Old2Money));
    EXPECT_TRUE(log.Contains("Old2Money"));
}

TEST_F(StripLoaderTest, New3atkFreeSpinReadsTheStripsOfNew3atk) {
    Resources::AddText("CardTypeData/New3atk", Repeat("B1", 100) + "," + Repeat("Wild", 60));
    auto base = data.ReadCardsType(GameMode::New3atk);
    auto free = data.ReadCardsType(GameMode::New3atkFreeSpin);
    ASSERT_TRUE(base && free);
    EXPECT_EQ(*base, *free);
    EXPECT_EQ((*free)[4][31], CardType::Wild);
}

TEST_F(StripLoaderTest, TheThreeReelModeHasThreeStripsOf72) {
    Resources::AddText("CardTypeData/Old18200B7", Repeat("Null", 216));
    auto strips = data.ReadCardsType(GameMode::Old18200B7);
    ASSERT_TRUE(strips);
    for (int j = 0; j < 6; ++j) EXPECT_EQ((*strips)[j].size(), j < 3 ? 72u : 0u);
}

TEST(SymbolsTest, SpecialSymbolsAreExactlyTheCountedOnes) {
    for (int i = 0; i < kCardTypeCount; ++i) {
        const CardType t = CardTypeFromIndex(i);
        const bool special = t == CardType::FreeSpin || t == CardType::Bonus || t == CardType::BonusB ||
                             t == CardType::Jackpot || t == CardType::Scatter;
        EXPECT_EQ(CardsTypeSetting::IsSpecialType(t), special) << CardTypeName(t);
    }
    EXPECT_EQ(LevelData::instance().StringToCardType.size(), 18u);
    EXPECT_EQ(LevelData::instance().StringToCardType.at("Null"), CardType::Null);
}

TEST(SymbolsTest, MachineNamesMeanTheirModes) {
    EXPECT_EQ(GameModeFromName("New3atkTheSnowMan"), GameMode::New3atk);
    EXPECT_EQ(GameModeFromName("New3atkFreeSpin"), GameMode::New3atkFreeSpin);
    EXPECT_EQ(GameModeFromName("Old18200B7TheUglyDuckling"), GameMode::Old18200B7);
    EXPECT_EQ(GameModeFromName("New4HexbreaThumbelina"), GameMode::New4Hexbrea);
    EXPECT_FALSE(GameModeFromName("new3atk"));
    EXPECT_EQ(AllMachines().size(), 12u);
}

// The strips shipped with the game load for every mode and keep the placement rules the evaluation relies on.
TEST(ShippedStripsTest, EveryModeLoadsAndKeepsThePlacementRules) {
    for (GameMode mode : {GameMode::New1Vamo, GameMode::New1VamoFreeSpin, GameMode::New2Fishman, GameMode::New3atk,
                          GameMode::New3atkFreeSpin, GameMode::New4Hexbrea, GameMode::Old18200B7}) {
        auto strips = LevelData::instance().ReadCardsType(mode);
        ASSERT_TRUE(strips) << GameModeName(mode);
        CardsMultipleSetting pays(mode);
        for (int j = 0; j < ReelCountOf(mode); ++j) {
            for (CardType x : (*strips)[j]) {
                ASSERT_NE(x, CardType::None) << GameModeName(mode) << " reel " << j + 1;
                if (x == CardType::Scatter) EXPECT_FALSE(pays.mul_Scatter.empty()) << GameModeName(mode);
                if (x == CardType::Wild) EXPECT_FALSE(pays.mul_Wild.empty()) << GameModeName(mode);
                if (ClassOf(x) || x == CardType::Null) {
                    EXPECT_FALSE(pays.GetMultiple(x).empty()) << GameModeName(mode) << " " << CardTypeName(x);
                }
                if (mode == GameMode::Old18200B7) {
                    if (j < 2) EXPECT_TRUE(ClassOf(x) || x == CardType::Null) << "reel " << j + 1 << " " << CardTypeName(x);
                    else EXPECT_TRUE(ClassOf(x) || x == CardType::Null || x == CardType::Jackpot) << CardTypeName(x);
                    if (ClassOf(x) || x == CardType::Null) EXPECT_EQ(pays.GetMultiple(x).size(), 2u);
                }
            }
        }
    }
}
}  // namespace
