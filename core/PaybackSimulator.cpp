/*
 * Estimates a machine's return by playing random spins on several threads. RunSimulation checks
 * the options, builds one shared Model with its strip tables, and gives each thread a Worker with
 * its own generator and Tally. A Worker values each paid spin from the tables and plays what the
 * window starts, either by the game's rules or by the payback model. After the threads are joined,
 * the tallies are added into one SimulationResult, whose methods derive rates and confidence
 * intervals from the coin sums and the sums of squares.
 */
#include "core/PaybackSimulator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "core/BoardWalkRules.h"
#include "core/CardsMultipleSetting.h"
#include "core/ChestPickRules.h"
#include "core/CoinGrabRules.h"
#include "core/FeatureRules.h"
#include "core/MachineTable.h"
#include "core/MultiPickRules.h"
#include "core/StripTables.h"
#include "core/TreasureGameRules.h"
#include "base/Xoshiro256.h"

namespace {
// Trigger slots of the tally.
enum Slot { kFreeSpin, kFreeSpin3, kFreeSpin4, kFreeSpin5, kBonus, kScatter, kBonusA4, kBonusA5, kBonusAAny, kBonusB,
            // The order is relied on: the slot for a count of FreeSpin symbols is computed as
            // kFreeSpin3 + count - 3, so those three must stay consecutive, and kSlotNames is
            // indexed by these values.
            kJackpot, kRetrigger, kSlotCount };
constexpr const char* kSlotNames[kSlotCount] = {"FreeSpin", "FreeSpin3", "FreeSpin4", "FreeSpin5", "Bonus", "Scatter",
                                                "BonusA4", "BonusA5", "BonusAAnyLine", "BonusB", "Jackpot",
                                                "FreeSpinRetrigger"};

// The slots a mode always reports; any other slot that counted something follows them.
std::vector<int> SlotsOf(GameMode mode, SimulationRules rules) {
    const bool play = rules == SimulationRules::Play;
    switch (mode) {
        case GameMode::New1Vamo:
            // Retriggers are listed for play alone, because the model does not play grants inside
            // New1Vamo's free spins.
            if (play) return {kFreeSpin, kFreeSpin3, kFreeSpin4, kFreeSpin5, kRetrigger, kBonus};
            return {kFreeSpin, kFreeSpin3, kFreeSpin4, kFreeSpin5, kBonus};
        case GameMode::New2Fishman: return {kBonus};
        case GameMode::New3atk: return {kScatter, kRetrigger};
        case GameMode::New4Hexbrea:
            // BonusAAny counts spins that start the game, while BonusA4 and BonusA5 count line
            // records. The model plays one game per record and does not use the first.
            if (play) return {kBonusAAny, kBonusA4, kBonusA5, kBonusB};
            return {kBonusA4, kBonusA5, kBonusB};
        case GameMode::Old18200B7: return {kJackpot};
        default: return {};
    }
}

// A series longer than this is cut (strips whose free spins grant more than they use would never end).
constexpr int64_t kSeriesBound = 1'000'000;

// What one thread has counted. Each worker writes to its own Tally, so no locking is needed, and
// RunSimulation adds them up after the join. The squares are of wins per paid spin in multiples of
// the bet; sumX2 squares the whole win of a spin, so it is not the sum of the other three.
struct Tally {
    CoinSum baseWin = 0, freeWin = 0, bonusWin = 0;
    int64_t baseHits = 0, hits = 0, counted = 0, freeSpins = 0, series = 0, cut = 0;
    int64_t pickSum = 0;  // the model's New2Fishman bonus: the sum d, valued once at the end
    double sumX2 = 0, base2 = 0, free2 = 0, bonus2 = 0;
    std::array<int64_t, kSlotCount> triggers{};
    std::array<CoinSum, kSlotCount> wins{};
};

// The tables of one mode, one per multiplier where the mode's pays follow spinMultiple.
struct TableSet {
    // Owns the tables; byMultiple points into them. Holding them by unique_ptr keeps those
    // addresses fixed while the vector grows.
    std::vector<std::unique_ptr<StripTables>> owned;
    std::array<const StripTables*, kSpinMultiples.size()> byMultiple{};

    void Build(GameMode mode, const ReelStrips& strips, int lines) {
        // Only New1Vamo's free spins pay by spinMultiple (ModeMultiple); any other mode needs one table.
        const bool follows = ModeMultiple(mode, kSpinMultiples[0]) != ModeMultiple(mode, kSpinMultiples[1]);
        for (size_t k = 0; k < kSpinMultiples.size(); ++k) {
            // A mode whose pays do not follow the multiplier builds a table for k 0 alone, and
            // owned.back() then puts that same table in each entry of byMultiple.
            if (k == 0 || follows) owned.push_back(std::make_unique<StripTables>(mode, strips, lines, kSpinMultiples[k]));
            byMultiple[k] = owned.back().get();
        }
    }
    const StripTables& For(int spinMultiple) const {
        for (size_t k = 0; k < kSpinMultiples.size(); ++k)
            if (kSpinMultiples[k] == spinMultiple) return *byMultiple[k];
        return *byMultiple[0];  // spinMultiple only ever takes the values of kSpinMultiples
    }
    const StripTables& First() const { return *byMultiple[0]; }
};

// Everything a worker reads; built once and shared.
struct Model {
    GameMode mode;
    GameMode freeMode;
    const MachineInfo* machine = nullptr;  // whose bonus games are played
    BoardWalkVariant walk = BoardWalkVariant::Board;
    bool coinGrab = false;
    int lines;
    int64_t bet;
    SimulationRules rules;
    bool baseOnly;
    TableSet base;
    TableSet free;
};

// One drawn spin: three indices on five reels, the stops themselves on three.
struct Spin {
    StripTables::Draw draw;
    int stops[5] = {0, 0, 0, 0, 0};
};

// Plays one thread's share of the spins. The Model is shared and read-only; the generator and the
// current multiplier belong to the worker, and the multiplier carries over from spin to spin.
class Worker {
public:
    Worker(const Model& model, uint64_t seed) : m_(model), rng_(seed) {
        // The coins per line, or 0 as a sign that the bet does not divide evenly. Coins then
        // divides after multiplying: bet 100 on 30 lines with a multiple of 7 gives 700 / 30 = 23,
        // where a rounded line bet of 3 would give 21.
        perLine_ = m_.bet % m_.lines == 0 ? m_.bet / m_.lines : 0;
        perBet_ = 1.0 / static_cast<double>(m_.bet);
    }

