/*
 * Turns strips, paylines and paytable into lookup tables, so that valuing a window needs no line
 * rules at run time. The constructor first stores what each stop shows, then the pay of each final
 * reading state, or of each symbol triple on the three-reel machine. For five reels it goes on to
 * pair tables and, on request, triple tables, which depend on everything built before them. Pays
 * already include the mode and the spin multiple, so another multiple needs another object.
 * EvaluateWindow and FirstBonusARecord use the same tables for windows given as symbols.
 */
#include "core/StripTables.h"

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "core/RewardLines.h"
#include "base/Report.h"

// The states depend on the line rules alone, not on mode or pays, so one instance serves every
// table. It is built at the first call, and the language makes that initialisation thread-safe.
const LineAutomaton& LineAutomaton::Get() {
    static const LineAutomaton automaton;
    return automaton;
}

LineAutomaton::LineAutomaton() {
    // Every state reachable from the empty run, found breadth first; the successor of a stopped run is itself.
    auto key = [](const LineRun& r) {
        // Packs the run into one number, unique while n and w stay below 8. Type index 3, n 2, w 1
        // and still running give ((3 x 8 + 2) x 8 + 1) x 2 = 418.
        return ((static_cast<int>(r.t) * 8 + r.n) * 8 + r.w) * 2 + (r.stopped ? 1 : 0);
    };
    std::map<int, uint16_t> ids;
    // The empty run must be state 0: Start and LineState both begin there.
    states_.push_back(LineRun{});
    ids[key(states_[0])] = 0;
    for (size_t i = 0; i < states_.size(); ++i) {
        for (int x = 0; x < kCardTypeCount; ++x) {
            // A copy, not a reference: states_ grows inside this loop, and push_back may move its
            // elements.
            LineRun run = states_[i];
            // A run of six symbols becomes its own successor. This bounds n, so the search ends
            // and the key stays unique.
            if (run.n < 6) run.Step(CardTypeFromIndex(x));
            // The id offered is the position the run would take in states_; emplace keeps the
            // existing id when the key is already known. Successors are appended in symbol order,
            // which gives the layout state x kCardTypeCount + symbol that Next reads.
            auto [it, added] = ids.emplace(key(run), static_cast<uint16_t>(states_.size()));
            if (added) states_.push_back(run);
            next_.push_back(it->second);
        }
    }
}

// Gives a one in the symbol's own four-bit field, so counts can be added as plain integers. Two
// Scatter and one Bonus give 2 + 256 = 258. Five reels of three rows reach at most 15, so a field
// cannot carry into the next.
uint32_t SpecialCounts::Of(CardType x) {
    switch (x) {
        case CardType::Scatter: return 1u << kScatter;
        case CardType::FreeSpin: return 1u << kFreeSpin;
        case CardType::Bonus: return 1u << kBonus;
        case CardType::BonusB: return 1u << kBonusB;
        case CardType::Jackpot: return 1u << kJackpot;
        default: return 0;
    }
}

namespace {
// The tables add integers where SpinEvaluator adds floats; the two sums agree as long as the
// multiples are whole. A multiple of 2.5 would be logged and stored as 2.
int32_t WholeMultiple(float multiple) {
    const auto whole = static_cast<int32_t>(multiple);
    if (static_cast<float>(whole) != multiple) {
        Report::Error("StripTables: a multiple of " + std::to_string(multiple) + " is not whole; it is truncated");
    }
    return whole;
}
}  // namespace

