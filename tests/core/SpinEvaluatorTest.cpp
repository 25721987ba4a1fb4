// The spin evaluation: the worked values and edge cases of the line rules, the counted specials, the free-spin
// side effects, the coin value and the draw of the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GridText.h"
#include "core/MachineTable.h"
#include "core/SpinEvaluator.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {
// A fresh machine state of the mode at its largest line count (or the given one), bet 100.
SpinEvaluator Machine(GameMode mode, int lines = 0) {
    SpinEvaluator e(mode);
    e.SetLines(lines);
    // With one active line a multiple m is worth m x 100 coins, which gives the coin figures
    // below.
    e.BetCoinsNow = 100;
    return e;
}

// Reads the rows top to bottom, separated by slashes, and stores both the grid and the wins in the
// evaluator, because GetWinCoins works from the stored wins. Other state, such as spinMultiple and
// stickyWilds, carries over into the next call on the same evaluator.
std::vector<SpinWinLine> Judge(SpinEvaluator& e, const std::string& text) {
    std::string error;
    auto grid = ParseGrid(text, e.columnCount, &error);
    EXPECT_TRUE(grid) << error;
    // Unreadable text has already failed the test above, so an empty result here cannot pass as a
    // losing spin.
    if (!grid) return {};
    // The stored copy is the one judged, since judging may write sticky wilds into the grid.
    e.SlotsList_Result = *grid;
    e.WinResultList = e.JudgeReward(e.SlotsList_Result);
    return e.WinResultList;
}

TEST(ThreeReelTest, WorkedValues) {
    struct Case { const char* line; float multiple; int num; };
    // In these cases a Jackpot on reel three doubles what the other two symbols earn: A2 goes from
    // 75 to 150, Null from 1 to 2, mixed B from 5 to 10. Two A1 are the exception, with 1250
    // instead of 500.
    const Case cases[] = {
        {"A1 A1 A1", 250, 3},  {"A1 A1 Jackpot", 1250, 3}, {"A1 A2 Jackpot", 100, 3}, {"A2 A1 A2", 50, 3},
        {"B1 B2 B3", 5, 3},    {"Null Null Null", 1, 3},    {"Null Null Jackpot", 2, 3}, {"A2 A2 A2", 75, 3},
        {"B1 B1 Jackpot", 60, 3}, {"B2 B2 Jackpot", 40, 3}, {"B3 B3 Jackpot", 20, 3},  {"A2 A2 Jackpot", 150, 3},
        {"B2 B3 Jackpot", 10, 3}, {"B3 B3 B3", 10, 3},
    };
    for (const Case& c : cases) {
        SpinEvaluator e = Machine(GameMode::Old18200B7);
        // The outer rows would pay by themselves, 10 for three B3 and 1 for three Null, so a
        // single win shows that the middle row alone is played.
        auto wins = Judge(e, std::string("B3 B3 B3 / ") + c.line + " / Null Null Null");
        ASSERT_EQ(wins.size(), 1u) << c.line;
        EXPECT_EQ(wins[0].WinMultiple, c.multiple) << c.line;
        EXPECT_EQ(wins[0].WinNum, c.num) << c.line;
        // The grid is indexed by reel, then row. The win takes the symbol of the first reel as its
        // type, even in a mixed line such as A2 A1 A2.
        EXPECT_EQ(wins[0].WinType, e.SlotsList_Result[0][1]) << c.line;
        EXPECT_EQ(wins[0].WinLine, (SmallArray<int32_t, 6>{1, 1, 1}));
    }
    // Group A mixed with group B loses, and so does Null beside anything but Null or a Jackpot.
    // The winning A1 rows above and below must not count.
    for (const char* line : {"A1 B1 A1", "Null A1 A1", "A1 Null Jackpot", "B1 B1 A1", "Null Null B1"}) {
        SpinEvaluator e = Machine(GameMode::Old18200B7);
        EXPECT_TRUE(Judge(e, std::string("A1 A1 A1 / ") + line + " / A1 A1 A1").empty()) << line;
    }
}