    int64_t Coins(int32_t multiples) const {
        if (multiples == 0) return 0;
        return perLine_ ? multiples * perLine_ : m_.bet * multiples / m_.lines;
    }

    // Fills either s.draw or s.stops, depending on whether the table has draw tables. Specials,
    // StopsOf and Value make the same test, so a spin must be read through a table built from the
    // same strips.
    void Draw(const StripTables& t, Spin& s) {
        if (!t.HasDrawTables()) {
            for (int j = 0; j < t.Reels(); ++j) s.stops[j] = static_cast<int>(rng_.Below(static_cast<uint32_t>(t.Stops(j))));
        } else {
            s.draw = t.DrawSpin(rng_);
        }
    }
    static uint32_t Specials(const StripTables& t, const Spin& s) {
        if (t.HasDrawTables()) return t.SpecialsOf(s.draw);
        // Each reel's counts are packed into one integer, so a single addition sums the counters
        // of all special symbols.
        uint32_t specials = 0;
        for (int j = 0; j < t.Reels(); ++j) specials += t.Specials(j, s.stops[j]);
        return specials;
    }
    // The stops of a drawn spin (already there when it was drawn as stops).
    static void StopsOf(const StripTables& t, Spin& s) {
        if (t.HasDrawTables()) t.StopsOf(s.draw, s.stops);
    }
    static SpinValue Value(const StripTables& t, const Spin& s) {
        return t.HasDrawTables() ? t.Evaluate(s.draw) : t.Evaluate(s.stops);
    }

    // The rules are chosen once here and become a template argument, so the spin loop does not
    // test them again.
    void Run(int64_t spins, Tally& tally, std::atomic<int64_t>& done) {
        if (m_.rules == SimulationRules::Play) RunSpins<true>(spins, tally, done);
        else RunSpins<false>(spins, tally, done);
    }

private:
    // The paid spins: most only pay, valued from the tables of the current multiplier; a window with a counted
    // special or a BonusA record goes on to what it starts.
    template <bool kPlay>
    void RunSpins(int64_t spins, Tally& tally, std::atomic<int64_t>& done) {
        CoinSum baseWin = 0;
        int64_t baseHits = 0;
        double base2 = 0, sumX2 = 0;
        // This pointer follows spinMultiple_ and is changed below when a feature sets another
        // multiplier.
        const StripTables* table = &m_.base.For(spinMultiple_);
        Spin s;
        for (int64_t i = 0; i < spins; ++i) {
            Draw(*table, s);
            SpinValue v = Value(*table, s);
            int64_t coins = Coins(v.multiples);
            CoinSum free = 0, bonus = 0;
            if (StartsSomething(v)) {
                if constexpr (kPlay) {
                    const int before = spinMultiple_;
                    PlayFeatures(v, *table, s, tally, free, bonus);
                    if (spinMultiple_ != before) {
                        // The FreeSpin win set the multiplier before the lines were read.
                        const StripTables* now = &m_.base.For(spinMultiple_);
                        // Tables are compared rather than multipliers: where the mode's pays
                        // ignore the multiplier both pointers are equal and the first valuation
                        // stands. Otherwise the same drawn spin is valued again; nothing is drawn
                        // anew.
                        if (now != table) {
                            table = now;
                            v = Value(*table, s);
                            coins = Coins(v.multiples);
                        }
                    }
                } else {
                    ModelFeatures(v, tally, free, bonus);
                }
            }
            baseWin += coins;
            baseHits += coins != 0;
            // A losing spin adds zero to each sum of squares, so it skips the floating-point work.
            if (coins | free | bonus) {
                const double b = static_cast<double>(coins) * perBet_;
                base2 += b * b;
                if (free | bonus) {
                    const double f = static_cast<double>(free) * perBet_;
                    const double o = static_cast<double>(bonus) * perBet_;
                    // The three parts are added before squaring because they belong to one spin.
                    // With base 2 and free 3 the spin adds 25 to sumX2, not 4 + 9 = 13.
                    const double x = b + f + o;
                    tally.free2 += f * f;
                    tally.bonus2 += o * o;
                    sumX2 += x * x;
                } else {
                    sumX2 += b * b;
                }
            }
            // Progress is published in blocks of 65536 spins and the rest after the loop: 100000
            // spins report 65536 and then 34464. Relaxed order is enough, as the number guards no
            // other data.
            if ((i & 0xffff) == 0xffff) done.fetch_add(0x10000, std::memory_order_relaxed);
        }
        done.fetch_add(spins & 0xffff, std::memory_order_relaxed);
        tally.baseWin += baseWin;
        tally.baseHits += baseHits;
        tally.base2 += base2;
        tally.sumX2 += sumX2;
        // Adds the paid spins alone. Free spins have already entered hits and counted where they
        // were played.
        tally.hits += baseHits;
        tally.counted += spins;
    }

