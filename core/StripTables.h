#pragma once
// Precomputed tables of one mode's strips and active lines, for the loops that value millions of windows (the
// payback simulator and the exact return). They are compiled from the game's own line rules (LineRun,
// FinishLine, ReadOldLine): every symbol is run through those functions once, and the loops then only look
// values up. A window valued here gives the same sum of multiples and the same counted specials as
// SpinEvaluator::JudgeReward (the tests hold the two side by side).
#include <array>
#include <cstdint>
#include <vector>

#include "core/CardsMultipleSetting.h"
#include "core/LevelData.h"
#include "core/LineEvaluation.h"

// The line automaton: every run state that reading a line can reach, with its successor for every symbol.
class LineAutomaton {
public:
    static const LineAutomaton& Get();
    int StateCount() const { return static_cast<int>(states_.size()); }
    const LineRun& State(int id) const { return states_[id]; }
    uint16_t Start() const { return 0; }
    uint16_t Next(uint16_t id, CardType x) const { return next_[id * kCardTypeCount + static_cast<int>(x)]; }
    const std::vector<uint16_t>& NextTable() const { return next_; }

private:
    LineAutomaton();
    std::vector<LineRun> states_;
    std::vector<uint16_t> next_;
};

// Counted specials of a window, four bits each, summed over the reels.
struct SpecialCounts {
    static constexpr int kScatter = 0, kFreeSpin = 4, kBonus = 8, kBonusB = 12, kJackpot = 16;
    static uint32_t Of(CardType x);
    static int Get(uint32_t packed, int shift) { return static_cast<int>((packed >> shift) & 15u); }
};

// The value of one window.
struct SpinValue {
    int32_t multiples = 0;  // sum of the multiples of every win (line-bet units)
    uint32_t specials = 0;  // SpecialCounts of the window
    int32_t bonusA4 = 0;    // BonusA records with WinNum 4
    int32_t bonusA5 = 0;    // BonusA records with WinNum 5
};

class StripTables {
public:
    // strips: one per reel column in use; lines: active line count; spinMultiple for New1VamoFreeSpin.
    // drawTables: also the tables of Evaluate(Draw) (the simulators need them, the exact walk does not).
    StripTables(GameMode mode, const ReelStrips& strips, int lines, int spinMultiple = 1, bool drawTables = true);

    GameMode Mode() const { return mode_; }
    int Reels() const { return reels_; }
    int Lines() const { return lines_; }
    // Starts the draw can give on reel j (strip length - 1).
    int Stops(int j) const { return stops_[j]; }
    CardType WindowSymbol(int j, int stop, int row) const { return windows_[j][stop * 3 + row]; }
    uint32_t Specials(int j, int stop) const { return specials_[j][stop]; }
    uint8_t LineSymbol(int j, int stop, int line) const { return lineSymbols_[j][stop * lines_ + line]; }
    int32_t ScatterPay(int count) const { return scatterPay_[count < 16 ? count : 15]; }
    const std::vector<int32_t>& PayOfState() const { return pay_; }
    const std::vector<uint8_t>& TriggerOfState() const { return trigger_; }
    bool HasLeftwardPass() const { return mode_ == GameMode::New4Hexbrea; }
    bool IsThreeReel() const { return mode_ == GameMode::Old18200B7; }
    const std::array<int32_t, 6>& LineRows(int line) const { return lineRows_[line]; }

    // Line entries still running after the first two reels read (reels 1, 2; or reels 5, 4 for the leftward pass).
    struct Entry {
        uint16_t state;
        uint8_t line;
    };
    const Entry* PairBegin(bool leftward, int a, int b) const {
        const auto& offsets = leftward ? pairOffsetsL_ : pairOffsetsR_;
        const auto& entries = leftward ? pairEntriesL_ : pairEntriesR_;
        return entries.data() + offsets[a * pairStride(leftward) + b];
    }
    const Entry* PairEnd(bool leftward, int a, int b) const {
        const auto& offsets = leftward ? pairOffsetsL_ : pairOffsetsR_;
        const auto& entries = leftward ? pairEntriesL_ : pairEntriesR_;
        return entries.data() + offsets[a * pairStride(leftward) + b + 1];
    }

    // The value of the window the stops show.
    SpinValue Evaluate(const int* stops) const;