StripTables::StripTables(GameMode mode, const ReelStrips& strips, int lines, int spinMultiple, bool drawTables)
    : mode_(mode), lines_(lines) {
    CardsMultipleSetting pays(mode);
    reels_ = std::min<int>(static_cast<int>(strips.size()), mode == GameMode::Old18200B7 ? 3 : 5);
    // The count must not exceed the fifty rows of the payline table.
    for (int l = 0; l < lines_; ++l) lineRows_.push_back(OriginalRewardLines_Five[l]);
    for (int j = 0; j < reels_; ++j) {
        const ReelStrip& strip = strips[j];
        // A strip of ten symbols has nine starts, 0 to 8, the same range as
        // SpinEvaluator::GetRandomResult. An empty strip still gets one stop, showing None, so the
        // later tables have a row to index.
        stops_[j] = std::max(1, static_cast<int>(strip.size()) - 1);
        for (int s = 0; s < stops_[j]; ++s) {
            uint32_t specials = 0;
            for (int r = 0; r < 3; ++r) {
                const CardType x = strip.empty() ? CardType::None : strip[(s + r) % strip.size()];
                windows_[j].push_back(x);
                specials += SpecialCounts::Of(x);
            }
            specials_[j].push_back(specials);
            for (int l = 0; l < lines_; ++l) {
                // Resolving the payline row here leaves one lookup per line and reel in the loops.
                // The symbols lie stop by stop, with the lines in order inside each stop.
                lineSymbols_[j].push_back(static_cast<uint8_t>(windows_[j][s * 3 + lineRows_[l][j]]));
            }
        }
    }
    // Counts below three keep a pay of 0, and counts above five pay as five: seven scatters read
    // entry 3, as five do.
    for (int c = 3; c < 16; ++c) {
        scatterPay_[c] = ScatterModeMultiple(mode, spinMultiple) * PayAt(pays.mul_Scatter, std::min(c, 5) - 2);
    }

    if (mode == GameMode::Old18200B7) {
        // The index is the three symbols read as digits in base kCardTypeCount, leftmost first.
        // EvaluateWindow and OldLinePay compute the same index.
        oldPay_.assign(kCardTypeCount * kCardTypeCount * kCardTypeCount, 0);
        for (int a = 0; a < kCardTypeCount; ++a)
            for (int b = 0; b < kCardTypeCount; ++b)
                for (int c = 0; c < kCardTypeCount; ++c) {
                    auto out = ReadOldLine(CardTypeFromIndex(a), CardTypeFromIndex(b), CardTypeFromIndex(c), pays);
                    oldPay_[(a * kCardTypeCount + b) * kCardTypeCount + c] = out.record ? WholeMultiple(out.multiple) : 0;
                }
        // The automaton tables stay empty for this mode, so the three-reel paths must branch off
        // before they touch next_, pay_ or trigger_.
        return;
    }

    const LineAutomaton& automaton = LineAutomaton::Get();
    next_ = automaton.NextTable();
    // A fully read line is described by its final state alone, so pay and trigger need one entry
    // per state, whatever the line or the stops.
    for (int id = 0; id < automaton.StateCount(); ++id) {
        const LineRun& run = automaton.State(id);
        const LineOutcome out = FinishLine(run, mode, spinMultiple, pays);
        pay_.push_back(out.record ? WholeMultiple(out.multiple) : 0);
        // One bit per record length lets the loops count without branching: trigger & 1 adds to
        // bonusA4 and trigger >> 1 adds to bonusA5.
        uint8_t trigger = 0;
        if (out.record && run.t == CardType::BonusA && run.n == 4) trigger = 1;
        if (out.record && run.t == CardType::BonusA && run.n == 5) trigger = 2;
        trigger_.push_back(trigger);
    }
    if (reels_ == 5) {
        BuildPairs(false);
        if (mode == GameMode::New4Hexbrea) BuildPairs(true);
        // The prefixes count a pair's running lines in 16 bits: at most Stops(2) x lines of them (68 x 50 on
        // the longest strips of a mode). Longer strips are valued from their stops instead.
        if (drawTables && stops_[2] * lines_ > std::numeric_limits<uint16_t>::max()) {
            Report::Error("StripTables: reel 3 is too long for the tables of the draw; the spins are valued from their stops");
            drawTables = false;
        }
        if (drawTables) {
            for (int side = 0; side < 2; ++side) {
                const int ja = side == 0 ? 0 : 3, jb = ja + 1;
                // The second stop runs fastest, so a pair's position equals first x stops of the
                // second reel + second. With 20 stops on reel 2, front 43 is stops 2 and 3.
                for (int a = 0; a < stops_[ja]; ++a)
                    for (int b = 0; b < stops_[jb]; ++b)
                        pairStops_[size_t(side)].push_back({static_cast<uint16_t>(a), static_cast<uint16_t>(b)});
            }
            // Specials are summed per pair and the two line symbols packed in 16 bits, so a draw
            // makes one access per pair where it would make two. The low byte is the reel read
            // first after reel 3.
            for (const auto& [a, b] : pairStops_[0]) {
                frontSpecials_.push_back(specials_[0][a] + specials_[1][b]);
                for (int l = 0; l < lines_; ++l)
                    frontSymbols_.push_back(static_cast<uint16_t>(LineSymbol(1, b, l) | LineSymbol(0, a, l) << 8));
            }
            for (const auto& [a, b] : pairStops_[1]) {
                backSpecials_.push_back(specials_[3][a] + specials_[4][b]);
                for (int l = 0; l < lines_; ++l)
                    backSymbols_.push_back(static_cast<uint16_t>(LineSymbol(3, a, l) | LineSymbol(4, b, l) << 8));
            }
            // Must follow the filling of pairStops_, whose order gives the triples their pair
            // index.
            BuildTriples(false);
            if (mode == GameMode::New4Hexbrea) BuildTriples(true);
            hasDrawTables_ = true;
        }
    }
}

