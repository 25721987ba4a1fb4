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
    StripTables(GameMode mode, const ReelStrips& strips, int lines, int spinMultiple = 1);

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
    // The value of any window, given as symbols by [column][row] (sticky wilds already written in).
    SpinValue EvaluateWindow(const CardType window[][3]) const;

    uint16_t Next(uint16_t state, uint8_t x) const { return next_[state * kCardTypeCount + x]; }
    int32_t OldLinePay(int s1, int s2, int s3) const;

private:
    int pairStride(bool leftward) const { return leftward ? stops_[3] : stops_[1]; }
    void BuildPairs(bool leftward);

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

inline int32_t StripTables::OldLinePay(int s1, int s2, int s3) const {
    int32_t total = 0;
    for (int l = 0; l < lines_; ++l) {
        const int index = (lineSymbols_[0][s1 * lines_ + l] * kCardTypeCount + lineSymbols_[1][s2 * lines_ + l]) *
                              kCardTypeCount + lineSymbols_[2][s3 * lines_ + l];
        total += oldPay_[index];
    }
    return total;
}