TEST(ThreeReelTest, ThreeJackpotsOnReelThreeAreCounted) {
    SpinEvaluator e = Machine(GameMode::Old18200B7);
    auto wins = Judge(e, "B1 B1 Jackpot / A1 A1 Jackpot / Null Null Jackpot");
    ASSERT_EQ(wins.size(), 2u);
    EXPECT_EQ(wins[0].WinType, CardType::Jackpot);
    EXPECT_EQ(wins[0].WinNum, 3);
    // A counted win belongs to no payline and carries a single 0 in place of the rows.
    EXPECT_EQ(wins[0].WinLine, (SmallArray<int32_t, 6>{0}));
    EXPECT_EQ(wins[1].WinMultiple, 1250);
    // 1250 x 100 on one line; the counted Jackpots add no coins of their own.
    EXPECT_EQ(e.GetWinCoins(), 125000);
}

TEST(LineRulesTest, RunsOfWildsAndSpecials) {
    struct Case { GameMode mode; const char* middle; CardType type; int num; float multiple; };
    // A run led by wilds is valued both as wilds and as the symbol that follows, and the larger
    // pay is kept. W W A1 compares 10 with 50. In W W W B4 the wilds' 100 wins, yet the type and
    // count remain those of the B4 run. A run of wilds alone has type None.
    const Case cases[] = {
        {GameMode::New1Vamo, "W W FreeSpin B1 B2", CardType::None, 2, 10},     // two wilds then a special
        {GameMode::New1Vamo, "W W W W W", CardType::None, 5, 5000},            // five wilds
        {GameMode::New3atk, "W W W W W", CardType::None, 5, 5000},
        {GameMode::New1Vamo, "W A1 W A1 B2", CardType::A1, 4, 200},            // a wild joins the run
        {GameMode::New1Vamo, "W W A1 B1 B2", CardType::A1, 3, 50},             // the symbol pay is larger
        {GameMode::New1Vamo, "W W W B4 B1", CardType::B4, 4, 100},             // the wild pay is larger
        {GameMode::New3atk, "A1 A1 B1 B1 B1", CardType::A1, 2, 3},              // two of a kind pays where the table says
        {GameMode::New2Fishman, "W W W W W", CardType::None, 5, 10000},
    };
    for (const Case& c : cases) {
        SpinEvaluator e = Machine(c.mode, 1);
        auto wins = Judge(e, std::string("B1 B2 B3 B4 B2 / ") + c.middle + " / B2 B3 B4 B1 B3");
        ASSERT_FALSE(wins.empty()) << c.middle;
        // Counted specials stand before the line wins, so the line win is taken from the back.
        const SpinWinLine& w = wins.back();
        EXPECT_EQ(w.WinType, c.type) << c.middle;
        EXPECT_EQ(w.WinNum, c.num) << c.middle;
        EXPECT_EQ(w.WinMultiple, c.multiple) << c.middle;
        EXPECT_TRUE(w.Positive);
    }
    // These lose for different reasons: wilds do not extend a leading special or turn into one,
    // New3atk does not read from the right, and two B2, B1 or A4 pay nothing, unlike two A1.
    for (const char* middle : {"Scatter W W W W", "B2 B2 A1 A1 A1", "W B1 B2 B3 B4", "W BonusA BonusA BonusA BonusA",
                               "A4 A4 B1 B1 B1"}) {
        SpinEvaluator e = Machine(GameMode::New3atk, 1);
        EXPECT_TRUE(Judge(e, std::string("B1 B2 B3 B4 B2 / ") + middle + " / B2 B3 B4 B1 B3").empty()) << middle;
    }
}