    // Whether a window makes a record that starts or pays something beyond its lines: a counted special at its
    // threshold (FeatureRules) or a BonusA line. Most windows make none.
    static bool StartsSomething(const SpinValue& v) {
        static constexpr int kScatter = CountedThreshold(CardType::Scatter), kFreeSpin = CountedThreshold(CardType::FreeSpin),
                             kBonus = CountedThreshold(CardType::Bonus), kBonusB = CountedThreshold(CardType::BonusB),
                             kJackpot = CountedThreshold(CardType::Jackpot);
        // This is a coarse filter that does not look at the mode, so a window may pass and still
        // start nothing; the feature methods decide again. A new feature symbol must be added
        // here, or its windows will not reach them.
        const uint32_t sp = v.specials;
        return (v.bonusA4 | v.bonusA5) != 0 || SpecialCounts::Get(sp, SpecialCounts::kScatter) >= kScatter ||
               SpecialCounts::Get(sp, SpecialCounts::kFreeSpin) >= kFreeSpin ||
               SpecialCounts::Get(sp, SpecialCounts::kBonus) >= kBonus || SpecialCounts::Get(sp, SpecialCounts::kBonusB) >= kBonusB ||
               SpecialCounts::Get(sp, SpecialCounts::kJackpot) >= kJackpot;
    }

    // ---- the game's own rules ----

    // What one paid spin with a counted special starts as the machine plays it: the free spins it grants (and
    // the multiplier it sets), its bonus games, and the series.
    void PlayFeatures(const SpinValue& v, const StripTables& t, Spin s, Tally& tally, CoinSum& free, CoinSum& bonus) {
        // The award is worked out from the counts and the multiplier in force before this spin.
        const FreeSpinAward award = AwardOf(m_.mode, v.specials);
        // Stored even when just the base game is simulated, because RunSpins prices this spin's
        // lines and the later ones with it.
        spinMultiple_ = award.spinMultiple;
        const int freeSpinCount = SpecialCounts::Get(v.specials, SpecialCounts::kFreeSpin);
        // Four symbols give kFreeSpin3 + 1, which is kFreeSpin4. A count outside three to five
        // gives -1 and is booked under kFreeSpin alone.
        const int countSlot = freeSpinCount >= 3 && freeSpinCount <= 5 ? kFreeSpin3 + freeSpinCount - 3 : -1;
        if (award.freeSpinWin) {
            ++tally.triggers[kFreeSpin];
            if (countSlot >= 0) ++tally.triggers[countSlot];
        }
        if (award.scatterWin && FreeSpinsOfScatterWin(m_.mode) > 0) ++tally.triggers[kScatter];
        // The window is rebuilt inside the lambda, so the cost arises just when PlayBonusGames has
        // to know which BonusA record comes first. s is a copy, so filling in its stops does not
        // touch the caller's spin.
        bonus = PlayBonusGames(m_.mode, v, award, tally, [&] {
            CardType window[5][3];
            StopsOf(t, s);
            for (int j = 0; j < t.Reels(); ++j)
                for (int r = 0; r < 3; ++r) window[j][r] = t.WindowSymbol(j, s.stops[j], r);
            return t.FirstBonusARecord(window);
        });
        if (award.spins > 0 && !m_.baseOnly) {
            // Must follow the assignment to bonus above: PlaySeries adds the bonus games won
            // inside the series to it, and the other order would overwrite them.
            free = PlaySeries(award.spins, tally, bonus);
            if (award.freeSpinWin) {
                // The line wins of the whole series, retriggers included, go to the slot that
                // started it. When both kinds of win occur, FreeSpin takes them.
                tally.wins[kFreeSpin] += free;
                if (countSlot >= 0) tally.wins[countSlot] += free;
            } else {
                tally.wins[kScatter] += free;
            }
        }
    }

    FreeSpinAward AwardOf(GameMode mode, uint32_t specials) const {
        return FreeSpinAwardOf(mode, SpecialCounts::Get(specials, SpecialCounts::kScatter),
                               SpecialCounts::Get(specials, SpecialCounts::kFreeSpin), spinMultiple_);
    }