void StripTables::BuildTriples(bool leftward) {
    // The first three reels a pass reads: reels 1, 2, 3 (by front and middle) or reels 5, 4, 3 (by back and
    // middle). A line that has stopped by then keeps its pay whatever the last two reels show, so its pay is
    // summed into the prefix; the others run on. (So does a stopped line whose pay the prefix cannot hold, or
    // one that still makes a trigger; after three reels none does.)
    auto& prefixes = leftward ? triplesL_ : triplesR_;
    auto& base = leftward ? tripleBaseL_ : tripleBaseR_;
    auto& entries = leftward ? tripleEntriesL_ : tripleEntriesR_;
    const auto& pairs = pairStops_[leftward ? 1 : 0];
    const LineAutomaton& automaton = LineAutomaton::Get();
    prefixes.clear();
    base.clear();
    entries.clear();
    prefixes.reserve(pairs.size() * static_cast<size_t>(PrefixStride()));
    for (const auto& [a, b] : pairs) {
        // Pairs are stored in screen order, so the leftward pass swaps them: reel 5 is read before
        // reel 4.
        const int first = leftward ? b : a, second = leftward ? a : b;  // the stops of the reels read first, second
        const int jFirst = leftward ? 4 : 0, jSecond = leftward ? 3 : 1;
        base.push_back(static_cast<uint32_t>(entries.size()));
        // Offsets count from the pair's own base, which keeps them within 16 bits; the constructor
        // has checked stops x lines against that limit.
        auto offset = [&] { return static_cast<uint16_t>(entries.size() - base.back()); };
        for (int m = 0; m < stops_[2]; ++m) {
            Prefix prefix{offset(), 0};
            for (int l = 0; l < lines_; ++l) {
                uint16_t st = Next(automaton.Start(), LineSymbol(jFirst, first, l));
                st = Next(st, LineSymbol(jSecond, second, l));
                st = Next(st, LineSymbol(2, m, l));
                // With three lines of which one has stopped at a pay of 5, the prefix holds 5 and
                // two entries follow. A sum that would pass 65535 leaves the line among the
                // entries, where its pay is added at evaluation.
                const bool finished = automaton.State(st).stopped && trigger_[st] == 0 && pay_[st] >= 0 &&
                                      prefix.pay + pay_[st] <= std::numeric_limits<uint16_t>::max();
                if (finished) prefix.pay = static_cast<uint16_t>(prefix.pay + pay_[st]);
                else entries.push_back({st, static_cast<uint8_t>(l)});
            }
            prefixes.push_back(prefix);
        }
        // A closing prefix, so that the last stop of reel 3 also finds the end of its entries in
        // the next prefix.
        prefixes.push_back({offset(), 0});
    }
}

