#include "core/ExactReturn.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <thread>

#include "core/CardsMultipleSetting.h"
#include "core/FeatureRules.h"
#include "core/StripTables.h"

namespace {
using Entry = StripTables::Entry;

// The combinations counted by the sum of multiples they pay (every pay is a whole multiple), from which the
// coins, their squares and the hits follow exactly at the end: the walk itself only adds counts.
struct Accumulator {
    static constexpr size_t kDense = size_t{1} << 20;
    std::vector<uint64_t> dense;                   // by multiples below kDense
    std::map<int64_t, uint64_t> sparse;            // the rare larger sums
    uint64_t bonusA4 = 0, bonusA5 = 0, bonusAAny = 0;

    void Add(int64_t multiples, uint64_t weight) {
        if (multiples >= 0 && static_cast<size_t>(multiples) < kDense) {
            if (static_cast<size_t>(multiples) >= dense.size()) dense.resize(static_cast<size_t>(multiples) + 1, 0);
            dense[static_cast<size_t>(multiples)] += weight;
        } else {
            sparse[multiples] += weight;
        }
    }
    template <class F>
    void ForEach(F&& f) const {
        for (size_t m = 0; m < dense.size(); ++m)
            if (dense[m]) f(static_cast<int64_t>(m), dense[m]);
        for (const auto& [m, w] : sparse) f(m, w);
    }
    void Add(const Accumulator& o) {
        o.ForEach([this](int64_t m, uint64_t w) { Add(m, w); });
        bonusA4 += o.bonusA4;
        bonusA5 += o.bonusA5;
        bonusAAny += o.bonusAAny;
    }
};

// Scatter counts that a set of reels can add, with the number of stop combinations giving each.
using ScatterHistogram = std::vector<uint64_t>;

class Enumerator {
public:
    Enumerator(const StripTables& t) : t_(t) {
        // tails_[j]: the scatter histogram of reels j .. last.
        const int reels = t.Reels();
        tails_.assign(reels + 1, ScatterHistogram{1});
        for (int j = reels - 1; j >= 0; --j) {
            ScatterHistogram reel(4, 0);
            for (int s = 0; s < t.Stops(j); ++s) ++reel[SpecialCounts::Get(t.Specials(j, s), SpecialCounts::kScatter)];
            ScatterHistogram out(tails_[j + 1].size() + 3, 0);
            for (size_t a = 0; a < reel.size(); ++a)
                for (size_t b = 0; b < tails_[j + 1].size(); ++b) out[a + b] += reel[a] * tails_[j + 1][b];
            tails_[j] = out;
            if (j == 2) middle_ = reel;
        }
        if (t.HasLeftwardPass()) BuildColumns();
        else if (!t.IsThreeReel()) BuildGroups();  // the rightward walk reads reels by groups of stops
    }

    static void Count(Accumulator& acc, int64_t multiples, uint64_t weight) { acc.Add(multiples, weight); }

    void Triggers(Accumulator& acc, int a4, int a5, uint64_t weight) const {
        acc.bonusA4 += static_cast<uint64_t>(a4) * weight;
        acc.bonusA5 += static_cast<uint64_t>(a5) * weight;
        if (a4 + a5 > 0) acc.bonusAAny += weight;
    }

    // Every line has ended: the reels from j on (or the middle reel alone) only add scatters.
    void Tail(Accumulator& acc, int64_t constant, int scatter, int j, int a4, int a5, uint64_t weight = 1,
              bool middleOnly = false) const {
        const ScatterHistogram& h = middleOnly ? middle_ : tails_[j];
        uint64_t total = 0;
        for (size_t c = 0; c < h.size(); ++c) {
            if (h[c] == 0) continue;
            Count(acc, constant + t_.ScatterPay(scatter + static_cast<int>(c)), h[c] * weight);
            total += h[c];
        }
        Triggers(acc, a4, a5, total * weight);
    }

    static int ScatterOf(uint32_t specials) { return SpecialCounts::Get(specials, SpecialCounts::kScatter); }

    // The stops of reel j grouped by what the lines still running can see of them: the symbols in the rows of
    // a mask (bit r: row r) and the scatter count of the column. Stops of one group lead to the same totals,
    // so each group is read once, weighted by its stops.
    struct StopGroup {
        int stop;
        uint64_t weight;
    };
    void BuildGroups() {
        for (int j = 0; j < t_.Reels(); ++j) {
            for (int mask = 0; mask < 8; ++mask) {
                std::map<std::array<int, 4>, size_t> seen;
                auto& groups = groups_[size_t(j)][size_t(mask)];
                for (int s = 0; s < t_.Stops(j); ++s) {
                    std::array<int, 4> key{ScatterOf(t_.Specials(j, s)), -1, -1, -1};
                    for (int r = 0; r < 3; ++r)
                        if (mask >> r & 1) key[size_t(r) + 1] = static_cast<int>(t_.WindowSymbol(j, s, r));
                    auto [it, added] = seen.emplace(key, groups.size());
                    if (added) groups.push_back({s, 0});
                    ++groups[it->second].weight;
                }
            }
        }
    }
    int RowMask(const Entry* begin, const Entry* end, int j) const {
        int mask = 0;
        for (const Entry* e = begin; e != end; ++e) mask |= 1 << t_.LineRows(e->line)[size_t(j)];
        return mask;
    }