    // The free spins of one series, every grant inside it played: the machine stays in its free-spin mode
    // until no free spin is left, the wilds of New1Vamo's free spins stay for the rest of the series, and the
    // multiplier is the one the last FreeSpin win set.
    CoinSum PlaySeries(int granted, Tally& tally, CoinSum& bonus) {
        const GameMode mode = m_.freeMode;
        // Spins are drawn from the first table because the multiplier is not known until the
        // specials have been read. The tables of the set share their strips, so the draw can be
        // valued with another one.
        const StripTables& first = m_.free.First();
        StickyMarks marks{};
        bool marked = false;
        CardType window[5][3];
        int64_t left = granted;
        CoinSum coins = 0;
        int64_t played = 0;
        ++tally.series;
        while (left > 0) {
            // The check comes before the spin, so a cut series has played exactly kSeriesBound
            // spins and keeps the coins won so far.
            if (played == kSeriesBound) {
                ++tally.cut;
                break;
            }
            --left;
            ++played;
            Spin s;
            Draw(first, s);
            uint32_t specials = 0;
            if (marked) {
                // Once wilds are held, the drawn window is no longer the one to be paid. It is
                // written out, the wilds are applied, and the specials are counted from the
                // result.
                StopsOf(first, s);
                for (int j = 0; j < 5; ++j)
                    for (int r = 0; r < 3; ++r) window[j][r] = first.WindowSymbol(j, s.stops[j], r);
                ApplyStickyWilds(marks, window, 5);
                for (int j = 0; j < 5; ++j)
                    for (int r = 0; r < 3; ++r) specials += SpecialCounts::Of(window[j][r]);
            } else {
                specials = Specials(first, s);
            }
            const FreeSpinAward award = AwardOf(mode, specials);
            // Set before the lines are valued, so a FreeSpin win inside the series applies to the
            // spin that brings it.
            spinMultiple_ = award.spinMultiple;
            const StripTables& t = m_.free.For(spinMultiple_);
            const SpinValue v = marked ? t.EvaluateWindow(window) : Value(t, s);
            const int64_t win = Coins(v.multiples);
            coins += win;
            ++tally.freeSpins;
            ++tally.counted;
            tally.hits += win != 0;
            // Grants are added to what is left: with 7 spins to go, an award of 8 makes 15.
            left += award.spins;
            if (award.spins > 0) ++tally.triggers[kRetrigger];
            // Bonus wins go to the caller's bonus total, not to the coins of the series.
            bonus += PlayBonusGames(mode, v, award, tally, [&] {
                CardType w[5][3];
                StopsOf(first, s);
                for (int j = 0; j < first.Reels(); ++j)
                    for (int r = 0; r < 3; ++r) w[j][r] = marked ? window[j][r] : first.WindowSymbol(j, s.stops[j], r);
                return t.FirstBonusARecord(w);
            });
            if (HasStickyWilds(mode)) {
                // Without held wilds the spin was valued straight from the tables, so the window
                // has not been written yet.
                if (!marked) {
                    StopsOf(first, s);
                    for (int j = 0; j < 5; ++j)
                        for (int r = 0; r < 3; ++r) window[j][r] = first.WindowSymbol(j, s.stops[j], r);
                }
                // Done after the valuation, so new marks affect the following spins. From then on
                // marked stays true and the series works with written-out windows.
                MarkStickyWilds(window, 5, marks);
                for (const auto& column : marks)
                    for (bool mark : column) marked |= mark;
            }
        }
        tally.freeWin += coins;
        return coins;
    }

    // The bonus games a spin starts, as the machine's own games play them with a player who picks at random
    // (the autoplay driver): the games of core/*Rules.h, the very rules the games follow. firstBonusA answers
    // the WinNum of the spin's first BonusA record (asked only when the spin has records of both kinds).
    template <class FirstBonusA>
    int64_t PlayBonusGames(GameMode mode, const SpinValue& v, const FreeSpinAward& award, Tally& tally,
                           FirstBonusA&& firstBonusA) {
        // One test on the packed counts sends away spins without Bonus, BonusB or Jackpot symbols.
        // Each counter is four bits wide, hence the 15, which is also the number of cells in a
        // window of five reels by three rows.
        constexpr uint32_t kTriggerSymbols = 15u << SpecialCounts::kBonus | 15u << SpecialCounts::kBonusB |
                                             15u << SpecialCounts::kJackpot;
        if ((v.specials & kTriggerSymbols) == 0 && (v.bonusA4 | v.bonusA5) == 0) return 0;
        if (award.freeSpinWin && FreeSpinWinGivesUpBonusGames(mode)) return 0;
        // A game starts when the mode has one for the symbol and the count makes a win; either
        // alone is not enough.
        auto counted = [&](CardType trigger, int shift) {
            return BonusGameOf(mode, trigger) != BonusGame::None &&
                   CountedWinNum(trigger, SpecialCounts::Get(v.specials, shift)) > 0;
        };
        int64_t won = 0;
        // Books a win under its slot and in the running sum, which reaches tally.bonusWin once at
        // the end.
        auto paid = [&](int slot, int64_t win) {
            tally.wins[slot] += win;
            won += win;
        };
        if (counted(CardType::Bonus, SpecialCounts::kBonus)) {
            ++tally.triggers[kBonus];
            // With baseOnly the trigger is still counted but its game is not played, here and for
            // the games below.
            if (!m_.baseOnly)
                paid(kBonus, BonusGameOf(mode, CardType::Bonus) == BonusGame::ChestPick ? PlayChestPick(rng_, m_.bet)
                                                                                        : PlayMultiPick(rng_, m_.bet, m_.lines));
        }
        // Both record counts are added to their slots, but the coins go to kBonusAAny, so in play
        // BonusA4 and BonusA5 show counts without coins.
        if (BonusGameOf(mode, CardType::BonusA) != BonusGame::None && v.bonusA4 + v.bonusA5 > 0) {
            ++tally.triggers[kBonusAAny];
            tally.triggers[kBonusA4] += v.bonusA4;
            tally.triggers[kBonusA5] += v.bonusA5;
            // The game is played once, with the count of the first record the machine lists.
            const int n = v.bonusA5 == 0 ? 4 : v.bonusA4 == 0 ? 5 : firstBonusA();
            if (!m_.baseOnly) paid(kBonusAAny, PlayTreasureGame(rng_, n, m_.bet, m_.lines));
        }
        if (counted(CardType::BonusB, SpecialCounts::kBonusB)) {
            ++tally.triggers[kBonusB];
            if (!m_.baseOnly) paid(kBonusB, PlayBoardWalk(rng_, m_.bet, m_.walk));
        }
        // The mode is not enough here, as its machines differ in the coinGrab flag. Without the
        // flag a jackpot is not counted in play, whereas the model counts jackpots for the whole
        // mode.
        if (m_.coinGrab && counted(CardType::Jackpot, SpecialCounts::kJackpot)) {
            ++tally.triggers[kJackpot];
            if (!m_.baseOnly) paid(kJackpot, PlayCoinGrab(rng_, m_.bet));
        }
        tally.bonusWin += won;
        return won;
    }