void StripTables::BuildPairs(bool leftward) {
    // The first two reels read: reels 1 and 2, or reels 5 and 4 for the leftward pass. A run that has
    // stopped by then holds at most one symbol and pays nothing, so only running lines are kept.
    const int ja = leftward ? 4 : 0;
    const int jb = leftward ? 3 : 1;
    auto& offsets = leftward ? pairOffsetsL_ : pairOffsetsR_;
    auto& entries = leftward ? pairEntriesL_ : pairEntriesR_;
    offsets.clear();
    entries.clear();
    const LineAutomaton& automaton = LineAutomaton::Get();
    for (int a = 0; a < stops_[ja]; ++a) {
        for (int b = 0; b < stops_[jb]; ++b) {
            // One offset per pair, in the order a x stops of the second reel + b that PairBegin
            // computes. Offsets 0, 4, 9 mean that the second pair owns entries 4 to 8.
            offsets.push_back(static_cast<uint32_t>(entries.size()));
            for (int l = 0; l < lines_; ++l) {
                uint16_t st = Next(automaton.Start(), LineSymbol(ja, a, l));
                st = Next(st, LineSymbol(jb, b, l));
                if (!automaton.State(st).stopped) entries.push_back({st, static_cast<uint8_t>(l)});
            }
        }
    }
    // Closes the last pair, for which PairEnd reads one offset further.
    offsets.push_back(static_cast<uint32_t>(entries.size()));
}

// Reads to the last reel without an early exit; a stopped state leads back to itself, so the extra
// steps change nothing.
uint16_t StripTables::LineState(const CardType window[][3], int l, int pass) const {
    const auto& rows = lineRows_[l];
    uint16_t st = 0;
    for (int k = 0; k < reels_; ++k) {
        const int j = pass == 0 ? k : reels_ - 1 - k;
        st = Next(st, static_cast<uint8_t>(window[j][rows[j]]));
    }
    return st;
}

int StripTables::FirstBonusARecord(const CardType window[][3]) const {
    // Three-reel tables have no trigger entries, so this must return before trigger_ is read.
    if (reels_ == 3) return 0;
    const int passes = mode_ == GameMode::New4Hexbrea ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (int l = 0; l < lines_; ++l) {
            const uint16_t st = LineState(window, l, pass);
            // The first line found decides, even if a later line holds a longer record.
            if (trigger_[st]) return (trigger_[st] & 1) ? 4 : 5;
        }
    }
    return 0;
}

SpinValue StripTables::EvaluateWindow(const CardType window[][3]) const {
    SpinValue v;
    for (int j = 0; j < reels_; ++j)
        for (int r = 0; r < 3; ++r) v.specials += SpecialCounts::Of(window[j][r]);
    // Scatter pays once for the window, wherever the symbols stand, while the loops below add pay
    // per line.
    int32_t total = scatterPay_[SpecialCounts::Get(v.specials, SpecialCounts::kScatter)];
    if (reels_ == 3) {
        for (int l = 0; l < lines_; ++l) {
            const auto& rows = lineRows_[l];
            const int index = (static_cast<int>(window[0][rows[0]]) * kCardTypeCount + static_cast<int>(window[1][rows[1]])) *
                                  kCardTypeCount + static_cast<int>(window[2][rows[2]]);
            total += oldPay_[index];
        }
        v.multiples = total;
        return v;
    }
    // With two passes a line is valued once in each direction and both pays count, matching the
    // separate records that JudgeReward makes.
    const int passes = mode_ == GameMode::New4Hexbrea ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (int l = 0; l < lines_; ++l) {
            const uint16_t st = LineState(window, l, pass);
            total += pay_[st];
            v.bonusA4 += trigger_[st] & 1;
            v.bonusA5 += trigger_[st] >> 1;
        }
    }
    v.multiples = total;
    return v;
}