    // Reels read from the first rightwards: the first two reels give the running lines, then each further
    // reel ends some of them; each reel is walked by its groups of stops.
    void Rightward(int s0, Accumulator& acc) const {
        const int32_t* pay = t_.PayOfState().data();
        const uint8_t* trig = t_.TriggerOfState().data();
        const auto& automaton = LineAutomaton::Get();
        Entry alive[3][64];
        for (int s1 = 0; s1 < t_.Stops(1); ++s1) {
            const int sc1 = ScatterOf(t_.Specials(0, s0)) + ScatterOf(t_.Specials(1, s1));
            const Entry* begin = t_.PairBegin(false, s0, s1);
            const Entry* end = t_.PairEnd(false, s0, s1);
            if (begin == end) {
                Tail(acc, 0, sc1, 2, 0, 0);
                continue;
            }
            for (const StopGroup& g2 : groups_[2][size_t(RowMask(begin, end, 2))]) {
                const int s2 = g2.stop;
                const int sc2 = sc1 + ScatterOf(t_.Specials(2, s2));
                int64_t c2 = 0;
                int n2 = 0;
                for (const Entry* e = begin; e != end; ++e) {
                    const uint16_t st = t_.Next(e->state, t_.LineSymbol(2, s2, e->line));
                    if (automaton.State(st).stopped) c2 += pay[st];
                    else alive[0][n2++] = {st, e->line};
                }
                if (n2 == 0) {
                    Tail(acc, c2, sc2, 3, 0, 0, g2.weight);
                    continue;
                }
                for (const StopGroup& g3 : groups_[3][size_t(RowMask(alive[0], alive[0] + n2, 3))]) {
                    const int s3 = g3.stop;
                    const uint64_t w3 = g2.weight * g3.weight;
                    const int sc3 = sc2 + ScatterOf(t_.Specials(3, s3));
                    int64_t c3 = c2;
                    int n3 = 0, a4 = 0;  // a run that stops by the fourth reel is never one of five
                    for (int k = 0; k < n2; ++k) {
                        const Entry& e = alive[0][k];
                        const uint16_t st = t_.Next(e.state, t_.LineSymbol(3, s3, e.line));
                        if (automaton.State(st).stopped) {
                            c3 += pay[st];
                            a4 += trig[st] & 1;
                        } else {
                            alive[1][n3++] = {st, e.line};
                        }
                    }
                    if (n3 == 0) {
                        Tail(acc, c3, sc3, 4, a4, 0, w3);
                        continue;
                    }
                    for (const StopGroup& g4 : groups_[4][size_t(RowMask(alive[1], alive[1] + n3, 4))]) {
                        const int s4 = g4.stop;
                        const uint64_t w4 = w3 * g4.weight;
                        int64_t c4 = c3 + t_.ScatterPay(sc3 + ScatterOf(t_.Specials(4, s4)));
                        int b4 = a4, b5 = 0;
                        for (int k = 0; k < n3; ++k) {
                            const Entry& e = alive[1][k];
                            const uint16_t st = t_.Next(e.state, t_.LineSymbol(4, s4, e.line));
                            c4 += pay[st];
                            b4 += trig[st] & 1;
                            b5 += trig[st] >> 1;
                        }
                        Count(acc, c4, w4);
                        Triggers(acc, b4, b5, w4);
                    }
                }
            }
        }
    }

    // Both passes (New4Hexbrea). Many stops of a reel show the same window column, so every reel is walked by its
    // distinct columns, each weighted by the stops that show it. With the middle column fixed, the first two reels
    // (side p) leave each line of the rightward pass either finished, with a pay no later reel changes, or still
    // running into reels 4 and 5; the last two reels (side q) do the same for the leftward pass. When neither side
    // has a running line the total depends only on each side's finished pay and scatter count, so such sides are
    // grouped by that pair and combined group by group. A side with running lines reads the other side's reel next
    // to the middle first; when that ends all its lines, the far reel no longer matters and the other side's idle
    // sides are taken in groups again. Totals go into a histogram of multiples, from which coins, squares and hits
    // follow exactly.
    struct Column {
        int stop;
        uint64_t weight;
    };
    struct Running {
        uint16_t state;
        uint8_t line;
    };
    struct Side {
        int32_t pay;      // finished lines of this side's pass
        int32_t scatter;  // scatters of this side's two reels
        uint64_t weight;
        int stopNear, stopFar;  // a stop showing each column: the reel next to the middle, then the outer reel
        uint32_t begin, end;    // running lines in SideSet::running
        uint32_t nearIndex;     // the column of the reel next to the middle
        uint32_t busyIndex;     // among the sides with running lines
        bool Runs() const { return begin != end; }
    };
    struct Group {
        int32_t pay, scatter;
        uint64_t weight;
    };
    struct FarGroup {
        int32_t pay, scatter;
        uint64_t weight;
        int stopFar;
        bool newView;  // the first group whose far column shows these symbols in the mask's rows
    };
    // The sides of one pass, by the column of the reel next to the middle.
    struct SideSet {
        std::vector<Side> sides;
        std::vector<Running> running;
        std::vector<std::vector<uint32_t>> idle, busy;  // indices of sides without / with running lines
        std::vector<std::vector<Group>> idleGroups;      // the idle sides grouped by (pay, scatter)
        std::vector<Group> allIdle;
        // The idle sides of each near column grouped by (pay, scatter, the symbols of their far column in the
        // rows of a mask), for lines of the other pass that read on into that far column; by [near][mask].
        std::vector<std::array<std::vector<FarGroup>, 8>> idleByMask;
    };