    // ---- the payback model of the machines' own test ----

    // The extras one base spin starts in the model.
    void ModelFeatures(const SpinValue& v, Tally& tally, CoinSum& free, CoinSum& bonus) {
        // Unlike PlayFeatures, the model leaves spinMultiple_ alone, so paid spins keep the
        // starting multiplier and a series gets its own as an argument.
        const int freeSpin = SpecialCounts::Get(v.specials, SpecialCounts::kFreeSpin);
        const int bonusCount = SpecialCounts::Get(v.specials, SpecialCounts::kBonus);
        const int scatter = SpecialCounts::Get(v.specials, SpecialCounts::kScatter);
        const int bonusB = SpecialCounts::Get(v.specials, SpecialCounts::kBonusB);
        const int jackpot = SpecialCounts::Get(v.specials, SpecialCounts::kJackpot);
        auto record = [](CardType type, int count) { return CountedWinNum(type, count) > 0; };
        switch (m_.mode) {
            case GameMode::New1Vamo:
                if (record(CardType::FreeSpin, freeSpin)) {
                    ++tally.triggers[kFreeSpin];
                    if (freeSpin <= 5) ++tally.triggers[kFreeSpin3 + freeSpin - 3];
                    if (!m_.baseOnly) {
                        // The model plays its triggers in the order three, four, five symbols, so a larger
                        // count keeps the multiplier of the fives before it.
                        const CoinSum win = ModelVamoFreeGames(SpinMultipleOfFreeSpinWin(freeSpin, kSpinMultiples.back()), tally);
                        tally.wins[kFreeSpin] += win;
                        if (freeSpin <= 5) tally.wins[kFreeSpin3 + freeSpin - 3] += win;
                        free += win;
                    }
                }
                if (record(CardType::Bonus, bonusCount)) {
                    ++tally.triggers[kBonus];
                    if (!m_.baseOnly) {
                        const int64_t win = ChestPickWin(rng_, m_.bet);
                        tally.bonusWin += win;
                        tally.wins[kBonus] += win;
                        bonus += win;
                    }
                }
                break;
            case GameMode::New2Fishman:
                if (record(CardType::Bonus, bonusCount)) {
                    ++tally.triggers[kBonus];
                    if (!m_.baseOnly) {
                        const int64_t d = MultiPickSum(rng_);
                        tally.pickSum += d;
                        // This per-spin value feeds the sums of squares alone. The reported total
                        // comes from pickSum, truncated once: at bet 10 on 4 lines, two sums of 5
                        // give 12 + 12 = 24 spin by spin but 100 / 4 = 25 together.
                        bonus += LineBetPrize(d, m_.bet, m_.lines);
                    }
                }
                break;
            case GameMode::New3atk:
                if (record(CardType::Scatter, scatter)) {
                    ++tally.triggers[kScatter];
                    if (!m_.baseOnly) {
                        const CoinSum win = ModelAtkFreeGames(tally);
                        tally.wins[kScatter] += win;
                        free += win;
                    }
                }
                break;
            case GameMode::New4Hexbrea:
                // One game per record, the fours first: with two fours and one five, k 0 and 1
                // play with 4 and k 2 with 5.
                for (int k = 0; k < v.bonusA4 + v.bonusA5; ++k) {
                    const int n = k < v.bonusA4 ? 4 : 5;
                    ++tally.triggers[n == 4 ? kBonusA4 : kBonusA5];
                    if (!m_.baseOnly) {
                        const int64_t win = TreasureGameWin(rng_, n, m_.bet, m_.lines);
                        tally.bonusWin += win;
                        tally.wins[n == 4 ? kBonusA4 : kBonusA5] += win;
                        bonus += win;
                    }
                }
                if (record(CardType::BonusB, bonusB)) {
                    ++tally.triggers[kBonusB];
                    if (!m_.baseOnly) {
                        const int64_t win = BoardWalkWin(rng_, m_.bet);
                        tally.bonusWin += win;
                        tally.wins[kBonusB] += win;
                        bonus += win;
                    }
                }
                break;
            case GameMode::Old18200B7:
                if (record(CardType::Jackpot, jackpot)) ++tally.triggers[kJackpot];
                break;
            default: break;
        }
    }

