// The fast tables of the simulators and the exact calculation against the game's own evaluation: the same
// windows must give the same sums, specials and BonusA records, and the exact figures must equal a plain walk
// over every stop combination.
#include <gtest/gtest.h>

#include <cmath>

#include "core/ExactReturn.h"
#include "core/PaybackSimulator.h"
#include "core/SpinEvaluator.h"
#include "core/StripTables.h"
#include "engine/Random.h"

namespace {
// The window test and the full walk both run over this whole list, so a rule that belongs to one
// mode, such as the running multiplier of New1VamoFreeSpin, is met by the fast code and by the
// evaluator.
const GameMode kModes[] = {GameMode::New1Vamo,    GameMode::New1VamoFreeSpin, GameMode::New2Fishman, GameMode::New3atk,
                           GameMode::New3atkFreeSpin, GameMode::New4Hexbrea,  GameMode::Old18200B7};

// Strips of a few symbols, dense in wilds, specials and BonusA so that every rule is met often.
ReelStrips SmallStrips(GameMode mode, int length, uint64_t seed) {
    // The strips depend on nothing but the arguments, so a failing case comes back with the same
    // mode, length and seed. Any change to the number or order of draws below gives every test
    // other strips.
    Xoshiro256 rng(seed);
    std::vector<CardType> pool;
    if (mode == GameMode::Old18200B7) {
        pool = {CardType::A1, CardType::A2, CardType::B1, CardType::B2, CardType::B3, CardType::Null, CardType::Null};
    } else {
        // A symbol listed twice is drawn twice as often: A1 and B1 each fill about 2 cells in 12,
        // the others 1 in 12.
        pool = {CardType::Wild, CardType::A1, CardType::A2, CardType::B1, CardType::B3, CardType::Scatter,
                CardType::FreeSpin, CardType::BonusA, CardType::BonusB, CardType::Bonus, CardType::A1, CardType::B1};
    }
    ReelStrips strips;
    const int reels = ReelCountOf(mode);
    for (int j = 0; j < reels; ++j) {
        ReelStrip strip;
        for (int i = 0; i < length; ++i) {
            CardType x = pool[rng.Below(static_cast<uint32_t>(pool.size()))];
            // Jackpot is not in the pool and enters only here, on about a quarter of the third
            // reel's cells. The extra draw is made for that reel alone, because the conditions
            // before it stop the evaluation elsewhere.
            if (mode == GameMode::Old18200B7 && j == 2 && rng.Below(4) == 0) x = CardType::Jackpot;
            // A FreeSpin count resets the multiplier before the lines are read; the free-spin strips hold none.
            if (mode == GameMode::New1VamoFreeSpin && x == CardType::FreeSpin) x = CardType::B3;
            strip.push_back(x);
        }
        strips.push_back(strip);
    }
    return strips;
}

// Values random windows along each route and demands equal results: the tables by stops, the
// tables by a plain window, the tables by a draw, and JudgeReward as the reference.
TEST(FastTablesTest, WindowsValueAsTheEvaluationValuesThem) {
    for (GameMode mode : kModes) {
        for (int lines : {1, 15, mode == GameMode::Old18200B7 ? 1 : 50}) {
            const ReelStrips strips = SmallStrips(mode, 12, 7 + lines);
            // The tables get their multiplier once, at construction, while the evaluator carries
            // it as state. Both must be 3 for New1VamoFreeSpin; the other modes do not read the
            // running value, so 1 here and 3 in the evaluator still agree.
            StripTables tables(mode, strips, lines, mode == GameMode::New1VamoFreeSpin ? 3 : 1);
            SpinEvaluator e(mode);
            e.SetStrips(strips);
            e.SetLines(lines);
            e.spinMultiple = 3;
            Xoshiro256 rng(lines);
            for (int n = 0; n < 3000; ++n) {
                int stops[5];
                ResultGrid grid;
                for (int j = 0; j < tables.Reels(); ++j) {
                    stops[j] = static_cast<int>(rng.Below(static_cast<uint32_t>(tables.Stops(j))));
                    grid.push_back(SpinEvaluator::WindowAt(strips[j], stops[j]));
                }
                const SpinValue fast = tables.Evaluate(stops);
                // Set again before every judgement, because a FreeSpin count in one window can
                // change the multiplier and would carry it into the next.
                e.spinMultiple = 3;
                auto wins = e.JudgeReward(grid);
                ASSERT_EQ(fast.multiples, static_cast<int32_t>(SpinEvaluator::SumOfMultiples(wins)))
                    << GameModeName(mode) << " lines " << lines << " " << n;
                // The evaluation returns a list of records and the tables return totals, so the
                // records are first tallied into the same shape: BonusA lines by length, and the
                // one scatter count.
                int a4 = 0, a5 = 0, scatter = 0;
                for (const auto& w : wins) {
                    a4 += w.WinType == CardType::BonusA && w.WinNum == 4;
                    a5 += w.WinType == CardType::BonusA && w.WinNum == 5;
                    if (w.WinType == CardType::Scatter) scatter = w.WinNum;
                }
                ASSERT_EQ(fast.bonusA4, a4);
                ASSERT_EQ(fast.bonusA5, a5);
                // The tables keep the raw scatter count, while a record exists only from three and
                // is capped at five. Six scatters compare as 5, and two compare as 0, the value
                // left when there is no record.
                const int scatters = std::min(SpecialCounts::Get(fast.specials, SpecialCounts::kScatter), 5);
                ASSERT_EQ(scatters >= 3 ? scatters : 0, scatter);
                // With fewer than five reels the remaining columns stay unset, so EvaluateWindow
                // may read only the columns the mode has.
                CardType window[5][3];
                for (int j = 0; j < tables.Reels(); ++j)
                    for (int r = 0; r < 3; ++r) window[j][r] = grid[j][r];
                ASSERT_EQ(tables.EvaluateWindow(window).multiples, fast.multiples);
            }
            // The simulator's draw of three indices shows the window of its five stops and values it the same.
            if (!tables.HasDrawTables()) continue;
            for (int n = 0; n < 3000; ++n) {
                const StripTables::Draw draw = tables.DrawSpin(rng);
                int stops[5];
                tables.StopsOf(draw, stops);
                ResultGrid grid;
                for (int j = 0; j < 5; ++j) grid.push_back(SpinEvaluator::WindowAt(strips[j], stops[j]));
                const SpinValue fast = tables.Evaluate(draw);
                // Comparing the two table routes first tells a wrong draw table from a wrong rule:
                // if they agree and the evaluator below differs, the fault lies in what both
                // share.
                const SpinValue byStops = tables.Evaluate(stops);
                ASSERT_EQ(fast.multiples, byStops.multiples) << GameModeName(mode) << " lines " << lines << " " << n;
                ASSERT_EQ(fast.specials, byStops.specials);
                ASSERT_EQ(fast.bonusA4, byStops.bonusA4);
                ASSERT_EQ(fast.bonusA5, byStops.bonusA5);
                e.spinMultiple = 3;
                ASSERT_EQ(fast.multiples, static_cast<int32_t>(SpinEvaluator::SumOfMultiples(e.JudgeReward(grid))));
            }
        }
    }
}

// Walks all stops with the evaluator and keeps the totals that ExactBaseReturn must reproduce. At
// a bet of 100, 20 lines divide evenly and 15 do not, so both whole and truncated line bets are
// covered.
TEST(ExactReturnTest, EqualsAWalkOverEveryCombination) {
    for (GameMode mode : kModes) {
        for (int lines : {mode == GameMode::Old18200B7 ? 1 : 15, mode == GameMode::Old18200B7 ? 1 : 20}) {
            const ReelStrips strips = SmallStrips(mode, mode == GameMode::Old18200B7 ? 12 : 6, 100 + lines);
            SpinEvaluator e(mode);
            e.SetStrips(strips);
            e.SetLines(lines);
            e.BetCoinsNow = 100;
            int64_t sum = 0;
            long double squares = 0;
            uint64_t hits = 0, combinations = 0, bonusA = 0;
            const int reels = ReelCountOf(mode);
            std::vector<int> s(reels, 0);
            for (;;) {
                ResultGrid grid;
                for (int j = 0; j < reels; ++j) grid.push_back(SpinEvaluator::WindowAt(strips[j], s[j]));
                // The records have to be stored before GetWinCoins is called, since it takes no
                // arguments and works from the evaluator's own state, including BetCoinsNow.
                e.WinResultList = e.JudgeReward(grid);
                const int64_t coins = e.GetWinCoins();
                sum += coins;
                squares += static_cast<long double>(coins) * coins;
                hits += coins > 0;
                for (const auto& w : e.WinResultList) bonusA += w.WinType == CardType::BonusA;
                ++combinations;
                // Steps the stops like an odometer, first reel fastest. A strip of n symbols has n
                // - 1 stops, so 6 symbols run from 0 to 4 and five such reels give 5^5 = 3125
                // combinations. When every reel has wrapped, j equals the reel count and the walk
                // ends.
                int j = 0;
                while (j < reels && ++s[j] == static_cast<int>(strips[j].size()) - 1) s[j++] = 0;
                if (j == reels) break;
            }
            // The split over threads must not show in the result: the integer totals have to match
            // exactly for one thread and for three.
            for (int threads : {1, 3}) {
                const ExactResult exact = ExactBaseReturn(mode, strips, lines, 100, 1, threads);
                EXPECT_EQ(exact.combinations, combinations) << GameModeName(mode);
                EXPECT_EQ(exact.sumCoins, sum) << GameModeName(mode) << " lines " << lines;
                EXPECT_EQ(exact.hits, hits) << GameModeName(mode) << " lines " << lines;
                // The squares are summed in floating point, where the order of additions changes
                // the last digits, so they are held to a relative error of 1e-9 instead of
                // equality.
                EXPECT_NEAR(static_cast<double>(exact.sumSquares), static_cast<double>(squares),
                            1e-9 * static_cast<double>(squares))
                    << GameModeName(mode);
                EXPECT_EQ(exact.bonusA4 + exact.bonusA5, bonusA) << GameModeName(mode);
            }
        }
    }
}

// The figures at another bet come from the same walk and value every combination as the game would: at a bet
// that the lines do not divide the truncation takes its share, and a bet far beyond 64-bit sums is exact.
TEST(ExactReturnTest, AnyBetIsValuedAsTheGameValuesIt) {
    for (GameMode mode : {GameMode::New3atk, GameMode::New4Hexbrea}) {
        const int lines = 15;
        const ReelStrips strips = SmallStrips(mode, 6, 3);
        // Walked once, at a bet of 100; each bet below is derived from this one result through
        // AtBet and compared with a fresh walk by the evaluator.
        const ExactResult exact = ExactBaseReturn(mode, strips, lines, 100, 1, 2);
        for (int64_t bet : {int64_t{7}, int64_t{10}, int64_t{1'000'000'000'000}}) {
            SpinEvaluator e(mode);
            e.SetStrips(strips);
            e.SetLines(lines);
            __int128 sum = 0;
            uint64_t hits = 0;
            std::vector<int> s(5, 0);
            for (;;) {
                ResultGrid grid;
                for (int j = 0; j < 5; ++j) grid.push_back(SpinEvaluator::WindowAt(strips[j], s[j]));
                const int64_t coins = SpinEvaluator::WinCoinsOf(e.JudgeReward(grid), bet, lines);
                sum += coins;
                // Hits depend on the bet too: a line win of multiple 2 at 7 coins on 15 lines is
                // 14 / 15, which truncates to 0 and is no hit.
                hits += coins > 0;
                int j = 0;
                while (j < 5 && ++s[j] == static_cast<int>(strips[j].size()) - 1) s[j++] = 0;
                if (j == 5) break;
            }
            const ExactResult at = exact.AtBet(bet);
            EXPECT_EQ(at.sumCoins, sum) << GameModeName(mode) << " bet " << bet;
            EXPECT_EQ(at.hits, hits) << GameModeName(mode) << " bet " << bet;
            EXPECT_EQ(at.bet, bet);
        }
        EXPECT_LT(exact.AtBet(7).Return(), exact.Return()) << GameModeName(mode);  // 7 coins on 15 lines truncate
    }
}

// The return of play that follows exactly from the per-spin figures (Wald's identity over a series) is the
// return the simulator plays, on the shipped strips of New3atk and on strips whose free spins grant more.
TEST(ExactReturnTest, ThePlayReturnIsTheOneTheSimulatorPlays) {
    struct Case { const char* name; ReelStrips strips; };
    auto shipped = LevelData::instance().ReadCardsType(GameMode::New3atk);
    ASSERT_TRUE(shipped);
    shipped->resize(5);
    // One FreeSpin on each of the first four reels: about one free spin in eighty grants eight more.
    ReelStrips granting = SmallStrips(GameMode::New3atk, 14, 21);
    // The drawn FreeSpins are cleared before the one at index 0 is placed, or it would be cleared
    // as well. With a single one on each of four reels, a window counts four at most, and three
    // already win.
    for (size_t j = 0; j < 5; ++j) {
        for (CardType& x : granting[j])
            if (x == CardType::FreeSpin) x = CardType::B3;
        if (j < 4) granting[j][0] = CardType::FreeSpin;
    }
    for (const Case& c : {Case{"shipped", *shipped}, Case{"granting", granting}}) {
        const int lines = 50;
        const ExactResult base = ExactBaseReturn(GameMode::New3atk, c.strips, lines, 100, 1, 2);
        const ExactResult free = ExactBaseReturn(GameMode::New3atkFreeSpin, c.strips, lines, 100, 1, 2);
        const PlayReturnFigures play = PlayReturnOf(GameMode::New3atk, c.strips, base, c.strips, free);
        ASSERT_TRUE(play.exact) << c.name << ": " << play.why;
        // Without free spins the case would compare nothing but the base game.
        EXPECT_GT(play.freeSpinsPerSpin, 0) << c.name;
        // The line count is not set here, so the comparison relies on the default playing the same
        // 50 lines as the exact figures.
        SimulationOptions options;
        options.mode = GameMode::New3atk;
        options.strips = c.strips;
        options.spins = 1'000'000;
        options.threads = 2;
        const auto sim = RunSimulation(options);
        ASSERT_TRUE(sim);
        // The simulated return is an interval, and the exact figure has to lie between its two
        // ends. More spins narrow it and make the check stricter.
        const ReturnFigure simulated = sim->Total();
        EXPECT_GE(play.Return(), simulated.low) << c.name;
        EXPECT_LE(play.Return(), simulated.high) << c.name;
    }
}

TEST(ExactReturnTest, CombinationTableAddsUpToTheLineReturn) {
    // With every pay a multiple of the line count the coins are exact multiples, so the table's shares add up
    // to the exact return.
    for (GameMode mode : {GameMode::New3atk, GameMode::New4Hexbrea, GameMode::New1Vamo}) {
        const ReelStrips strips = SmallStrips(mode, 8, 5);
        // One line makes every pay a multiple of the line count, so no coin is lost to truncation.
        const ExactResult exact = ExactBaseReturn(mode, strips, 1, 100);
        double share = 0;
        // A row adds its multiple times its chance per spin: a multiple of 20 met once in 1000
        // spins adds 0.02 to the return.
        for (const auto& row : CombinationTable(mode, strips, 1)) share += row.multiple * row.perSpin;
        EXPECT_NEAR(share, exact.Return(), 1e-9) << GameModeName(mode);
    }
}

TEST(PaybackModelTest, TheBaseGameAgreesWithTheExactReturn) {
    for (GameMode mode : {GameMode::New3atk, GameMode::New2Fishman, GameMode::Old18200B7}) {
        auto strips = LevelData::instance().ReadCardsType(mode);
        ASSERT_TRUE(strips);
        strips->resize(ReelCountOf(mode));
        const int lines = DefaultLines(mode);
        const ExactResult exact = ExactBaseReturn(mode, *strips, lines, 100, 1, 2);
        SimulationOptions options;
        options.mode = mode;
        options.spins = 2'000'000;
        options.threads = 2;
        // The exact figure covers base spins alone, so the simulator must leave the features out.
        options.baseOnly = true;
        auto sim = RunSimulation(options);
        ASSERT_TRUE(sim);
        // The standard error of the mean over 2,000,000 spins: a deviation of 10 per spin gives
        // about 0.0071, and the check allows five times that, about 0.035.
        const double sigma = exact.StandardDeviation() / std::sqrt(static_cast<double>(options.spins));
        EXPECT_NEAR(sim->BaseRtp(), exact.Return(), 5 * sigma) << GameModeName(mode);
        // A hit rate's standard error is at most 0.5 / sqrt(2,000,000), about 0.00035, so 0.002
        // leaves more than five of them.
        EXPECT_NEAR(sim->BaseHitRate(), exact.HitFrequency(), 0.002) << GameModeName(mode);
    }
}

TEST(PaybackModelTest, BadOptionsAreRefused) {
    SimulationOptions options;
    // One line above the 50 that the tests here play at most; the refusal must give both an empty
    // result and a reason.
    options.lines = 51;
    std::string error;
    EXPECT_FALSE(RunSimulation(options, &error));
    EXPECT_FALSE(error.empty());
}
}  // namespace