TEST(LineRulesTest, BonusARunsStartABonusAndPayNothing) {
    SpinEvaluator e = Machine(GameMode::New4Hexbrea, 1);
    auto wins = Judge(e, "B1 B2 B3 B4 B2 / BonusA BonusA BonusA BonusA A2 / B2 B3 B4 B1 B3");
    // The win is reported although its multiple is 0, because it is what starts the bonus. The
    // leftward pass begins on A2 and adds nothing.
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(wins[0].WinType, CardType::BonusA);
    EXPECT_EQ(wins[0].WinNum, 4);
    EXPECT_EQ(wins[0].WinMultiple, 0);
    // Three BonusA are one short of a win.
    EXPECT_TRUE(Judge(e, "B1 B2 B3 B4 B2 / BonusA BonusA BonusA A2 A2 / B2 B3 B4 B1 B3").empty());
    // A wild never joins a BonusA run, in either direction.
    EXPECT_TRUE(Judge(e, "B1 B2 B3 B4 B2 / BonusA BonusA BonusA W BonusA / B2 B3 B4 B1 B3").empty());
    // A full line is found by both passes and gives two entries, so whoever starts the bonus sees
    // it twice.
    auto five = Judge(e, "B1 B2 B3 B4 B2 / BonusA BonusA BonusA BonusA BonusA / B2 B3 B4 B1 B3");
    ASSERT_EQ(five.size(), 2u);
    EXPECT_TRUE(five[0].Positive);
    EXPECT_FALSE(five[1].Positive);
    EXPECT_EQ(five[1].WinNum, 5);
}

TEST(LineRulesTest, BothPassesOfNew4Hexbrea) {
    SpinEvaluator e = Machine(GameMode::New4Hexbrea, 1);
    // Wilds fill the gaps from both sides, so the same five cards win once in each direction, the
    // rightward win first.
    auto wild = Judge(e, "B1 B2 B3 B4 B2 / A1 W A1 W W / B2 B3 B4 B1 B3");
    ASSERT_EQ(wild.size(), 2u);
    for (const auto& w : wild) {
        EXPECT_EQ(w.WinType, CardType::A1);
        EXPECT_EQ(w.WinNum, 5);
        EXPECT_EQ(w.WinMultiple, 500);  // a wild joined: no x5
    }
    EXPECT_TRUE(wild[0].Positive);
    EXPECT_FALSE(wild[1].Positive);
    EXPECT_EQ(wild[1].listWinCard[0], (CardPosition{4, 1}));  // the leftward pass records reel 5 first

    auto plain = Judge(e, "B1 B2 B3 B4 B2 / A1 A1 A1 B1 B2 / B2 B3 B4 B1 B3");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].WinMultiple, 100);  // three A1 without a wild: x5
    EXPECT_TRUE(plain[0].Positive);

    // B2 B1 breaks the run from the left, which leaves the three A2 counted from reel five.
    auto left = Judge(e, "B1 B2 B3 B4 B2 / B2 B1 A2 A2 A2 / B2 B3 B4 B1 B3");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_FALSE(left[0].Positive);
    EXPECT_EQ(left[0].WinMultiple, 15);
    EXPECT_EQ(e.GetWinCoins(), 1500);
}