    // Ten free spins at three times the pays; in the model every scatter win among them adds ten more.
    CoinSum ModelAtkFreeGames(Tally& tally) {
        const StripTables& t = m_.free.First();
        const int grant = FreeSpinsOfScatterWin(GameMode::New3atk);
        Spin s;
        CoinSum coins = 0;
        int64_t left = grant;
        ++tally.series;
        // Since each scatter win adds a full grant, left can grow faster than it is used up; the
        // bound ends such a series and counts it as cut.
        for (int64_t played = 0; left > 0; ++played) {
            if (played == kSeriesBound) {
                ++tally.cut;
                break;
            }
            --left;
            Draw(t, s);
            const SpinValue v = Value(t, s);
            const int64_t win = Coins(v.multiples);
            coins += win;
            ++tally.freeSpins;
            ++tally.counted;
            tally.hits += win != 0;
            if (CountedWinNum(CardType::Scatter, SpecialCounts::Get(v.specials, SpecialCounts::kScatter)) > 0) {
                left += grant;
                ++tally.triggers[kRetrigger];
            }
        }
        tally.freeWin += coins;
        return coins;
    }

    // Eight free spins at the trigger's multiplier; every wild that lands stays for the spins after it. The
    // grants inside are not played in the model.
    CoinSum ModelVamoFreeGames(int spinMultiple, Tally& tally) {
        // One table serves the whole series because the multiplier does not change inside it.
        const StripTables& t = m_.free.For(spinMultiple);
        StickyMarks marks{};
        CardType window[5][3];
        Spin s;
        CoinSum coins = 0;
        ++tally.series;
        for (int spin = 0; spin < FreeSpinsOfFreeSpinWin(GameMode::New1Vamo); ++spin) {
            Draw(t, s);
            StopsOf(t, s);
            for (int j = 0; j < 5; ++j)
                for (int r = 0; r < 3; ++r) window[j][r] = t.WindowSymbol(j, s.stops[j], r);
            // The order of a spin matters: held wilds are applied, the window is valued, and just
            // then are its wilds marked for the spins to come.
            ApplyStickyWilds(marks, window, 5);
            const SpinValue v = t.EvaluateWindow(window);
            const int64_t win = Coins(v.multiples);
            coins += win;
            ++tally.freeSpins;
            ++tally.counted;
            tally.hits += win != 0;
            MarkStickyWilds(window, 5, marks);
        }
        tally.freeWin += coins;
        return coins;
    }

    // A reference, so the Model must outlive the worker; RunSimulation joins its threads before
    // the Model goes out of scope.
    const Model& m_;
    Xoshiro256 rng_;
    int64_t perLine_ = 0;
    double perBet_ = 0;
    // The machine's multiplier: set by FreeSpin wins, never reset (it matters only where the mode pays by it).
    int spinMultiple_ = kStartSpinMultiple;
};

std::optional<ReelStrips> LoadStrips(GameMode mode, const std::optional<ReelStrips>& given, std::string* error,
                                     std::string_view own = {}) {
    // Strips handed in by the caller take precedence over the stored text, a machine's own strips
    // included.
    if (given) return given;
    auto strips = LevelData::instance().ReadCardsType(mode, own);
    if (!strips && error) *error = "the strips of " + std::string(GameModeName(mode)) + " cannot be read (" + LevelData::ResourcePath(mode, own) + ")";
    return strips;
}

// What the rules leave out or count without paying, for the report.
std::vector<std::string> NotesOf(const Model& model) {
    std::vector<std::string> notes;
    // The first note that applies ends the list, so a base-only run of the model is described as
    // base-only.
    if (model.baseOnly) {
        notes.push_back("the base game alone: no free spin and no bonus game is played");
        return notes;
    }
    if (model.rules == SimulationRules::Model) {
        notes.push_back("the payback model of the machines' own test: not the game's own rules (simulate without "
                        "--model plays those)");
        return notes;
    }
    if (model.machine) {
        std::string games;
        for (std::string_view g : {model.machine->bonusGame, model.machine->bonusBGame})
            if (!g.empty()) games += (games.empty() ? "" : " and ") + std::string(g);
        notes.push_back("the bonus games of " + model.machine->Name() + (games.empty() ? ": none" : ": " + games) +
                        ", played by a player who picks at random");
    }
    return notes;
}
}  // namespace

std::string_view SimulationRulesName(SimulationRules rules) {
    return rules == SimulationRules::Play ? "the game's own rules" : "the payback model of the machines' own test";
}

// A free-spin mode uses the line counts of the mode it is entered from. The last count of the list
// is taken, or 1 when the list is empty.
int DefaultLines(GameMode mode) {
    auto counts = CardsMultipleSetting::GetLimitLines(BaseModeOf(mode));
    return counts.empty() ? 1 : counts.back();
}