    // One spin of a five-reel machine drawn as three uniform indices: the stops of reels 1 and 2 together
    // (front = s1 x Stops(1) + s2), the stop of reel 3 (middle), and the stops of reels 4 and 5 together
    // (back = s4 x Stops(4) + s5). Every combination of five stops is exactly one triple, so the three
    // uniform draws are the five uniform draws of the machine, made with fewer draws; and the first three
    // reels of every line are read once, when the tables are built.
    struct Draw {
        uint32_t front = 0, middle = 0, back = 0;
    };
    // Whether the tables of the draw were built (five reels, and asked for).
    bool HasDrawTables() const { return hasDrawTables_; }
    uint32_t FrontCount() const { return static_cast<uint32_t>(stops_[0] * stops_[1]); }
    uint32_t MiddleCount() const { return static_cast<uint32_t>(stops_[2]); }
    uint32_t BackCount() const { return static_cast<uint32_t>(stops_[3] * stops_[4]); }
    template <class Rng>
    Draw DrawSpin(Rng& rng) const {
        Draw d;
        d.front = rng.Below(FrontCount());
        d.middle = rng.Below(MiddleCount());
        d.back = rng.Below(BackCount());
        return d;
    }
    // The five stops of a draw.
    void StopsOf(const Draw& d, int* stops) const {
        stops[0] = pairStops_[0][d.front].first;
        stops[1] = pairStops_[0][d.front].second;
        stops[2] = static_cast<int>(d.middle);
        stops[3] = pairStops_[1][d.back].first;
        stops[4] = pairStops_[1][d.back].second;
    }
    uint32_t SpecialsOf(const Draw& d) const { return frontSpecials_[d.front] + specials_[2][d.middle] + backSpecials_[d.back]; }
    // The value of the window a draw shows (five-reel machines).
    SpinValue Evaluate(const Draw& d) const;
    // The value of any window, given as symbols by [column][row] (sticky wilds already written in).
    SpinValue EvaluateWindow(const CardType window[][3]) const;
    // The WinNum (4 or 5) of the first BonusA record of a window in the order the machine lists its wins
    // (every line left to right, then every line right to left); 0 when it has none.
    int FirstBonusARecord(const CardType window[][3]) const;

    uint16_t Next(uint16_t state, uint8_t x) const { return next_[state * kCardTypeCount + x]; }
    int32_t OldLinePay(int s1, int s2, int s3) const;

private:
    // The reading state of line l of a window after every reel, left to right (pass 0) or right to left.
    uint16_t LineState(const CardType window[][3], int l, int pass) const;
    int pairStride(bool leftward) const { return leftward ? stops_[3] : stops_[1]; }
    void BuildPairs(bool leftward);
    void BuildTriples(bool leftward);

    // The lines of one pass after its first three reels: the pay of those already finished, and the running
    // ones: entries[base of the pair + offset .. the next prefix's offset). Four bytes, so the tables of the
    // largest strips stay a few megabytes.
    struct Prefix {
        uint16_t offset;
        uint16_t pay;
    };
    // Prefixes per pair: one per stop of reel 3, and one more that ends the last one's entries.
    int PrefixStride() const { return stops_[2] + 1; }

    GameMode mode_;
    int reels_ = 0;
    int lines_ = 0;
    std::array<int, 5> stops_{};
    std::vector<std::array<int32_t, 6>> lineRows_;
    std::array<std::vector<CardType>, 5> windows_;
    std::array<std::vector<uint32_t>, 5> specials_;
    std::array<std::vector<uint8_t>, 5> lineSymbols_;
    std::array<int32_t, 16> scatterPay_{};
    std::vector<uint16_t> next_;
    std::vector<int32_t> pay_;
    std::vector<uint8_t> trigger_;  // bit 0: BonusA record of 4, bit 1: of 5
    std::vector<uint32_t> pairOffsetsR_, pairOffsetsL_;
    std::vector<Entry> pairEntriesR_, pairEntriesL_;
    // Three-reel machine: the line's pay by its three symbols.
    std::vector<int32_t> oldPay_;

    // Draws: the two stops of a front and of a back index, the specials of both pairs, and each line's two
    // symbols on them in reading order (back: reel 4 then reel 5; front: reel 2 then reel 1, for the leftward
    // pass), low byte first.
    std::array<std::vector<std::pair<uint16_t, uint16_t>>, 2> pairStops_;
    std::vector<uint32_t> frontSpecials_, backSpecials_;
    std::vector<uint16_t> backSymbols_, frontSymbols_;
    // Rightward pass by front and middle; leftward pass (New4Hexbrea) by back and middle.
    std::vector<Prefix> triplesR_, triplesL_;
    std::vector<uint32_t> tripleBaseR_, tripleBaseL_;  // by front, by back
    std::vector<Entry> tripleEntriesR_, tripleEntriesL_;
    bool hasDrawTables_ = false;
};

