#include "core/ExactReturn.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <thread>

#include "core/CardsMultipleSetting.h"
#include "core/StripTables.h"

namespace {
using Entry = StripTables::Entry;

struct Accumulator {
    int64_t sumCoins = 0;
    unsigned __int128 sumSquares = 0;
    uint64_t hits = 0;
    uint64_t combinations = 0;
    uint64_t bonusA4 = 0, bonusA5 = 0, bonusAAny = 0;

    void Add(const Accumulator& o) {
        sumCoins += o.sumCoins;
        sumSquares += o.sumSquares;
        hits += o.hits;
        combinations += o.combinations;
        bonusA4 += o.bonusA4;
        bonusA5 += o.bonusA5;
        bonusAAny += o.bonusAAny;
    }
};

// Scatter counts that a set of reels can add, with the number of stop combinations giving each.
using ScatterHistogram = std::vector<uint64_t>;

class Enumerator {
public:
    Enumerator(const StripTables& t, int64_t bet) : t_(t), bet_(bet) {
        perLine_ = bet % t.Lines() == 0 ? bet / t.Lines() : 0;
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
        if (t.HasLeftwardPass()) BuildContinuations();
    }

    // For every state a line can be in after two reels: its pay after the middle reel shows k (0: a symbol
    // that ends the run, 1: its run symbol, 2: a wild) and the two far reels show a and b, packed as the pay
    // in the low 28 bits and the BonusA record in the two bits above.
    void BuildContinuations() {
        const auto& automaton = LineAutomaton::Get();
        stateIndex_.assign(automaton.StateCount(), -1);
        for (int id = 0; id < automaton.StateCount(); ++id) {
            const LineRun& run = automaton.State(id);
            if (run.stopped || run.n != 2) continue;
            stateIndex_[id] = static_cast<int>(stateRun_.size());
            stateRun_.push_back(static_cast<uint8_t>(run.t));
            const uint8_t third[3] = {static_cast<uint8_t>(CardType::Scatter), static_cast<uint8_t>(run.t),
                                      static_cast<uint8_t>(CardType::Wild)};
            for (int k = 0; k < 3; ++k)
                for (int a = 0; a < kCardTypeCount; ++a)
                    for (int b = 0; b < kCardTypeCount; ++b) {
                        const uint16_t st = t_.Next(t_.Next(t_.Next(static_cast<uint16_t>(id), third[k]), static_cast<uint8_t>(a)),
                                                    static_cast<uint8_t>(b));
                        continuation_.push_back(t_.PayOfState()[st] | (static_cast<int32_t>(t_.TriggerOfState()[st]) << 28));
                    }
        }
    }
    int32_t Continuation(int index, int k, uint8_t a, uint8_t b) const {
        return continuation_[((index * 3 + k) * kCardTypeCount + a) * kCardTypeCount + b];
    }

    int64_t Coins(int64_t multiples) const { return perLine_ ? multiples * perLine_ : bet_ * multiples / t_.Lines(); }

    void Count(Accumulator& acc, int64_t multiples, uint64_t weight) const {
        if (multiples == 0) {
            acc.combinations += weight;
            return;
        }
        const int64_t coins = Coins(multiples);
        acc.combinations += weight;
        acc.sumCoins += coins * static_cast<int64_t>(weight);
        acc.sumSquares += static_cast<unsigned __int128>(coins * coins) * weight;
        acc.hits += coins > 0 ? weight : 0;
    }

    void Triggers(Accumulator& acc, int a4, int a5, uint64_t weight) const {
        acc.bonusA4 += static_cast<uint64_t>(a4) * weight;
        acc.bonusA5 += static_cast<uint64_t>(a5) * weight;
        if (a4 + a5 > 0) acc.bonusAAny += weight;
    }

    // Every line has ended: the reels from j on (or the middle reel alone) only add scatters.
    void Tail(Accumulator& acc, int64_t constant, int scatter, int j, int a4, int a5, bool middleOnly = false) const {
        const ScatterHistogram& h = middleOnly ? middle_ : tails_[j];
        uint64_t weight = 0;
        for (size_t c = 0; c < h.size(); ++c) {
            if (h[c] == 0) continue;
            Count(acc, constant + t_.ScatterPay(scatter + static_cast<int>(c)), h[c]);
            weight += h[c];
        }
        Triggers(acc, a4, a5, weight);
    }