    void BuildColumns() {
        for (int j = 0; j < t_.Reels(); ++j) {
            std::map<std::array<int, 3>, size_t> seen;
            for (int s = 0; s < t_.Stops(j); ++s) {
                const std::array<int, 3> key{static_cast<int>(t_.WindowSymbol(j, s, 0)), static_cast<int>(t_.WindowSymbol(j, s, 1)),
                                             static_cast<int>(t_.WindowSymbol(j, s, 2))};
                auto [it, added] = seen.emplace(key, columns_[j].size());
                if (added) columns_[j].push_back({s, 0});
                ++columns_[j][it->second].weight;
            }
        }
        const auto& automaton = LineAutomaton::Get();
        for (int id = 0; id < automaton.StateCount(); ++id) stopped_.push_back(automaton.State(id).stopped ? 1 : 0);
    }

    int BothWaysTasks() const { return static_cast<int>(columns_[2].size()); }

    // Groups of equal (pay, scatter) gathered as they come, their weights added: a small open-addressing table
    // (a side set has a few dozen distinct pays and scatter counts), emptied after each use.
    class GroupTable {
    public:
        void Add(int32_t pay, int32_t scatter, uint64_t weight) {
            if ((used_.size() + 1) * 2 > slots_.size()) Grow();
            size_t i = Hash(pay, scatter) & (slots_.size() - 1);
            while (slots_[i].weight != 0 && (slots_[i].pay != pay || slots_[i].scatter != scatter)) i = (i + 1) & (slots_.size() - 1);
            if (slots_[i].weight == 0) {
                slots_[i] = {pay, scatter, 0};
                used_.push_back(static_cast<uint32_t>(i));
            }
            slots_[i].weight += weight;
        }
        bool Empty() const { return used_.empty(); }
        template <class F>
        void ForEach(F&& f) const {
            for (uint32_t i : used_) f(slots_[i]);
        }
        void Clear() {
            for (uint32_t i : used_) slots_[i].weight = 0;
            used_.clear();
        }

    private:
        static size_t Hash(int32_t pay, int32_t scatter) {
            return static_cast<size_t>(static_cast<uint32_t>(pay) * 2654435761u ^ static_cast<uint32_t>(scatter) * 40503u);
        }
        void Grow() {
            std::vector<Group> old;
            ForEach([&](const Group& g) { old.push_back(g); });
            slots_.assign(std::max<size_t>(64, slots_.size() * 2), Group{0, 0, 0});
            used_.clear();
            for (const Group& g : old) Add(g.pay, g.scatter, g.weight);
        }
        std::vector<Group> slots_;
        std::vector<uint32_t> used_;
    };

    // Groups of equal (pay, scatter) merged in place, their weights added.
    static void GroupInPlace(std::vector<Group>& groups) {
        std::sort(groups.begin(), groups.end(),
                  [](const Group& a, const Group& b) { return a.pay != b.pay ? a.pay < b.pay : a.scatter < b.scatter; });
        size_t out = 0;
        for (size_t i = 0; i < groups.size(); ++i) {
            if (out > 0 && groups[out - 1].pay == groups[i].pay && groups[out - 1].scatter == groups[i].scatter)
                groups[out - 1].weight += groups[i].weight;
            else
                groups[out++] = groups[i];
        }
        groups.resize(out);
    }