std::optional<SimulationResult> RunSimulation(const SimulationOptions& options, std::string* error) {
    const GameMode mode = options.mode;
    Model model;
    model.mode = mode;
    model.freeMode = FreeSpinModeOf(mode);
    // Zero or a negative number of lines asks for the mode's default.
    model.lines = options.lines > 0 ? options.lines : DefaultLines(mode);
    model.bet = options.bet;
    model.rules = options.rules;
    model.baseOnly = options.baseOnly;
    if (!options.machine.empty()) {
        model.machine = MachineTable::Find(options.machine);
        // Base modes are compared, so a New1Vamo machine is also accepted when New1VamoFreeSpin is
        // simulated.
        if (!model.machine || BaseModeOf(model.machine->mode) != BaseModeOf(mode)) {
            if (error) *error = "\"" + options.machine + "\" is not a machine of " + std::string(GameModeName(mode));
            return std::nullopt;
        }
    } else {
        // Without a name the first row of the mode stands in. For Old18200B7 that is
        // Old18200B7PeaPrincess, which has no coin grab, so simulating that game requires naming
        // its machine.
        for (const MachineInfo& row : MachineTable::All())
            if (row.mode == BaseModeOf(mode)) {
                model.machine = &row;
                break;
            }
    }
    if (model.machine) {
        model.coinGrab = model.machine->coinGrab;
        // The wheel of Thumbelina's walk counts its steps from the pointer's far side.
        model.walk = model.machine->bonusBGame == "New4ThumbelinaBonusB" ? BoardWalkVariant::Wheel : BoardWalkVariant::Board;
    }
    // Checked before any table is built, since the bet and the line count are used as divisors
    // later.
    if (model.lines > 50 || options.bet <= 0 || options.spins < 0) {
        if (error) *error = "lines must be 1 to 50, the bet above 0 and the spins not negative";
        return std::nullopt;
    }
    // A machine with strips of its own plays them in the mode it starts in.
    const std::string_view own = model.machine && model.machine->mode == mode ? model.machine->strips : std::string_view{};
    auto strips = LoadStrips(mode, options.strips, error, own);
    if (!strips) return std::nullopt;
    model.base.Build(mode, *strips, model.lines);
    // With baseOnly the free tables stay unbuilt and their pointers null. That holds because each
    // call that starts a series is guarded by the same flag.
    if (!options.baseOnly) {
        // The free-spin mode reads its own strips when it has a text of its own (New1VamoFreeSpin), else the
        // strips of the mode it is entered from (New3atkFreeSpin, and the modes that play free spins on themselves).
        std::optional<ReelStrips> freeStrips = strips;
        // When both modes read the same strips, the base strips are reused and options.freeStrips
        // has no effect.
        if (StripSourceMode(model.freeMode) != StripSourceMode(mode)) {
            freeStrips = LoadStrips(model.freeMode, options.freeStrips, error);
            if (!freeStrips) return std::nullopt;
        }
        model.free.Build(model.freeMode, *freeStrips, model.lines);
    }

    const int threads = std::max(1, options.threads);
    // Sized before the threads start and not resized afterwards, so the references the workers
    // hold stay valid.
    std::vector<Tally> tallies(threads);
    std::vector<std::atomic<int64_t>> done(threads);
    for (auto& d : done) d.store(0);
    // The clock starts after the tables are built, so the speed figure leaves their cost out.
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        // The remainder goes to the first threads: 10 spins on 4 threads are shared as 3, 3, 2 and
        // 2.
        const int64_t share = options.spins / threads + (t < options.spins % threads ? 1 : 0);
        // Each thread gets a seed of its own, with unsigned wraparound. A run can be repeated with
        // the same seed and thread count; another thread count gives other draws.
        const uint64_t seed = options.seed + 0x9e3779b97f4a7c15ull * static_cast<uint64_t>(t);
        pool.emplace_back([&model, &tallies, &done, t, share, seed] {
            Worker worker(model, seed);
            worker.Run(share, tallies[t], done[t]);
        });
    }
    if (options.progress) {
        std::atomic<bool> finished{false};
        // A helper thread does the joining, which leaves the calling thread free to poll the
        // counters and run the callback itself.
        std::thread joiner([&] {
            for (auto& thread : pool) thread.join();
            finished = true;
        });
        while (!finished) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            int64_t sum = 0;
            for (auto& d : done) sum += d.load(std::memory_order_relaxed);
            options.progress(sum, options.spins);
        }
        joiner.join();
    } else {
        for (auto& thread : pool) thread.join();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    SimulationResult result;
    result.rules = options.rules;
    result.mode = mode;
    if (model.machine) result.machine = model.machine->Name();
    result.spins = options.spins;
    result.lines = model.lines;
    result.bet = model.bet;
    result.threads = threads;
    result.seed = options.seed;
    result.seconds = seconds;
    // The cast comes before the multiplication, so the product is formed in CoinSum.
    result.totalBet = static_cast<CoinSum>(options.spins) * model.bet;
    int64_t pickSum = 0;
    std::array<int64_t, kSlotCount> triggers{};
    std::array<CoinSum, kSlotCount> wins{};
    for (const Tally& t : tallies) {
        result.baseWin += t.baseWin;
        result.freeWin += t.freeWin;
        result.bonusWin += t.bonusWin;
        result.baseHits += t.baseHits;
        result.hits += t.hits;
        result.countedSpins += t.counted;
        result.freeSpins += t.freeSpins;
        result.series += t.series;
        result.cutSeries += t.cut;
        pickSum += t.pickSum;
        result.sumSquares += t.sumX2;
        result.baseSquares += t.base2;
        result.freeSquares += t.free2;
        result.bonusSquares += t.bonus2;
        for (int k = 0; k < kSlotCount; ++k) {
            triggers[k] += t.triggers[k];
            wins[k] += t.wins[k];
        }
    }
    // The model values its pick bonus once over every pick of the run.
    if (model.rules == SimulationRules::Model && mode == GameMode::New2Fishman) {
        // Replaces the sum gathered from the tallies, to which this mode adds nothing in the
        // model.
        result.bonusWin = wins[kBonus] = static_cast<CoinSum>(model.bet) * pickSum / model.lines;
    }
    std::vector<int> slots = SlotsOf(mode, model.rules);
    // The mode's fixed slots come first, even with a count of zero; others that counted something
    // follow in enum order.
    for (int k = 0; k < kSlotCount; ++k)
        if (triggers[k] > 0 && std::find(slots.begin(), slots.end(), k) == slots.end()) slots.push_back(k);
    for (int slot : slots) {
        FeatureTally tally{kSlotNames[slot], triggers[slot], wins[slot], {}};
        if (model.rules == SimulationRules::Play && !model.baseOnly) {
            if (slot == kBonus || slot == kBonusAAny || slot == kBonusB || slot == kJackpot)
                tally.note = "games played, by a player who picks at random";
            if (slot == kBonusA4 || slot == kBonusA5) tally.note = "BonusA line records (one game a spin)";
            if (slot == kRetrigger) tally.note = "free spins granted inside free spins, all played";
        }
        result.triggers.push_back(tally);
    }
    result.notes = NotesOf(model);
    if (result.cutSeries > 0)
        result.notes.push_back(std::to_string(result.cutSeries) + " free-spin series were cut at a million spins: "
                               "these strips grant more free spins than a series uses");
    return result;
}