inline SpinValue StripTables::Evaluate(const int* s) const {
    SpinValue v;
    uint32_t specials = 0;
    for (int j = 0; j < reels_; ++j) specials += specials_[j][s[j]];
    v.specials = specials;
    int32_t total = scatterPay_[SpecialCounts::Get(specials, SpecialCounts::kScatter)];
    if (reels_ == 3) {
        v.multiples = total + OldLinePay(s[0], s[1], s[2]);
        return v;
    }
    const int32_t* pay = pay_.data();
    const uint16_t* next = next_.data();
    const uint8_t* sym2 = &lineSymbols_[2][s[2] * lines_];
    const uint8_t* sym3 = &lineSymbols_[3][s[3] * lines_];
    const uint8_t* sym4 = &lineSymbols_[4][s[4] * lines_];
    for (const Entry* e = PairBegin(false, s[0], s[1]), *end = PairEnd(false, s[0], s[1]); e != end; ++e) {
        uint16_t st = next[e->state * kCardTypeCount + sym2[e->line]];
        st = next[st * kCardTypeCount + sym3[e->line]];
        st = next[st * kCardTypeCount + sym4[e->line]];
        total += pay[st];
        if (trigger_[st]) {
            v.bonusA4 += trigger_[st] & 1;
            v.bonusA5 += trigger_[st] >> 1;
        }
    }
    if (mode_ == GameMode::New4Hexbrea) {
        const uint8_t* sym1 = &lineSymbols_[1][s[1] * lines_];
        const uint8_t* sym0 = &lineSymbols_[0][s[0] * lines_];
        for (const Entry* e = PairBegin(true, s[4], s[3]), *end = PairEnd(true, s[4], s[3]); e != end; ++e) {
            uint16_t st = next[e->state * kCardTypeCount + sym2[e->line]];
            st = next[st * kCardTypeCount + sym1[e->line]];
            st = next[st * kCardTypeCount + sym0[e->line]];
            total += pay[st];
            if (trigger_[st]) {
                v.bonusA4 += trigger_[st] & 1;
                v.bonusA5 += trigger_[st] >> 1;
            }
        }
    }
    v.multiples = total;
    return v;
}

inline SpinValue StripTables::Evaluate(const Draw& d) const {
    SpinValue v;
    const uint32_t specials = SpecialsOf(d);
    v.specials = specials;
    int32_t total = scatterPay_[SpecialCounts::Get(specials, SpecialCounts::kScatter)];
    const int32_t* pay = pay_.data();
    const uint16_t* next = next_.data();
    const uint8_t* trigger = trigger_.data();
    // Rightward: reels 1-3 from the prefix, then reels 4 and 5; leftward (New4Hexbrea): reels 5-3 from the
    // prefix, then reels 2 and 1.
    auto pass = [&](const std::vector<Prefix>& prefixes, const std::vector<uint32_t>& base,
                    const std::vector<Entry>& entries, uint32_t pair, const uint16_t* sym) {
        const Prefix* prefix = &prefixes[pair * static_cast<uint32_t>(PrefixStride()) + d.middle];
        total += prefix[0].pay;
        const Entry* e = entries.data() + base[pair];
        for (const Entry* end = e + prefix[1].offset, *it = e + prefix[0].offset; it != end; ++it) {
            const uint16_t x = sym[it->line];
            uint16_t st = next[it->state * kCardTypeCount + (x & 0xff)];
            st = next[st * kCardTypeCount + (x >> 8)];
            total += pay[st];
            v.bonusA4 += trigger[st] & 1;
            v.bonusA5 += trigger[st] >> 1;
        }
    };
    pass(triplesR_, tripleBaseR_, tripleEntriesR_, d.front, &backSymbols_[d.back * static_cast<uint32_t>(lines_)]);
    if (mode_ == GameMode::New4Hexbrea)
        pass(triplesL_, tripleBaseL_, tripleEntriesL_, d.back, &frontSymbols_[d.front * static_cast<uint32_t>(lines_)]);
    v.multiples = total;
    return v;
}

inline int32_t StripTables::OldLinePay(int s1, int s2, int s3) const {
    int32_t total = 0;
    for (int l = 0; l < lines_; ++l) {
        const int index = (lineSymbols_[0][s1 * lines_ + l] * kCardTypeCount + lineSymbols_[1][s2 * lines_ + l]) *
                              kCardTypeCount + lineSymbols_[2][s3 * lines_ + l];
        total += oldPay_[index];
    }
    return total;
}
