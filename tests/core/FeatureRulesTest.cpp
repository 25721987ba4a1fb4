// The rules of the features: the records the counted specials make, the free spins they grant and the
// multiplier they set, by mode; the free-spin modes and the multipliers; the sticky wilds; the bonus games by
// trigger; and the bound every prize draw stays within.
#include <gtest/gtest.h>

#include "base/Xoshiro256.h"
#include "core/FeatureRules.h"
#include "core/SpinEvaluator.h"

namespace {
TEST(FeatureRulesTest, CountedSpecialsMakeRecordsFromTheirThresholds) {
    struct Case { CardType type; int count; int num; };
    const Case cases[] = {
        {CardType::Bonus, 2, 0},   {CardType::Bonus, 3, 3},    {CardType::Bonus, 7, 5},
        {CardType::BonusB, 1, 0},  {CardType::BonusB, 2, 2},   {CardType::Scatter, 2, 0},
        {CardType::Scatter, 6, 5}, {CardType::Jackpot, 3, 3},  {CardType::FreeSpin, 2, 0},
        {CardType::FreeSpin, 6, 6},  // never capped
        {CardType::Wild, 9, 0},    {CardType::BonusA, 5, 0},  // not counted anywhere
    };
    for (const Case& c : cases) EXPECT_EQ(CountedWinNum(c.type, c.count), c.num) << CardTypeName(c.type) << " " << c.count;
    // The win list holds the records in the order of the rules.
    std::vector<CardType> order;
    for (const auto& rule : kCountedSpecials) order.push_back(rule.type);
    EXPECT_EQ(order, (std::vector<CardType>{CardType::Bonus, CardType::BonusB, CardType::Scatter, CardType::Jackpot,
                                            CardType::FreeSpin}));
}

TEST(FeatureRulesTest, FreeSpinAwardsByMode) {
    struct Case {
        GameMode mode;
        int scatter, freeSpin, spinMultiple;
        int spins, multipleAfter;
    };
    const Case cases[] = {
        {GameMode::New3atk, 3, 0, 1, 10, 1},           // a scatter win grants ten in New3atk
        {GameMode::New3atkFreeSpin, 5, 0, 1, 0, 1},    // and nothing inside its free spins
        {GameMode::New2Fishman, 4, 0, 1, 0, 1},        // nor on the other modes
        {GameMode::New3atk, 3, 3, 3, 18, 1},           // both in one window
        {GameMode::New1Vamo, 0, 3, 10, 8, 1},
        {GameMode::New1Vamo, 0, 4, 1, 8, 3},
        {GameMode::New1VamoFreeSpin, 0, 5, 3, 8, 10},  // inside the free spins too
        {GameMode::New1Vamo, 0, 6, 3, 8, 3},           // six keep the multiplier
        {GameMode::New1Vamo, 0, 2, 3, 0, 3},
        {GameMode::Old18200B7, 0, 3, 1, 8, 1},
    };
    for (const Case& c : cases) {
        const FreeSpinAward award = FreeSpinAwardOf(c.mode, c.scatter, c.freeSpin, c.spinMultiple);
        EXPECT_EQ(award.spins, c.spins) << GameModeName(c.mode) << " " << c.scatter << "/" << c.freeSpin;
        EXPECT_EQ(award.spinMultiple, c.multipleAfter) << GameModeName(c.mode) << " " << c.scatter << "/" << c.freeSpin;
        EXPECT_EQ(award.scatterWin, c.scatter >= 3);
        EXPECT_EQ(award.freeSpinWin, c.freeSpin >= 3);
    }
}

TEST(FeatureRulesTest, FreeSpinModesAndTheirMultipliers) {
    EXPECT_EQ(FreeSpinModeOf(GameMode::New3atk), GameMode::New3atkFreeSpin);
    EXPECT_EQ(FreeSpinModeOf(GameMode::New1Vamo), GameMode::New1VamoFreeSpin);
    for (GameMode mode : {GameMode::New2Fishman, GameMode::New4Hexbrea, GameMode::Old18200B7, GameMode::New3atkFreeSpin})
        EXPECT_EQ(FreeSpinModeOf(mode), mode) << GameModeName(mode);
    EXPECT_EQ(ModeMultiple(GameMode::New1VamoFreeSpin, 10), 10);
    EXPECT_EQ(ModeMultiple(GameMode::New3atkFreeSpin, 10), 3);
    EXPECT_EQ(ModeMultiple(GameMode::New1Vamo, 10), 1);
    EXPECT_EQ(LineModeMultiple(GameMode::New4Hexbrea, CardType::A1, false, 1), 5);
    EXPECT_EQ(LineModeMultiple(GameMode::New4Hexbrea, CardType::A1, true, 1), 1);
    EXPECT_EQ(LineModeMultiple(GameMode::New4Hexbrea, CardType::A2, false, 1), 1);
    EXPECT_EQ(LineModeMultiple(GameMode::New3atkFreeSpin, CardType::A1, false, 1), 3);
    EXPECT_EQ(ScatterModeMultiple(GameMode::New4Hexbrea, 1), 1);  // the A1 rule is a line rule
    // The machine's own multiplier is the rule's.
    for (GameMode mode : {GameMode::New1Vamo, GameMode::New1VamoFreeSpin, GameMode::New3atkFreeSpin, GameMode::New4Hexbrea}) {
        SpinEvaluator e(mode);
        e.spinMultiple = 10;
        EXPECT_EQ(e.GetCurMultiple(), ModeMultiple(mode, 10)) << GameModeName(mode);
    }
}

TEST(FeatureRulesTest, StickyWildsAreWrittenInAndGather) {
    EXPECT_TRUE(HasStickyWilds(GameMode::New1VamoFreeSpin));
    EXPECT_FALSE(HasStickyWilds(GameMode::New1Vamo));
    EXPECT_FALSE(HasStickyWilds(GameMode::New3atkFreeSpin));
    using C = CardType;
    ResultGrid grid = {{C::B1, C::Wild, C::B2}, {C::A1, C::A2, C::A3}, {C::Wild, C::B3, C::B4},
                       {C::B5, C::B1, C::B2}, {C::B3, C::B4, C::Wild}};
    StickyMarks marks{};
    marks[1][2] = true;  // from a spin before
    MarkStickyWilds(grid, grid.size(), marks);
    EXPECT_TRUE(marks[0][1] && marks[2][0] && marks[4][2] && marks[1][2]);
    EXPECT_FALSE(marks[3][0]);
    CardType window[5][3];
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 3; ++r) window[c][r] = C::B5;
    ApplyStickyWilds(marks, window, 5);
    EXPECT_EQ(window[1][2], C::Wild);
    EXPECT_EQ(window[0][1], C::Wild);
    EXPECT_EQ(window[3][0], C::B5);
    // Three columns take only the marks of three columns.
    ResultGrid three = {{C::B1, C::B1, C::B1}, {C::B1, C::B1, C::B1}, {C::B1, C::B1, C::B1}};
    ApplyStickyWilds(marks, three, three.size());
    EXPECT_EQ(three[2][0], C::Wild);
}