TEST(CountedSpecialsTest, OrderCapsAndFreeSpinEffects) {
    SpinEvaluator e = Machine(GameMode::New3atk);
    auto wins = Judge(e, "Scatter Scatter B1 B2 B3 / Scatter Scatter B2 B3 B4 / Scatter Scatter B3 B4 B5");
    // Line wins may follow, so the size is only bounded from below; the counted special is at
    // index 0.
    ASSERT_GE(wins.size(), 1u);
    EXPECT_EQ(wins[0].WinType, CardType::Scatter);
    EXPECT_EQ(wins[0].WinNum, 5);           // six count as five
    EXPECT_EQ(wins[0].WinMultiple, 100);
    EXPECT_EQ(wins[0].WinLine, (SmallArray<int32_t, 6>{0}));
    EXPECT_TRUE(wins[0].listWinCard.empty());
    EXPECT_EQ(e.FreeSpinTime, 10);

    SpinEvaluator free = Machine(GameMode::New3atkFreeSpin, 50);
    // Machine knows the mode only, while the pause belongs to a named machine, so it is set by
    // hand before judging.
    free.freeSpinPause = MachineTable::Find("New3atkTheLittleMatchGirl")->freeSpinPause;
    auto freeWins = Judge(free, "Scatter B1 B1 B2 B3 / Scatter B2 B2 B3 B4 / Scatter B3 B3 B4 B5");
    ASSERT_FALSE(freeWins.empty());
    // Three scatters pay 5, and 5 x 3 is 15; all three stand on one reel, as their place does not
    // matter.
    EXPECT_EQ(freeWins[0].WinMultiple, 15);  // x3 in the free spins
    EXPECT_EQ(free.FreeSpinTime, 0);         // only the base game grants spins for scatters
    EXPECT_EQ(free.transitionFreespinTime, 2);

    SpinEvaluator vamo = Machine(GameMode::New1Vamo);
    vamo.freeSpinPause = MachineTable::Find("New1VamoTheElfOfTheRose")->freeSpinPause;
    // The multiplier starts at 3, a value that differs from the default of 1, so that a reset
    // would be noticed.
    vamo.spinMultiple = 3;
    // FreeSpin fills the first reels but is reported last: the order of counted wins is by symbol,
    // Bonus, BonusB, FreeSpin, and not by position.
    auto six = Judge(vamo, "FreeSpin FreeSpin Bonus Bonus BonusB / FreeSpin FreeSpin Bonus BonusB B4 / FreeSpin FreeSpin Bonus B4 B5");
    ASSERT_GE(six.size(), 3u);
    EXPECT_EQ(six[0].WinType, CardType::Bonus);
    EXPECT_EQ(six[0].WinNum, 4);
    EXPECT_EQ(six[1].WinType, CardType::BonusB);
    EXPECT_EQ(six[1].WinNum, 2);
    EXPECT_EQ(six[2].WinType, CardType::FreeSpin);
    EXPECT_EQ(six[2].WinNum, 6);             // not capped
    EXPECT_EQ(vamo.spinMultiple, 3);         // a count above five keeps the multiplier
    EXPECT_EQ(vamo.FreeSpinTime, 8);
    EXPECT_EQ(vamo.transitionFreespinTime, 2);

    // Three, four or five FreeSpin set the multiplier to 1, 3 or 10, while the number of spins
    // granted stays 8. A new evaluator per count keeps earlier grants out of the result.
    for (auto [count, multiple] : {std::pair{3, 1}, {4, 3}, {5, 10}}) {
        SpinEvaluator m = Machine(GameMode::New1Vamo);
        std::string top;
        for (int c = 0; c < 5; ++c) top += c < count ? "FreeSpin " : "B1 ";
        Judge(m, top + "/ B2 B3 B4 B5 B2 / B3 B4 B5 B2 B3");
        EXPECT_EQ(m.spinMultiple, multiple) << count;
        EXPECT_EQ(m.FreeSpinTime, 8) << count;
    }
}

TEST(FreeSpinModeTest, MultiplierAndStickyWildsOfNew1VamoFreeSpin) {
    SpinEvaluator e = Machine(GameMode::New1VamoFreeSpin, 20);
    e.spinMultiple = 10;
    auto wins = Judge(e, "B1 B2 B3 B4 B2 / A2 A2 A2 B1 B2 / B2 B3 B4 B1 B3");
    ASSERT_EQ(wins.size(), 1u);
    // Three A2 pay 40, times the spin multiplier of 10.
    EXPECT_EQ(wins[0].WinMultiple, 400);
    SpinEvaluator oneLine = Machine(GameMode::New1VamoFreeSpin, 1);
    oneLine.spinMultiple = 10;
    EXPECT_TRUE(Judge(oneLine, "B1 B2 B3 B4 B2 / W W W W W / B2 B3 B4 B1 B3").empty());  // wild pays are zero here
    EXPECT_EQ(e.GetCurMultiple(), 10);

    // The marks are indexed by reel, then row, so this is the top of reel three. The B3 there
    // turns into a wild and completes B1 B1 W.
    e.stickyWilds[2][0] = true;
    auto sticky = Judge(e, "B1 B1 B3 B4 B2 / A3 B4 A4 B3 A1 / B2 B3 B4 B1 B3");
    EXPECT_EQ(e.SlotsList_Result[2][0], CardType::Wild);  // written into the grid itself
    ASSERT_FALSE(sticky.empty());
    EXPECT_EQ(sticky[0].WinType, CardType::B1);
    EXPECT_EQ(sticky[0].WinNum, 3);
    EXPECT_EQ(sticky[0].WinMultiple, 200);  // 20 x 10

    // The same mark and grid in the base mode: the mark is ignored and the B3 stays.
    SpinEvaluator base = Machine(GameMode::New1Vamo);
    base.stickyWilds[2][0] = true;
    Judge(base, "B1 B1 B3 B4 B2 / A3 B4 A4 B3 A1 / B2 B3 B4 B1 B3");
    EXPECT_EQ(base.SlotsList_Result[2][0], CardType::B3);  // only the free spins have sticky wilds
    EXPECT_EQ(base.GetCurMultiple(), 1);
    EXPECT_EQ(Machine(GameMode::New3atkFreeSpin).GetCurMultiple(), 3);
}