// Mean, sample standard deviation and 95% normal interval from running sums. The values 1 and 3
// give sum 4 and squares 10, so the mean is 2, the variance (10 - 2 * 4) / 1 = 2 and the interval
// about 0.04 to 3.96. No values give the default figure.
ReturnFigure MeanWithInterval(double sum, double sumSquares, int64_t n) {
    ReturnFigure f;
    if (n <= 0) return f;
    const double count = static_cast<double>(n);
    f.mean = sum / count;
    // Rounding can push the difference slightly below zero when the values are nearly equal; the
    // max keeps the square root from giving NaN.
    if (n >= 2) f.standardDeviation = std::sqrt(std::max(0.0, (sumSquares - count * f.mean * f.mean) / (count - 1)));
    const double half = 1.959964 * f.standardDeviation / std::sqrt(count);
    f.low = f.mean - half;
    f.high = f.mean + half;
    return f;
}

ReturnFigure MeanWithInterval(const std::vector<double>& values) {
    double sum = 0, squares = 0;
    for (double v : values) {
        sum += v;
        squares += v * v;
    }
    return MeanWithInterval(sum, squares, static_cast<int64_t>(values.size()));
}

// Free spins cost nothing, so each share is measured against the paid bets alone. A run of zero
// spins gives 0 instead of dividing by zero.
double SimulationResult::ShareOfBet(CoinSum coins) const {
    return totalBet > 0 ? static_cast<double>(coins) / static_cast<double>(totalBet) : 0;
}
double SimulationResult::Rtp() const { return ShareOfBet(baseWin + freeWin + bonusWin); }
double SimulationResult::BaseRtp() const { return ShareOfBet(baseWin); }
double SimulationResult::FreeRtp() const { return ShareOfBet(freeWin); }
double SimulationResult::BonusRtp() const { return ShareOfBet(bonusWin); }
// Multiplying the return by the spins restores the sum of wins in bets, the unit of the squares:
// 45000 coins over 1000 spins at bet 50 is a return of 0.9, and 0.9 * 1000 = 900 = 45000 / 50.
ReturnFigure SimulationResult::Total() const { return MeanWithInterval(Rtp() * static_cast<double>(spins), sumSquares, spins); }
ReturnFigure SimulationResult::Base() const { return MeanWithInterval(BaseRtp() * static_cast<double>(spins), baseSquares, spins); }
ReturnFigure SimulationResult::Free() const { return MeanWithInterval(FreeRtp() * static_cast<double>(spins), freeSquares, spins); }
ReturnFigure SimulationResult::Bonus() const { return MeanWithInterval(BonusRtp() * static_cast<double>(spins), bonusSquares, spins); }
// Counts paid and free spins together, while BaseHitRate looks at the paid spins alone.
double SimulationResult::HitRate() const { return countedSpins > 0 ? static_cast<double>(hits) / static_cast<double>(countedSpins) : 0; }
double SimulationResult::BaseHitRate() const { return spins > 0 ? static_cast<double>(baseHits) / static_cast<double>(spins) : 0; }
double SimulationResult::StandardDeviation() const { return Total().standardDeviation; }
double SimulationResult::RtpLow() const { return Total().low; }
double SimulationResult::RtpHigh() const { return Total().high; }
double SimulationResult::SpinsPerSecond() const { return seconds > 0 ? static_cast<double>(spins) / seconds : 0; }
// The pointer leads into triggers, so it is valid as long as this result exists and that vector is
// not changed.
const FeatureTally* SimulationResult::FindTrigger(const std::string& name) const {
    for (const auto& t : triggers)
        if (t.name == name) return &t;
    return nullptr;
}
// Zero can mean a trigger that did not occur or a name that is not in the list; FindTrigger tells
// the two apart.
int64_t SimulationResult::Trigger(const std::string& name) const {
    const FeatureTally* t = FindTrigger(name);
    return t ? t->count : 0;
}