    static int ScatterOf(uint32_t specials) { return SpecialCounts::Get(specials, SpecialCounts::kScatter); }

    // Reels read from the first rightwards: the first two reels give the running lines, then each further
    // reel ends some of them.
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
            for (int s2 = 0; s2 < t_.Stops(2); ++s2) {
                const int sc2 = sc1 + ScatterOf(t_.Specials(2, s2));
                int64_t c2 = 0;
                int n2 = 0;
                for (const Entry* e = begin; e != end; ++e) {
                    const uint16_t st = t_.Next(e->state, t_.LineSymbol(2, s2, e->line));
                    if (automaton.State(st).stopped) c2 += pay[st];
                    else alive[0][n2++] = {st, e->line};
                }
                if (n2 == 0) {
                    Tail(acc, c2, sc2, 3, 0, 0);
                    continue;
                }
                for (int s3 = 0; s3 < t_.Stops(3); ++s3) {
                    const int sc3 = sc2 + ScatterOf(t_.Specials(3, s3));
                    int64_t c3 = c2;
                    int n3 = 0, a4 = 0, a5 = 0;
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
                        Tail(acc, c3, sc3, 4, a4, 0);
                        continue;
                    }
                    for (int s4 = 0; s4 < t_.Stops(4); ++s4) {
                        int64_t c4 = c3 + t_.ScatterPay(sc3 + ScatterOf(t_.Specials(4, s4)));
                        int b4 = a4, b5 = 0;
                        for (int k = 0; k < n3; ++k) {
                            const Entry& e = alive[1][k];
                            const uint16_t st = t_.Next(e.state, t_.LineSymbol(4, s4, e.line));
                            c4 += pay[st];
                            b4 += trig[st] & 1;
                            b5 += trig[st] >> 1;
                        }
                        Count(acc, c4, 1);
                        Triggers(acc, b4, b5, 1);
                    }
                }
            }
        }
    }

    // Both passes (New4Hexbrea): reels 1, 2 and 5, 4 give the running lines of each pass, and the middle reel
    // is valued for all its stops at once. A running line's pay depends only on the symbol it finds on the
    // middle reel: its run symbol, a wild, or anything else (which ends the run). So each line adds to a few
    // (row, symbol) cells, and the sums over the middle reel follow from how many of its stops show each cell
    // and each pair of cells; pays only grow as a run grows, so a stop pays exactly when it shows a paying cell.
    void BothWays(int s0, Accumulator& acc) const {
        using Mask = unsigned __int128;
        const int stops2 = t_.Stops(2);
        // Dimension d < 3: the symbol in row d of the middle reel; d = 3: its scatter count.
        constexpr int D = 4;
        Mask cellMask[D][kCardTypeCount] = {};
        int64_t cellCount[D][kCardTypeCount] = {};
        // Stops showing cell z of dimension d together with cell w of dimension e (d < e).
        static thread_local std::vector<int32_t> pairCount;
        pairCount.assign(static_cast<size_t>(D * D * kCardTypeCount * kCardTypeCount), 0);
        auto pairAt = [&](int d, int z, int e, int w) -> int32_t& {
            return pairCount[((d * D + e) * kCardTypeCount + z) * kCardTypeCount + w];
        };
        std::vector<std::array<uint8_t, D>> middle(stops2);
        for (int s = 0; s < stops2; ++s) {
            for (int r = 0; r < 3; ++r) middle[s][r] = static_cast<uint8_t>(t_.WindowSymbol(2, s, r));
            middle[s][3] = static_cast<uint8_t>(ScatterOf(t_.Specials(2, s)));
            for (int d = 0; d < D; ++d) {
                cellMask[d][middle[s][d]] |= Mask{1} << s;
                ++cellCount[d][middle[s][d]];
                for (int e = d + 1; e < D; ++e) ++pairAt(d, middle[s][d], e, middle[s][e]);
            }
        }
        const Mask all = stops2 >= 128 ? ~Mask{0} : (Mask{1} << stops2) - 1;
        std::vector<int> scatterCounts;
        for (int m = 0; m < kCardTypeCount; ++m)
            if (cellCount[3][m]) scatterCounts.push_back(m);
        const uint8_t wildSymbol = static_cast<uint8_t>(CardType::Wild);
        const int32_t* pay = t_.PayOfState().data();
        const uint8_t* trig = t_.TriggerOfState().data();

        int64_t value[D][kCardTypeCount] = {};
        int32_t count4[3][kCardTypeCount] = {}, count5[3][kCardTypeCount] = {};
        std::vector<std::pair<int, int>> touched;  // cells of value[0..2] or the counts that are not zero
        touched.reserve(128);
        std::vector<std::pair<int, int>> paying;   // (dimension, cell) with a pay, for the pair sums
        paying.reserve(128);

        for (int s1 = 0; s1 < t_.Stops(1); ++s1) {
            const Entry* rb = t_.PairBegin(false, s0, s1);
            const Entry* re = t_.PairEnd(false, s0, s1);
            const int sc1 = ScatterOf(t_.Specials(0, s0)) + ScatterOf(t_.Specials(1, s1));
            for (int s4 = 0; s4 < t_.Stops(4); ++s4) {
                for (int s3 = 0; s3 < t_.Stops(3); ++s3) {
                    const Entry* lb = t_.PairBegin(true, s4, s3);
                    const Entry* le = t_.PairEnd(true, s4, s3);
                    const int sc = sc1 + ScatterOf(t_.Specials(3, s3)) + ScatterOf(t_.Specials(4, s4));
                    int64_t constant = 0;
                    bool anyTrigger = false;
                    for (int pass = 0; pass < 2; ++pass) {
                        const Entry* b = pass == 0 ? rb : lb;
                        const Entry* e = pass == 0 ? re : le;
                        const int ja = pass == 0 ? 3 : 1;
                        const int jb = pass == 0 ? 4 : 0;
                        const int sa = pass == 0 ? s3 : s1;
                        const int sb = pass == 0 ? s4 : s0;
                        for (; b != e; ++b) {
                            const int row = t_.LineRows(b->line)[2];
                            const uint8_t xa = t_.LineSymbol(ja, sa, b->line);
                            const uint8_t xb = t_.LineSymbol(jb, sb, b->line);
                            const int index = stateIndex_[b->state];
                            const int64_t ended = Continuation(index, 0, xa, xb) & 0x0fffffff;
                            constant += ended;
                            auto add = [&](uint8_t x, int32_t packedValue) {
                                const int64_t delta = (packedValue & 0x0fffffff) - ended;
                                const int tr = packedValue >> 28;
                                if (delta == 0 && tr == 0) return;
                                if (value[row][x] == 0 && count4[row][x] == 0 && count5[row][x] == 0) touched.push_back({row, x});
                                value[row][x] += delta;
                                count4[row][x] += tr & 1;
                                count5[row][x] += tr >> 1;
                                anyTrigger |= tr != 0;
                            };
                            const uint8_t runSymbol = stateRun_[index];
                            if (runSymbol == static_cast<uint8_t>(CardType::None)) {
                                for (int x = 0; x < kCardTypeCount; ++x) {
                                    if (!cellCount[row][x]) continue;
                                    const uint16_t st = t_.Next(t_.Next(t_.Next(b->state, static_cast<uint8_t>(x)), xa), xb);
                                    add(static_cast<uint8_t>(x), pay[st] | (static_cast<int32_t>(trig[st]) << 28));
                                }
                            } else {
                                add(runSymbol, Continuation(index, 1, xa, xb));
                                add(wildSymbol, Continuation(index, 2, xa, xb));
                            }
                        }
                    }
                    // The scatter pay by the middle reel's scatter count.
                    paying.clear();
                    for (int m : scatterCounts) {
                        value[3][m] = t_.ScatterPay(sc + m);
                        if (value[3][m]) paying.push_back({3, m});
                    }
                    Mask payMask = 0, triggerMask = 0;
                    for (const auto& [r, x] : touched) {
                        if (value[r][x]) {
                            paying.push_back({r, x});
                            payMask |= cellMask[r][x];
                        }
                        if (count4[r][x] || count5[r][x]) triggerMask |= cellMask[r][x];
                    }
                    for (const auto& [d, z] : paying)
                        if (d == 3) payMask |= cellMask[3][z];
                    std::sort(paying.begin(), paying.end());
                    if (perLine_) {
                        // Coins are multiples x line bet: sums, squares and hits follow from the counts.
                        int64_t sum = constant * stops2;
                        int64_t squares = constant * constant * stops2;
                        for (size_t i = 0; i < paying.size(); ++i) {
                            const auto [d, z] = paying[i];
                            const int64_t v = value[d][z];
                            sum += v * cellCount[d][z];
                            squares += (v * v + 2 * constant * v) * cellCount[d][z];
                            int64_t cross = 0;
                            for (size_t k = i + 1; k < paying.size(); ++k) {
                                const auto [e, w] = paying[k];
                                if (e == d) continue;
                                cross += value[e][w] * pairAt(d, z, e, w);
                            }
                            squares += 2 * v * cross;
                        }
                        const int64_t hits = constant > 0 ? stops2 : PopCount(payMask & all);
                        acc.sumCoins += sum * perLine_;
                        acc.sumSquares += static_cast<unsigned __int128>(squares) * static_cast<unsigned __int128>(perLine_ * perLine_);
                        acc.hits += static_cast<uint64_t>(hits);
                    } else {
                        const Mask hot = constant != 0 ? all : payMask;
                        for (int half = 0; half < 2; ++half) {
                            uint64_t bits = static_cast<uint64_t>(half == 0 ? hot : hot >> 64);
                            while (bits) {
                                const int s2 = __builtin_ctzll(bits) + 64 * half;
                                bits &= bits - 1;
                                const auto& y = middle[s2];
                                const int64_t multiples = constant + value[0][y[0]] + value[1][y[1]] + value[2][y[2]] + value[3][y[3]];
                                const int64_t coins = Coins(multiples);
                                acc.sumCoins += coins;
                                acc.sumSquares += static_cast<unsigned __int128>(coins * coins);
                                acc.hits += coins > 0;
                            }
                        }
                    }
                    acc.combinations += static_cast<uint64_t>(stops2);
                    if (anyTrigger) {
                        for (const auto& [r, x] : touched) {
                            acc.bonusA4 += static_cast<uint64_t>(count4[r][x] * cellCount[r][x]);
                            acc.bonusA5 += static_cast<uint64_t>(count5[r][x] * cellCount[r][x]);
                        }
                        acc.bonusAAny += static_cast<uint64_t>(PopCount(triggerMask & all));
                    }
                    for (const auto& [r, x] : touched) value[r][x] = count4[r][x] = count5[r][x] = 0;
                    touched.clear();
                }
            }
        }
    }

    static int PopCount(unsigned __int128 m) {
        return __builtin_popcountll(static_cast<uint64_t>(m)) + __builtin_popcountll(static_cast<uint64_t>(m >> 64));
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
    int64_t bet_;
    int64_t perLine_ = 0;
    std::vector<ScatterHistogram> tails_;
    ScatterHistogram middle_{1};
    std::vector<int> stateIndex_;
    std::vector<uint8_t> stateRun_;
    std::vector<int32_t> continuation_;
};
}  // namespace

ExactResult ExactBaseReturn(GameMode mode, const ReelStrips& strips, int lines, int64_t bet, int spinMultiple, int threads) {
    const auto started = std::chrono::steady_clock::now();
    ExactResult result;
    result.mode = mode;
    result.lines = lines;
    result.bet = bet;
    result.spinMultiple = spinMultiple;
    StripTables tables(mode, strips, lines, spinMultiple);
    Enumerator enumerator(tables, bet);
    const int first = tables.Stops(0);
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
    result.combinations = total.combinations;
    result.sumCoins = total.sumCoins;
    result.sumSquares = total.sumSquares;
    result.hits = total.hits;
    result.bonusA4 = total.bonusA4;
    result.bonusA5 = total.bonusA5;
    result.bonusAAny = total.bonusAAny;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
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
    const long double square = static_cast<long double>(sumSquares) / n;
    return static_cast<double>(std::sqrt(std::max<long double>(0, square - mean * mean)) / static_cast<long double>(bet));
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
    StripTables t(mode, strips, lines, spinMultiple);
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