    // The sides of one pass with the middle column at stop s2: reels (jFar, jNear) read first, then the middle.
    void BuildSides(bool leftward, int s2, SideSet& set) const {
        const int jFar = leftward ? 4 : 0, jNear = leftward ? 3 : 1;
        const int32_t* pay = t_.PayOfState().data();
        const size_t nearColumns = columns_[jNear].size();
        set.sides.clear();
        set.running.clear();
        set.idle.resize(nearColumns);
        set.busy.resize(nearColumns);
        set.idleGroups.resize(nearColumns);
        set.allIdle.clear();
        uint32_t busyCount = 0;
        for (size_t n = 0; n < nearColumns; ++n) {
            const Column& b = columns_[jNear][n];
            set.idle[n].clear();
            set.busy[n].clear();
            std::vector<Group>& idle = set.idleGroups[n];
            idle.clear();
            for (const Column& a : columns_[jFar]) {
                Side side{0, ScatterOf(t_.Specials(jFar, a.stop)) + ScatterOf(t_.Specials(jNear, b.stop)), a.weight * b.weight,
                          b.stop, a.stop, static_cast<uint32_t>(set.running.size()), 0, static_cast<uint32_t>(n), 0};
                for (const Entry* e = t_.PairBegin(leftward, a.stop, b.stop); e != t_.PairEnd(leftward, a.stop, b.stop); ++e) {
                    const uint16_t st = t_.Next(e->state, t_.LineSymbol(2, s2, e->line));
                    if (stopped_[st]) side.pay += pay[st];
                    else set.running.push_back({st, e->line});
                }
                side.end = static_cast<uint32_t>(set.running.size());
                const uint32_t index = static_cast<uint32_t>(set.sides.size());
                if (side.Runs()) {
                    side.busyIndex = busyCount++;
                    set.busy[n].push_back(index);
                } else {
                    set.idle[n].push_back(index);
                    idle.push_back({side.pay, side.scatter, side.weight});
                    set.allIdle.push_back(idle.back());
                }
                set.sides.push_back(side);
            }
            GroupInPlace(idle);
        }
        GroupInPlace(set.allIdle);
        set.idleByMask.resize(nearColumns);
        static thread_local std::vector<std::pair<uint64_t, uint32_t>> keyed;
        for (size_t n = 0; n < nearColumns; ++n) {
            for (int mask = 1; mask < 8; ++mask) {
                auto& groups = set.idleByMask[n][size_t(mask)];
                groups.clear();
                // Sides of equal key next to each other: (pay, scatter, the masked symbols of the far column).
                keyed.clear();
                for (uint32_t i : set.idle[n]) {
                    const Side& side = set.sides[i];
                    // The far column's symbols first, so the groups of one far view stand together.
                    uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(side.pay)) << 8 | static_cast<uint64_t>(side.scatter);
                    for (int r = 0; r < 3; ++r)
                        if (mask >> r & 1) key |= static_cast<uint64_t>(CardTypeIndex(t_.WindowSymbol(jFar, side.stopFar, r)) + 1) << (48 + 5 * r);
                    keyed.push_back({key, i});
                }
                std::sort(keyed.begin(), keyed.end());
                for (size_t k = 0; k < keyed.size(); ++k) {
                    const Side& side = set.sides[keyed[k].second];
                    const bool newView = k == 0 || keyed[k].first >> 48 != keyed[k - 1].first >> 48;
                    if (k == 0 || keyed[k].first != keyed[k - 1].first)
                        groups.push_back({side.pay, side.scatter, 0, side.stopFar, newView});
                    groups.back().weight += side.weight;
                }
            }
        }
    }

    // The running lines of one side read on over the other side's reels: the near reel, then the far one.
    static constexpr int kMaxLines = 50;
    struct ReadOnState {
        int32_t pay = 0;  // lines ended by the near reel
        int count = 0;    // lines still running after it, in states/lines
        uint16_t states[kMaxLines];
        uint8_t lines[kMaxLines];
    };
    void ReadNear(const Side& side, const SideSet& set, int jNear, int stopNear, ReadOnState& out) const {
        const int32_t* pay = t_.PayOfState().data();
        out.pay = 0;
        out.count = 0;
        for (uint32_t k = side.begin; k < side.end; ++k) {
            const Running& r = set.running[k];
            const uint16_t st = t_.Next(r.state, t_.LineSymbol(jNear, stopNear, r.line));
            if (stopped_[st]) {
                out.pay += pay[st];
            } else {
                out.states[out.count] = st;
                out.lines[out.count++] = r.line;
            }
        }
    }
    int32_t ReadFar(const ReadOnState& near, int jFar, int stopFar, int& a4, int& a5) const {
        const int32_t* pay = t_.PayOfState().data();
        const uint8_t* trig = t_.TriggerOfState().data();
        int32_t total = near.pay;
        for (int k = 0; k < near.count; ++k) {
            const uint16_t st = t_.Next(near.states[k], t_.LineSymbol(jFar, stopFar, near.lines[k]));
            total += pay[st];
            a4 += trig[st] & 1;
            a5 += trig[st] >> 1;
        }
        return total;
    }