TEST(FeatureRulesTest, BonusGamesByTrigger) {
    struct Case { GameMode mode; CardType trigger; BonusGame game; };
    const Case cases[] = {
        {GameMode::New1Vamo, CardType::Bonus, BonusGame::ChestPick},
        {GameMode::New1VamoFreeSpin, CardType::Bonus, BonusGame::None},  // the dispatcher asks for New1Vamo
        {GameMode::New2Fishman, CardType::Bonus, BonusGame::MultiPick},
        {GameMode::New4Hexbrea, CardType::BonusA, BonusGame::Treasure},
        {GameMode::New4Hexbrea, CardType::BonusB, BonusGame::BoardWalk},
        {GameMode::Old18200B7, CardType::Jackpot, BonusGame::CoinGrab},
        {GameMode::New3atk, CardType::Scatter, BonusGame::None},
        {GameMode::New4Hexbrea, CardType::Bonus, BonusGame::None},
    };
    for (const Case& c : cases) EXPECT_EQ(BonusGameOf(c.mode, c.trigger), c.game) << GameModeName(c.mode) << " " << CardTypeName(c.trigger);
    EXPECT_TRUE(IsBonusALineStart(CardType::BonusA, 4));
    EXPECT_FALSE(IsBonusALineStart(CardType::BonusA, 3));
    EXPECT_FALSE(IsBonusALineStart(CardType::A1, 5));
    EXPECT_TRUE(FreeSpinWinGivesUpBonusGames(GameMode::New1Vamo));
    EXPECT_FALSE(FreeSpinWinGivesUpBonusGames(GameMode::New4Hexbrea));
}

// The bound each game's prize can reach, which the tools hold a bet against, is never passed by a draw.
TEST(FeatureRulesTest, PrizeDrawsStayWithinTheirBound) {
    EXPECT_EQ(LargestBonusUnits(BonusGame::ChestPick), 500);
    EXPECT_EQ(LargestBonusUnits(BonusGame::MultiPick), 3000);
    EXPECT_EQ(LargestBonusUnits(BonusGame::Treasure), 3575);
    Xoshiro256 rng(9);
    int64_t chest = 0, pick = 0, treasure = 0, walk = 0;
    for (int i = 0; i < 200'000; ++i) {
        chest = std::max(chest, ChestPickWin(rng, 1));
        pick = std::max(pick, MultiPickSum(rng));
        treasure = std::max(treasure, TreasureGameWin(rng, 4 + i % 2, 1, 1));
        walk = std::max(walk, BoardWalkWin(rng, 1));
    }
    EXPECT_LE(chest, LargestBonusUnits(BonusGame::ChestPick));
    EXPECT_LE(pick, LargestBonusUnits(BonusGame::MultiPick));
    EXPECT_LE(treasure, LargestBonusUnits(BonusGame::Treasure));
    EXPECT_LE(walk, LargestBonusUnits(BonusGame::BoardWalk));
    EXPECT_GT(walk, 16);
    // The prize rules: value x total bet, or value x total bet / lines, truncated.
    EXPECT_EQ(TotalBetPrize(15, 100), 1500);
    EXPECT_EQ(LineBetPrize(15, 100, 20), 75);
    EXPECT_EQ(LineBetPrize(5, 10, 15), 3);
    EXPECT_EQ(LineBetPrize(5, 10, 0), 0);
}
}  // namespace