TEST(CoinValueTest, MultiplesAreSummedTruncatedThenDivided) {
    auto coins = [](std::vector<float> multiples, int64_t bet, int lines) {
        std::vector<SpinWinLine> wins;
        // Only the multiple enters the coin value; type and count are filler here.
        for (float m : multiples) {
            SpinWinLine w(CardType::A1, 3);
            w.WinMultiple = m;
            wins.push_back(w);
        }
        return SpinEvaluator::WinCoinsOf(wins, bet, lines);
    };
    // 3 x 2000 / 20 is 300.
    EXPECT_EQ(coins({3}, 2000, 20), 300);
    EXPECT_EQ(coins({1.5f, 1.4f}, 100, 1), 200);  // 2.9 counts 2
    // Multiplying comes before dividing: 300 / 15 is 20, whereas 100 / 15 cut to 6 first would
    // give 18.
    EXPECT_EQ(coins({3}, 100, 15), 20);
    EXPECT_EQ(coins({}, 100, 15), 0);
    Debug::SetStdErr(false);
    LogCapture log;
    // Without lines the value is 0 and a message is logged, so the division by the line count is
    // not reached.
    EXPECT_EQ(coins({3}, 100, 0), 0);
    EXPECT_TRUE(log.Contains("no active lines"));
    Debug::SetStdErr(true);

    SpinEvaluator e = Machine(GameMode::New3atk, 1);
    Judge(e, "B1 B2 B3 B4 B2 / A1 A1 A1 A1 A1 / B2 B3 B4 B1 B3");
    EXPECT_EQ(e.GetWinCoins(), 100000);
    // The bet passed in replaces BetCoinsNow for this valuation: 1000 x 1000 on one line.
    EXPECT_EQ(e.GetWinCoins(1000), 1000000);  // a daily free spin is valued at its own bet
}

TEST(DrawTest, TheLastPositionNeverStandsOnTop) {
    SpinEvaluator e(GameMode::New3atk);
    ReelStrips strips(5);
    // A wild at 31 and an A1 at 0 mark the two sides of the seam, so the wrapped window can be
    // told from any other.
    for (auto& strip : strips)
        for (int i = 0; i < 32; ++i) strip.push_back(i == 31 ? CardType::Wild : i == 0 ? CardType::A1 : CardType::B5);
    e.SetStrips(strips);
    ScriptedRandom& random = Random::Script();
    random.SetStrict(true);
    // One draw per reel gives the top position; from 30 the window takes 30, 31 and 0, that is B5,
    // Wild, A1.
    for (int c = 0; c < 5; ++c) random.PushInt(30);  // s = L - 2: the window wraps to strip[0]
    Debug::SetStdErr(false);
    LogCapture log;
    ResultGrid grid = e.GetRandomResult(Random::Source());
    ASSERT_EQ(grid.size(), 5u);
    for (const auto& column : grid) EXPECT_EQ(column, (ResultColumn{CardType::B5, CardType::Wild, CardType::A1}));
    // The upper bound is exclusive, one less than the strip length of 32, so position 31 cannot
    // come on top; a scripted 31 is reported.
    for (int c = 0; c < 5; ++c) random.PushInt(31);  // out of range for a draw of 0 .. 30
    e.GetRandomResult(Random::Source());
    EXPECT_TRUE(log.Contains("outside [0, 31)"));
    Debug::SetStdErr(true);
    // The random source is shared, so it is seeded again to keep this script out of later tests.
    Random::Seed(0x5eed);
}
}  // namespace