    void BothWays(int task, Accumulator& acc) const {
        const Column middle = columns_[2][task];
        static thread_local SideSet ps, qs;
        static thread_local std::vector<uint64_t> histogram;
        BuildSides(false, middle.stop, ps);
        BuildSides(true, middle.stop, qs);
        int32_t scatterPay[16];
        const int middleScatter = ScatterOf(t_.Specials(2, middle.stop));
        for (int k = 0; k < 16; ++k) scatterPay[k] = t_.ScatterPay(middleScatter + k);
        uint64_t a4Sum = 0, a5Sum = 0, anySum = 0;
        auto tally = [&](int64_t multiples, uint64_t weight) {
            if (multiples >= static_cast<int64_t>(histogram.size())) histogram.resize(static_cast<size_t>(multiples) + 1, 0);
            histogram[static_cast<size_t>(multiples)] += weight;
        };
        auto triggers = [&](int a4, int a5, uint64_t weight) {
            if (a4 + a5 == 0) return;
            a4Sum += static_cast<uint64_t>(a4) * weight;
            a5Sum += static_cast<uint64_t>(a5) * weight;
            anySum += weight;
        };

        // A side with running lines, read on over the near column n of the other pass, against that pass's idle
        // sides with that column; when no line runs past the near reel the far reel does not matter.
        // Sides whose lines all end on the near reel are gathered by (pay, scatter) per near column and set
        // against the other pass's idle groups once, after every side is read.
        static thread_local std::vector<GroupTable> finished;
        auto AgainstIdle = [&](const Side& busy, const ReadOnState& near, const SideSet& other, size_t n, int farReel) {
            if (near.count == 0) {
                finished[n].Add(busy.pay + near.pay, busy.scatter, busy.weight);
                return;
            }
            int mask = 0;
            for (int k = 0; k < near.count; ++k) mask |= 1 << t_.LineRows(near.lines[k])[size_t(farReel)];
            int a4 = 0, a5 = 0;
            int32_t far = 0;
            for (const FarGroup& idle : other.idleByMask[n][size_t(mask)]) {
                if (idle.newView) {
                    a4 = a5 = 0;
                    far = ReadFar(near, farReel, idle.stopFar, a4, a5);
                }
                tally(busy.pay + far + idle.pay + scatterPay[busy.scatter + idle.scatter], busy.weight * idle.weight);
                triggers(a4, a5, busy.weight * idle.weight);
            }
        };

        // Neither side has a running line.
        for (const Group& p : ps.allIdle)
            for (const Group& q : qs.allIdle) tally(p.pay + q.pay + scatterPay[p.scatter + q.scatter], p.weight * q.weight);

        // Side p has running lines: against every side q.
        // The running lines of every side q read on over each column of reel 2, once.
        static thread_local std::vector<ReadOnState> qNears;
        const size_t columns1 = columns_[1].size();
        size_t busyQ = 0;
        for (const Side& q : qs.sides) busyQ += q.Runs();
        if (qNears.size() < busyQ * columns1) qNears.resize(busyQ * columns1);
        for (const Side& q : qs.sides)
            if (q.Runs())
                for (size_t n = 0; n < columns1; ++n) ReadNear(q, qs, 1, columns_[1][n].stop, qNears[q.busyIndex * columns1 + n]);
        auto settleFinished = [&](const SideSet& other) {
            for (size_t n = 0; n < finished.size(); ++n) {
                if (finished[n].Empty()) continue;
                finished[n].ForEach([&](const Group& f) {
                    for (const Group& g : other.idleGroups[n])
                        tally(f.pay + g.pay + scatterPay[f.scatter + g.scatter], f.weight * g.weight);
                });
                finished[n].Clear();
            }
        };
        finished.resize(std::max(qs.idle.size(), ps.idle.size()));
        // Side p has running lines: against every side q, by the near columns of both. After reel 4 (the near
        // column n of side q) a line of p has ended or runs on into reel 5; a line of q after reel 2 (the near
        // column b of p) has ended or runs on into reel 1. Pairs whose lines have all ended depend on each side's
        // pay and scatter alone, so they are combined group by group; the others read the partner's far reel.
        static thread_local std::vector<Group> pEnded, qEnded;
        static thread_local std::vector<std::pair<const Side*, int32_t>> pEndedSides, qEndedSides;
        static thread_local std::vector<const Side*> pRunning, qRunning;
        static thread_local std::vector<ReadOnState> pRunningNear;
        ReadOnState pNear;
        for (size_t b = 0; b < columns1; ++b) {
            if (ps.busy[b].empty()) continue;
            for (size_t n = 0; n < qs.idle.size(); ++n) {
                const int stop3 = columns_[3][n].stop;
                pEnded.clear();
                qEnded.clear();
                pEndedSides.clear();
                qEndedSides.clear();
                pRunning.clear();
                qRunning.clear();
                for (uint32_t pi : ps.busy[b]) {
                    const Side& p = ps.sides[pi];
                    ReadNear(p, ps, 3, stop3, pNear);
                    AgainstIdle(p, pNear, qs, n, 4);
                    if (pNear.count == 0) {
                        pEnded.push_back({p.pay + pNear.pay, p.scatter, p.weight});
                        pEndedSides.push_back({&p, p.pay + pNear.pay});
                    } else {
                        if (pRunningNear.size() <= pRunning.size()) pRunningNear.resize(pRunning.size() + 1);
                        pRunningNear[pRunning.size()] = pNear;
                        pRunning.push_back(&p);
                    }
                }
                for (uint32_t qi : qs.busy[n]) {
                    const Side& q = qs.sides[qi];
                    const ReadOnState& qNear = qNears[q.busyIndex * columns1 + b];
                    if (qNear.count == 0) {
                        qEnded.push_back({q.pay + qNear.pay, q.scatter, q.weight});
                        qEndedSides.push_back({&q, q.pay + qNear.pay});
                    } else {
                        qRunning.push_back(&q);
                    }
                }
                if (!pEnded.empty() && !qEnded.empty()) {
                    GroupInPlace(pEnded);
                    GroupInPlace(qEnded);
                    for (const Group& f : pEnded)
                        for (const Group& g : qEnded) tally(f.pay + g.pay + scatterPay[f.scatter + g.scatter], f.weight * g.weight);
                }
                for (const Side* q : qRunning) {
                    const ReadOnState& qNear = qNears[q->busyIndex * columns1 + b];
                    for (const auto& [p, pay] : pEndedSides) {
                        int a4 = 0, a5 = 0;
                        const int64_t multiples = pay + q->pay + scatterPay[p->scatter + q->scatter] + ReadFar(qNear, 0, p->stopFar, a4, a5);
                        tally(multiples, p->weight * q->weight);
                        triggers(a4, a5, p->weight * q->weight);
                    }
                }
                for (size_t k = 0; k < pRunning.size(); ++k) {
                    const Side& p = *pRunning[k];
                    const ReadOnState& near = pRunningNear[k];
                    for (const auto& [q, pay] : qEndedSides) {
                        int a4 = 0, a5 = 0;
                        const int64_t multiples = p.pay + pay + scatterPay[p.scatter + q->scatter] + ReadFar(near, 4, q->stopFar, a4, a5);
                        tally(multiples, p.weight * q->weight);
                        triggers(a4, a5, p.weight * q->weight);
                    }
                    for (const Side* q : qRunning) {
                        int a4 = 0, a5 = 0;
                        int64_t multiples = p.pay + q->pay + scatterPay[p.scatter + q->scatter] + ReadFar(near, 4, q->stopFar, a4, a5);
                        multiples += ReadFar(qNears[q->busyIndex * columns1 + b], 0, p.stopFar, a4, a5);
                        tally(multiples, p.weight * q->weight);
                        triggers(a4, a5, p.weight * q->weight);
                    }
                }
            }
        }

        settleFinished(qs);

        // Side q has running lines and side p has none.
        for (const Side& q : qs.sides) {
            if (!q.Runs()) continue;
            for (size_t n = 0; n < ps.idle.size(); ++n) {
                const ReadOnState& qNear = qNears[q.busyIndex * columns1 + n];
                AgainstIdle(q, qNear, ps, n, 0);
            }
        }
        settleFinished(ps);

        for (size_t m = 0; m < histogram.size(); ++m) {
            if (histogram[m] == 0) continue;
            Count(acc, static_cast<int64_t>(m), histogram[m] * middle.weight);
            histogram[m] = 0;
        }
        acc.bonusA4 += a4Sum * middle.weight;
        acc.bonusA5 += a5Sum * middle.weight;
        acc.bonusAAny += anySum * middle.weight;
    }

