// Paytables by mode, the three-reel special pays, the line counts and the bonus prize tables.
#include <gtest/gtest.h>

#include <numeric>

#include "core/BonusPrizeTables.h"
#include "core/CardsMultipleSetting.h"
#include "core/RewardLines.h"
#include "engine/Log.h"

namespace {
using Pay = CardsMultipleSetting::PayArray;

// One object is moved through the modes by ReBet, so every expectation holds for the mode bound
// last, and the order of the blocks matters. On five reels entry n is the pay for n + 2 of a kind:
// Wild pays 10 for two and 5000 for five.
TEST(PaytableTest, ArraysByMode) {
    CardsMultipleSetting p(GameMode::New1Vamo);
    EXPECT_EQ(p.GetMultiple(CardType::Wild), (Pay{10, 100, 500, 5000}));
    EXPECT_EQ(p.GetMultiple(CardType::FreeSpin), (Pay{0, 0, 0, 0}));
    // An empty array and an array of zeros are different answers, so a caller must check the size
    // before indexing.
    EXPECT_TRUE(p.GetMultiple(CardType::Scatter).empty());
    EXPECT_EQ(p.GetMultiple(CardType::BonusA), p.mul_Zero);
    EXPECT_EQ(p.GetMultiple(CardType::None), (Pay{0, 0, 0, 0}));
    p.ReBet(GameMode::New1VamoFreeSpin);
    EXPECT_EQ(p.GetMultiple(CardType::A1), (Pay{0, 50, 200, 1000}));
    EXPECT_EQ(p.GetMultiple(CardType::Wild), (Pay{0, 0, 0, 0}));
    p.ReBet(GameMode::New3atkFreeSpin);
    EXPECT_EQ(p.GetMultiple(CardType::Scatter), (Pay{0, 5, 25, 100}));
    p.ReBet(GameMode::New2Fishman);
    EXPECT_TRUE(p.GetMultiple(CardType::B5).empty());
    EXPECT_EQ(p.GetMultiple(CardType::A4), (Pay{0, 10, 50, 500}));
    p.ReBet(GameMode::New4Hexbrea);
    EXPECT_EQ(p.GetMultiple(CardType::Scatter), (Pay{0, 4, 15, 150}));
    p.ReBet(GameMode::Old18200B7);
    EXPECT_TRUE(p.GetMultiple(CardType::A3).empty());
    // Three-reel arrays have two entries, for two and three of a kind: three Null pay 1, two pay
    // 0.
    EXPECT_EQ(p.GetMultiple(CardType::Null), (Pay{0, 1}));
    EXPECT_EQ(p.GetMultiple(CardType::A1), (Pay{0, 250}));
    p.ReBet(GameMode::Old2Money);
    EXPECT_EQ(p.GetMultiple(CardType::B5), (Pay{1, 1, 1, 1}));
    // The zero array is compared again after the mode changes, because a write through it would
    // give pays to symbols that should have none.
    EXPECT_EQ(p.mul_Zero, (Pay{0, 0, 0, 0}));
    EXPECT_EQ(p.CardABType.at(CardType::A4), ABType::A);
    EXPECT_EQ(p.CardABType.at(CardType::B1), ABType::B);
    // Null belongs to neither group, so it is looked up with count; at would throw here.
    EXPECT_EQ(p.CardABType.count(CardType::Null), 0u);
}

// The index picks a fixed combination pay. ThreeReelTest wins these same amounts on real lines,
// such as 1250 for A1 A1 Jackpot, so reordering the table changes what those lines pay.
TEST(PaytableTest, ThreeReelSpecialPays) {
    const int32_t expected[] = {50, 5, 1250, 150, 60, 40, 20, 2, 100, 10};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(CardsMultipleSetting::GetOld18200B7SpecialBet(i), expected[i]);
    // An index past either end pays 0.
    EXPECT_EQ(CardsMultipleSetting::GetOld18200B7SpecialBet(10), 0);
    EXPECT_EQ(CardsMultipleSetting::GetOld18200B7SpecialBet(-1), 0);
}

TEST(LineCountTest, SteppingWrapsAndButtonsFollow) {
    struct Case { GameMode mode; int32_t from; bool add; int32_t to; };
    // Stepping past the last permitted count wraps to the first, and back: 20 goes to 1 and 1 to
    // 20. A mode with one count stays put, and so does a count outside the list, such as 7.
    // New3atkFreeSpin keeps 25 although New3atk's own list holds it.
    const Case cases[] = {
        {GameMode::New1Vamo, 20, true, 1},   {GameMode::New1Vamo, 1, false, 20},  {GameMode::New1Vamo, 10, true, 15},
        {GameMode::New2Fishman, 15, true, 15}, {GameMode::New2Fishman, 15, false, 15},
        {GameMode::Old18200B7, 1, true, 1},  {GameMode::New3atk, 50, true, 1},    {GameMode::New4Hexbrea, 1, false, 20},
        {GameMode::New3atkFreeSpin, 25, true, 25}, {GameMode::New1Vamo, 7, true, 7},
    };
    for (const Case& c : cases) {
        CardsMultipleSetting p(c.mode);
        int32_t lines = c.from;
        p.GetRewardLine(c.add, lines);
        EXPECT_EQ(lines, c.to) << GameModeName(c.mode) << " " << c.from;
    }
    CardsMultipleSetting fish(GameMode::New2Fishman);
    auto buttons = fish.CheckRewardLine(15);
    ASSERT_TRUE(buttons);
    EXPECT_FALSE(buttons->AddButton);
    EXPECT_FALSE(buttons->SubButton);
    CardsMultipleSetting vamo(GameMode::New1Vamo);
    // The buttons stop at the ends of the list although GetRewardLine itself would wrap there.
    EXPECT_TRUE(vamo.CheckRewardLine(1)->AddButton);
    EXPECT_FALSE(vamo.CheckRewardLine(1)->SubButton);
    EXPECT_FALSE(vamo.CheckRewardLine(20)->AddButton);
    // A count that the mode does not offer gives an empty optional, so the result must be tested
    // before it is dereferenced.
    EXPECT_FALSE(vamo.CheckRewardLine(7));
    int32_t lines = 3;
    vamo.GetMaxRewardLine(lines);
    EXPECT_EQ(lines, 20);
    EXPECT_EQ(CardsMultipleSetting::GetLimitLines(GameMode::New3atk), (std::vector<int32_t>{1, 10, 25, 40, 50}));
    EXPECT_TRUE(CardsMultipleSetting::GetLimitLines(GameMode::Old2Money).empty());
}

TEST(PaylineTest, ActiveLinesAreTheFirstRowsCutToTheReels) {
    auto five = BuildRewardLines(20, 5);
    ASSERT_EQ(five.size(), 20u);
    // A line holds one row index per reel, 0 being the top: this one runs down to the bottom row
    // on the middle reel and up again.
    EXPECT_EQ(five[3], (std::vector<int32_t>{0, 1, 2, 1, 0}));
    auto three = BuildRewardLines(1, 3);
    ASSERT_EQ(three.size(), 1u);
    EXPECT_EQ(three[0], (std::vector<int32_t>{1, 1, 1}));
    // The source rows are six wide; a five-reel line drops the last entry, here the 2.
    EXPECT_EQ(OriginalRewardLines_Five[49], (std::array<int32_t, 6>{2, 1, 2, 0, 1, 2}));
}

// One draw selects a whole row of five prizes. The pairs 887/888 and 989/990 stand on the two
// sides of a row change, so an off-by-one in a limit shows up.
TEST(BonusPrizeTest, ChestPickRowsByDraw) {
    EXPECT_EQ(ChestPickPrizes::GetBonusProbability(0), (std::array<int32_t, 5>{5, 10, 20, 30, 50}));
    EXPECT_EQ(ChestPickPrizes::GetBonusProbability(887)[0], 5);
    EXPECT_EQ(ChestPickPrizes::GetBonusProbability(888)[0], 15);
    EXPECT_EQ(ChestPickPrizes::GetBonusProbability(989)[4], 150);
    EXPECT_EQ(ChestPickPrizes::GetBonusProbability(990), (std::array<int32_t, 5>{50, 100, 200, 300, 500}));
}

TEST(BonusPrizeTest, MultiPickTableByDraw) {
    struct Case { int r; int32_t value; };
    const Case cases[] = {{0, 10}, {9, 10}, {10, 5}, {14, 5}, {15, 6}, {30, 10}, {39, 10}, {40, 15}, {50, 12},
                          {60, 20}, {159, 35}, {180, 35}, {181, 45}, {204, 45}, {205, 50}, {298, 75}, {299, 100},
                          {309, 150}, {316, 150}, {317, 250}, {321, 250}};
    for (const Case& c : cases) EXPECT_EQ(MultiPickPrizes::GetBonusProbability(c.r), c.value) << c.r;
    // The sum over the full draw range also catches changed run widths between the sampled draws.
    // The multi-pick test derives its expected mean from the same sum.
    int64_t weighted = 0;
    for (int r = 0; r < MultiPickPrizes::kDrawRange; ++r) weighted += MultiPickPrizes::GetBonusProbability(r);
    EXPECT_EQ(weighted, 14175);
}

TEST(BonusPrizeTest, TreasureAndBoard) {
    auto four = TreasurePrizes::GetBonusProbability(4);
    auto five = TreasurePrizes::GetBonusProbability(5);
    EXPECT_EQ(std::accumulate(four.begin(), four.end(), 0), 317);
    EXPECT_EQ(std::accumulate(five.begin(), five.end(), 0), 780);
    // The second argument counts from 1, and 0 yields 0.
    EXPECT_EQ(TreasurePrizes::GetBonusTreasureMultiple(4, 1), 15);
    EXPECT_EQ(TreasurePrizes::GetBonusTreasureMultiple(4, 5), 1000);
    EXPECT_EQ(TreasurePrizes::GetBonusTreasureMultiple(5, 2), 150);
    EXPECT_EQ(TreasurePrizes::GetBonusTreasureMultiple(5, 5), 3000);
    EXPECT_EQ(TreasurePrizes::GetBonusTreasureMultiple(5, 0), 0);
    EXPECT_EQ(BoardPrizes::Multiple[11], 16);
    EXPECT_EQ(std::accumulate(BoardPrizes::Multiple.begin(), BoardPrizes::Multiple.end(), 0), 54);
    // The next lookup logs on purpose: stderr is silenced while LogCapture still receives the
    // message, and is switched back on afterwards because the setting outlives this test.
    Debug::SetStdErr(false);
    LogCapture log;
    // A run length of 3 has no table of its own and falls back to the one for 4.
    EXPECT_EQ(TreasurePrizes::GetBonusProbability(3), four);
    EXPECT_TRUE(log.Contains("BonusA"));
    Debug::SetStdErr(true);
}
}  // namespace