    void ThreeReel(int s0, Accumulator& acc) const {
        for (int s1 = 0; s1 < t_.Stops(1); ++s1)
            for (int s2 = 0; s2 < t_.Stops(2); ++s2) {
                const int sc = ScatterOf(t_.Specials(0, s0)) + ScatterOf(t_.Specials(1, s1)) + ScatterOf(t_.Specials(2, s2));
                Count(acc, t_.OldLinePay(s0, s1, s2) + t_.ScatterPay(sc), 1);
            }
    }

private:
    const StripTables& t_;
    std::vector<ScatterHistogram> tails_;
    ScatterHistogram middle_{1};
    std::array<std::array<std::vector<StopGroup>, 8>, 5> groups_;
    std::array<std::vector<Column>, 5> columns_;
    std::vector<uint8_t> stopped_;  // by line state
};
}  // namespace

ExactResult ExactBaseReturn(GameMode mode, const ReelStrips& strips, int lines, int64_t bet, int spinMultiple, int threads) {
    const auto started = std::chrono::steady_clock::now();
    ExactResult result;
    result.mode = mode;
    result.lines = lines;
    result.spinMultiple = spinMultiple;
    const StripTables tables(mode, strips, lines, spinMultiple, false);
    const Enumerator enumerator(tables);
    const int first = tables.HasLeftwardPass() ? enumerator.BothWaysTasks() : tables.Stops(0);
    std::atomic<int> nextStop{0};
    threads = std::max(1, std::min(threads, first));
    std::vector<Accumulator> parts(threads);
    auto work = [&](int t) {
        for (int s0 = nextStop++; s0 < first; s0 = nextStop++) {
            if (tables.IsThreeReel()) enumerator.ThreeReel(s0, parts[t]);
            else if (tables.HasLeftwardPass()) enumerator.BothWays(s0, parts[t]);
            else enumerator.Rightward(s0, parts[t]);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work, t);
    work(0);
    for (auto& thread : pool) thread.join();
    Accumulator total;
    for (const auto& part : parts) total.Add(part);
    total.ForEach([&](int64_t m, uint64_t w) { result.multiples.push_back({m, w}); });
    result.bonusA4 = total.bonusA4;
    result.bonusA5 = total.bonusA5;
    result.bonusAAny = total.bonusAAny;
    result.ValueAt(bet);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

void ExactResult::ValueAt(int64_t newBet) {
    bet = newBet;
    combinations = 0;
    sumCoins = 0;
    sumSquares = 0;
    hits = 0;
    const bool whole = lines > 0 && bet % lines == 0;
    for (const auto& [m, w] : multiples) {
        // The game's coin value of a spin: (bet x whole multiples) / lines, truncated.
        const __int128 coins = lines > 0 ? (whole ? static_cast<__int128>(bet / lines) * m : static_cast<__int128>(bet) * m / lines) : 0;
        combinations += w;
        sumCoins += coins * w;
        sumSquares += static_cast<long double>(coins) * static_cast<long double>(coins) * static_cast<long double>(w);
        if (coins > 0) hits += w;
    }
}

ExactResult ExactResult::AtBet(int64_t newBet) const {
    ExactResult r = *this;
    r.ValueAt(newBet);
    return r;
}

double ExactResult::Return() const {
    return combinations ? static_cast<double>(sumCoins) / (static_cast<double>(combinations) * static_cast<double>(bet)) : 0;
}
double ExactResult::HitFrequency() const {
    return combinations ? static_cast<double>(hits) / static_cast<double>(combinations) : 0;
}
double ExactResult::StandardDeviation() const {
    if (!combinations) return 0;
    const long double n = static_cast<long double>(combinations);
    const long double mean = static_cast<long double>(sumCoins) / n;
    const long double square = sumSquares / n;
    return static_cast<double>(std::sqrt(std::max<long double>(0, square - mean * mean)) / static_cast<long double>(bet));
}

PlayReturnFigures PlayReturnOf(GameMode mode, const ReelStrips& strips, const ExactResult& base,
                               const ReelStrips& freeStrips, const ExactResult& freePerSpin) {
    PlayReturnFigures f;
    f.baseReturn = base.Return();
    const GameMode freeMode = FreeSpinModeOf(mode);
    // Free spins granted by one window of a mode, on average: the scatter win's and the FreeSpin win's.
    auto granted = [](GameMode m, const ReelStrips& s) {
        const double scatter = SpecialCountDistribution(m, s, CardType::Scatter).AtLeast(CountedThreshold(CardType::Scatter));
        const double freeSpin = SpecialCountDistribution(m, s, CardType::FreeSpin).AtLeast(CountedThreshold(CardType::FreeSpin));
        return FreeSpinsOfScatterWin(m) * scatter + FreeSpinsOfFreeSpinWin(m) * freeSpin;
    };
    f.grantedPerSpin = granted(mode, strips);
    f.grantedPerFreeSpin = granted(freeMode, freeStrips);
    if (f.grantedPerSpin == 0) {
        f.exact = true;
        return f;
    }
    bool alike = !HasStickyWilds(freeMode);
    for (int spinMultiple : kSpinMultiples) alike = alike && ModeMultiple(freeMode, spinMultiple) == ModeMultiple(freeMode, kStartSpinMultiple);
    if (!alike) {
        f.why = std::string(GameModeName(freeMode)) + " keeps its wilds through a series and pays by the multiplier of its "
                "FreeSpin win, so its spins are not alike: simulate gives its return";
        return f;
    }
    if (f.grantedPerFreeSpin >= 1) {
        f.why = "every free spin grants one or more on average, so a series never ends";
        return f;
    }
    f.exact = true;
    f.freeSpinsPerSpin = f.grantedPerSpin / (1 - f.grantedPerFreeSpin);
    f.freeReturn = f.freeSpinsPerSpin * freePerSpin.Return();
    return f;
}

double SpecialDistribution::AtLeast(int k) const {
    double p = 0;
    for (size_t i = static_cast<size_t>(std::max(k, 0)); i < probability.size(); ++i) p += probability[i];
    return p;
}

SpecialDistribution SpecialCountDistribution(GameMode mode, const ReelStrips& strips, CardType symbol) {
    SpecialDistribution d;
    d.symbol = symbol;
    d.probability = {1.0};
    const int reels = std::min<int>(static_cast<int>(strips.size()), ReelCountOf(mode));
    for (int j = 0; j < reels; ++j) {
        const ReelStrip& strip = strips[j];
        const int stops = std::max(1, static_cast<int>(strip.size()) - 1);
        std::vector<double> reel(4, 0);
        for (int s = 0; s < stops && !strip.empty(); ++s) {
            int c = 0;
            for (int r = 0; r < 3; ++r) c += strip[(s + r) % strip.size()] == symbol;
            reel[c] += 1.0 / stops;
        }
        std::vector<double> out(d.probability.size() + 3, 0);
        for (size_t a = 0; a < d.probability.size(); ++a)
            for (size_t b = 0; b < reel.size(); ++b) out[a + b] += d.probability[a] * reel[b];
        d.probability = out;
    }
    return d;
}

std::vector<CombinationRow> CombinationTable(GameMode mode, const ReelStrips& strips, int lines, int spinMultiple) {
    StripTables t(mode, strips, lines, spinMultiple, false);
    CardsMultipleSetting pays(mode);
    std::map<std::tuple<int, int, bool, bool, double>, double> rows;  // (type, num, positive, wilds, multiple)
    double combinations = 1;
    for (int j = 0; j < t.Reels(); ++j) combinations *= t.Stops(j);

    if (t.IsThreeReel()) {
        for (int l = 0; l < lines; ++l) {
            std::map<std::tuple<int, int, int>, double> seen;
            for (int a = 0; a < t.Stops(0); ++a)
                for (int b = 0; b < t.Stops(1); ++b)
                    for (int c = 0; c < t.Stops(2); ++c) {
                        const CardType x1 = CardTypeFromIndex(t.LineSymbol(0, a, l));
                        const CardType x2 = CardTypeFromIndex(t.LineSymbol(1, b, l));
                        const CardType x3 = CardTypeFromIndex(t.LineSymbol(2, c, l));
                        const OldLineOutcome out = ReadOldLine(x1, x2, x3, pays);
                        if (!out.record || out.multiple <= 0) continue;
                        rows[{static_cast<int>(x1), out.num, true, x3 == CardType::Jackpot, out.multiple}] += 1;
                    }
        }
    } else {
        const auto& automaton = LineAutomaton::Get();
        const int passes = t.HasLeftwardPass() ? 2 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            for (int l = 0; l < lines; ++l) {
                std::vector<double> dist(automaton.StateCount(), 0);
                dist[automaton.Start()] = 1;
                for (int k = 0; k < t.Reels(); ++k) {
                    const int j = pass == 0 ? k : t.Reels() - 1 - k;
                    std::vector<double> counts(kCardTypeCount, 0);
                    for (int s = 0; s < t.Stops(j); ++s) counts[t.LineSymbol(j, s, l)] += 1.0 / t.Stops(j);
                    std::vector<double> next(dist.size(), 0);
                    for (size_t st = 0; st < dist.size(); ++st) {
                        if (dist[st] == 0) continue;
                        for (int x = 0; x < kCardTypeCount; ++x)
                            if (counts[x] > 0) next[t.Next(static_cast<uint16_t>(st), static_cast<uint8_t>(x))] += dist[st] * counts[x];
                    }
                    dist.swap(next);
                }
                for (size_t st = 0; st < dist.size(); ++st) {
                    if (dist[st] == 0) continue;
                    const LineRun& run = automaton.State(static_cast<int>(st));
                    const LineOutcome out = FinishLine(run, mode, spinMultiple, pays);
                    if (!out.record || out.multiple <= 0) continue;
                    const int m = LineModeMultiple(mode, run.t, run.w >= 1, spinMultiple);
                    const bool byWilds = run.w >= 2 && out.multiple > m * PayAt(pays.GetMultiple(run.t), run.n - 2);
                    rows[{static_cast<int>(run.t), run.n, pass == 0, byWilds, out.multiple}] += dist[st] * combinations;
                }
            }
        }
    }
    std::vector<CombinationRow> table;
    for (const auto& [key, weight] : rows) {
        CombinationRow row;
        row.type = std::string(CardTypeName(CardTypeFromIndex(std::get<0>(key))));
        row.num = std::get<1>(key);
        row.positive = std::get<2>(key);
        row.wilds = std::get<3>(key);
        row.multiple = std::get<4>(key);
        row.perSpin = weight / combinations;
        table.push_back(row);
    }
    const SpecialDistribution scatter = SpecialCountDistribution(mode, strips, CardType::Scatter);
    for (int c = 3; c < static_cast<int>(scatter.probability.size()); ++c) {
        if (scatter.probability[c] <= 0 || t.ScatterPay(c) <= 0) continue;
        CombinationRow row;
        row.type = "Scatter";
        row.num = std::min(c, 5);
        row.scatter = true;
        row.multiple = t.ScatterPay(c);
        row.perSpin = scatter.probability[c];
        auto same = std::find_if(table.begin(), table.end(), [&](const CombinationRow& r) { return r.scatter && r.num == row.num; });
        if (same != table.end()) same->perSpin += row.perSpin;
        else table.push_back(row);
    }
    return table;
}
