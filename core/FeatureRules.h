#pragma once
// The rules of a spin's features, one home for each: what the counted specials of a window make (their
// records, the free spins they grant and the multiplier they set), the multipliers of the modes, the sticky
// wilds of the free spins of New1Vamo, which bonus game a trigger starts, and the prize draws of the bonus
// games as the payback model values them. The machine's evaluation (SpinEvaluator::JudgeReward), the
// simulator, the exact return and the PAR sheets all call these, so a rule changes in one place.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "core/BonusPrizeTables.h"
#include "core/CardType.h"
#include "core/LevelData.h"

// ---- counted specials ----------------------------------------------------------------------------------

// A special counted anywhere in the window makes a record once its count reaches atLeast; the record's WinNum
// is the count, capped at cap.
struct CountedSpecialRule {
    CardType type;
    int atLeast;
    int cap;
};
inline constexpr int kUncapped = std::numeric_limits<int>::max();
// In the order the win list holds their records.
inline constexpr std::array<CountedSpecialRule, 5> kCountedSpecials = {{
    {CardType::Bonus, 3, 5},
    {CardType::BonusB, 2, 5},
    {CardType::Scatter, 3, 5},
    {CardType::Jackpot, 3, 5},
    {CardType::FreeSpin, 3, kUncapped},  // six FreeSpin are a record of six
}};

// The row of a counted special in kCountedSpecials; -1 for a symbol that is not counted. (An index rather than
// a pointer: the sanitizing build cannot fold a pointer's test against null in a constant expression.)
constexpr int CountedRuleIndex(CardType type) {
    switch (type) {
        case CardType::Bonus: return 0;
        case CardType::BonusB: return 1;
        case CardType::Scatter: return 2;
        case CardType::Jackpot: return 3;
        case CardType::FreeSpin: return 4;
        default: return -1;
    }
}
static_assert(kCountedSpecials[CountedRuleIndex(CardType::Bonus)].type == CardType::Bonus &&
              kCountedSpecials[CountedRuleIndex(CardType::BonusB)].type == CardType::BonusB &&
              kCountedSpecials[CountedRuleIndex(CardType::Scatter)].type == CardType::Scatter &&
              kCountedSpecials[CountedRuleIndex(CardType::Jackpot)].type == CardType::Jackpot &&
              kCountedSpecials[CountedRuleIndex(CardType::FreeSpin)].type == CardType::FreeSpin);
// WinNum of the record a count makes under a rule; 0 when it makes none.
constexpr int CountedWinNum(const CountedSpecialRule& rule, int count) {
    if (count < rule.atLeast) return 0;
    return count < rule.cap ? count : rule.cap;
}
// The count from which a special makes a record (0 for a symbol that is not counted).
constexpr int CountedThreshold(CardType type) {
    const int row = CountedRuleIndex(type);
    return row < 0 ? 0 : kCountedSpecials[size_t(row)].atLeast;
}
// WinNum of the record a count of the special makes; 0 when it makes none.
constexpr int CountedWinNum(CardType type, int count) {
    const int row = CountedRuleIndex(type);
    return row < 0 ? 0 : CountedWinNum(kCountedSpecials[size_t(row)], count);
}

// ---- free spins ----------------------------------------------------------------------------------------

// A scatter win grants ten free spins in New3atk only (not inside its own free spins, nor on other modes).
constexpr int FreeSpinsOfScatterWin(GameMode mode) { return mode == GameMode::New3atk ? 10 : 0; }
// A FreeSpin win grants eight free spins in every mode, free spins included.
constexpr int FreeSpinsOfFreeSpinWin(GameMode) { return 8; }
// Three, four or five FreeSpin set the line multiplier of New1Vamo's free spins to 1, 3 or 10; a larger count
// keeps the one before.
constexpr int SpinMultipleOfFreeSpinWin(int count, int spinMultiple) {
    switch (count) {
        case 3: return 1;
        case 4: return 3;
        case 5: return 10;
        default: return spinMultiple;
    }
}
// The multipliers a FreeSpin win can set, and the one a machine starts with.
inline constexpr std::array<int, 3> kSpinMultiples = {1, 3, 10};
inline constexpr int kStartSpinMultiple = 1;

// What the counted specials of one window do to the free spins.
struct FreeSpinAward {
    bool scatterWin = false;   // a Scatter record stands
    bool freeSpinWin = false;  // a FreeSpin record stands
    int spins = 0;             // free spins granted
    int spinMultiple = kStartSpinMultiple;  // the multiplier after the window (set before its lines are read)
};
constexpr FreeSpinAward FreeSpinAwardOf(GameMode mode, int scatterCount, int freeSpinCount, int spinMultiple) {
    FreeSpinAward award;
    award.spinMultiple = spinMultiple;
    if (CountedWinNum(CardType::Scatter, scatterCount) > 0) {
        award.scatterWin = true;
        award.spins += FreeSpinsOfScatterWin(mode);
    }
    if (const int num = CountedWinNum(CardType::FreeSpin, freeSpinCount); num > 0) {
        award.freeSpinWin = true;
        award.spins += FreeSpinsOfFreeSpinWin(mode);
        award.spinMultiple = SpinMultipleOfFreeSpinWin(num, spinMultiple);
    }
    return award;
}

// The mode a series of free spins plays in when it starts from a mode: New3atk and New1Vamo have free-spin
// modes of their own; any other mode plays its free spins on itself.
constexpr GameMode FreeSpinModeOf(GameMode mode) {
    switch (mode) {
        case GameMode::New3atk: return GameMode::New3atkFreeSpin;
        case GameMode::New1Vamo: return GameMode::New1VamoFreeSpin;
        default: return mode;
    }
}

// ---- multipliers ---------------------------------------------------------------------------------------

// Every pay of New3atk's free spins counts three times.
inline constexpr int kAtkFreeSpinMultiple = 3;
// A line of A1 on New4Hexbrea that no wild joined pays five times.
inline constexpr int kHexbreaA1Multiple = 5;

// The multiplier of the mode: spinMultiple in New1Vamo's free spins, 3 in New3atk's, 1 elsewhere
// (SpinEvaluator::GetCurMultiple). It is also the multiplier of a scatter win.
constexpr int ModeMultiple(GameMode mode, int spinMultiple) {
    switch (mode) {
        case GameMode::New1VamoFreeSpin: return spinMultiple;
        case GameMode::New3atkFreeSpin: return kAtkFreeSpinMultiple;
        default: return 1;
    }
}
constexpr int ScatterModeMultiple(GameMode mode, int spinMultiple) { return ModeMultiple(mode, spinMultiple); }
// The multiplier of a line win of symbol t (usesWild: a wild joined the run).
constexpr int LineModeMultiple(GameMode mode, CardType t, bool usesWild, int spinMultiple) {
    if (mode == GameMode::New4Hexbrea) return t == CardType::A1 && !usesWild ? kHexbreaA1Multiple : 1;
    return ModeMultiple(mode, spinMultiple);
}

// ---- sticky wilds --------------------------------------------------------------------------------------

// Sticky-wild marks of the free spins of New1Vamo, by [column][row].
using StickyMarks = std::array<std::array<bool, 3>, 5>;

// Only New1Vamo's free spins keep their wilds: every wild that lands stays for the rest of the series, and
// the marks go when the series ends.
constexpr bool HasStickyWilds(GameMode mode) { return mode == GameMode::New1VamoFreeSpin; }

// Writes the marked cells into a window as wilds before anything is counted (window[column][row]).
template <class Window>
void ApplyStickyWilds(const StickyMarks& marks, Window& window, size_t columns) {
    for (size_t c = 0; c < columns && c < marks.size(); ++c)
        for (size_t r = 0; r < 3; ++r)
            if (marks[c][r]) window[c][r] = CardType::Wild;
}
// Marks every wild of an evaluated window; the marks of the spins before stay.
template <class Window>
void MarkStickyWilds(const Window& window, size_t columns, StickyMarks& marks) {
    for (size_t c = 0; c < columns && c < marks.size(); ++c)
        for (size_t r = 0; r < 3; ++r)
            if (window[c][r] == CardType::Wild) marks[c][r] = true;
}

// ---- bonus games ---------------------------------------------------------------------------------------

// A line of four or five BonusA (no wild) stands in the win list though it pays nothing: it starts a bonus game.
constexpr bool IsBonusALineStart(CardType t, int n) { return t == CardType::BonusA && n >= 4; }

enum class BonusGame { None, ChestPick, MultiPick, Treasure, BoardWalk, CoinGrab };
// The trigger symbols of the bonus games, in the order the dispatcher tries them.
inline constexpr std::array<CardType, 4> kBonusTriggers = {CardType::Bonus, CardType::BonusA, CardType::BonusB,
                                                           CardType::Jackpot};
// The bonus game a record of the trigger symbol starts on a mode (Bonus, BonusA, BonusB or Jackpot). The
// coin grab of Old18200B7 is on the machines the machine table gives it to.
constexpr BonusGame BonusGameOf(GameMode mode, CardType trigger) {
    if (trigger == CardType::Bonus && mode == GameMode::New1Vamo) return BonusGame::ChestPick;
    if (trigger == CardType::Bonus && mode == GameMode::New2Fishman) return BonusGame::MultiPick;
    if (trigger == CardType::BonusA && mode == GameMode::New4Hexbrea) return BonusGame::Treasure;
    if (trigger == CardType::BonusB && mode == GameMode::New4Hexbrea) return BonusGame::BoardWalk;
    if (trigger == CardType::Jackpot && mode == GameMode::Old18200B7) return BonusGame::CoinGrab;
    return BonusGame::None;
}
std::string_view BonusGameName(BonusGame game);
// On New1Vamo a spin that wins free spins goes straight on to them: none of its bonus games starts.
constexpr bool FreeSpinWinGivesUpBonusGames(GameMode mode) { return mode == GameMode::New1Vamo; }

// ---- prize draws of the bonus games (as the payback model values them) ---------------------------------
// Each takes a generator with Below(n) (uniform in [0, n)), so the simulator feeds its per-thread generators
// and the machine's payback test the game's random source.

// The two prize rules of the bonus games: value x total bet, or value x total bet / active lines.
constexpr int64_t TotalBetPrize(int64_t value, int64_t bet) { return bet * value; }
constexpr int64_t LineBetPrize(int64_t value, int64_t bet, int lines) { return lines > 0 ? bet * value / lines : 0; }

// Each item in turn swaps with an item at a uniformly drawn index of the whole list.
template <class Rng, class Array>
void ShufflePrizes(Rng& rng, Array& a) {
    const auto size = static_cast<uint32_t>(a.size());
    for (uint32_t i = 0; i < size; ++i) std::swap(a[i], a[rng.Below(size)]);
}

// The chest pick: one of the five prizes of a drawn row, by the total-bet rule.
template <class Rng>
int64_t ChestPickWin(Rng& rng, int64_t bet) {
    const auto prizes = ChestPickPrizes::GetBonusProbability(static_cast<int>(rng.Below(ChestPickPrizes::kDrawRange)));
    return TotalBetPrize(prizes[rng.Below(5)], bet);
}

// The multi-round pick: stages while the stage count is below a fresh draw of 2 to 4, picks while the pick
// count is below a fresh draw of 2 to 3; answers the sum of the picked values (valued by the line-bet rule,
// once over every pick of a run).
template <class Rng>
int64_t MultiPickSum(Rng& rng) {
    int64_t d = 0;
    for (int stage = 0; stage < 2 + static_cast<int>(rng.Below(3)); ++stage)
        for (int pick = 0; pick < 2 + static_cast<int>(rng.Below(2)); ++pick)
            d += MultiPickPrizes::GetBonusProbability(static_cast<int>(rng.Below(MultiPickPrizes::kDrawRange)));
    return d;
}

// The treasure game: five of thirteen shuffled prizes and of thirteen shuffled places, five of which hide a
// treasure piece; the prizes and the pieces' prize by the line-bet rule.
template <class Rng>
int64_t TreasureGameWin(Rng& rng, int bonusANum, int64_t bet, int lines) {
    auto prizes = TreasurePrizes::GetBonusProbability(bonusANum);
    std::array<int32_t, 13> markers = {1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0};
    ShufflePrizes(rng, prizes);
    ShufflePrizes(rng, markers);
    int64_t sum = 0;
    int found = 0;
    for (size_t i = 0; i < 5; ++i) {
        sum += prizes[i];
        found += markers[i] != 0;
    }
    sum += TreasurePrizes::GetBonusTreasureMultiple(bonusANum, found);
    return LineBetPrize(sum, bet, lines);
}

// The ring of 23 steps: throws of 1 to 12, the lap factor growing each time the walk passes the start, each
// stop paying total bet x lap x its step's value, until the big step or a step already stopped on.
template <class Rng>
int64_t BoardWalkWin(Rng& rng, int64_t bet) {
    bool visited[BoardPrizes::kSteps] = {};
    int cell = 0;
    int64_t lap = 1;
    int64_t win = 0;
    for (;;) {
        const int steps = 1 + static_cast<int>(rng.Below(12));
        for (int k = 0; k < steps; ++k) {
            if (++cell == BoardPrizes::kSteps) {
                cell = 0;
                ++lap;
            }
        }
        win += TotalBetPrize(lap * BoardPrizes::Multiple[size_t(cell)], bet);
        if (cell == BoardPrizes::kBigStep || visited[cell]) break;
        visited[cell] = true;
    }
    return win;
}

// The largest prize of one bonus game in units of the bet its rule multiplies (the total bet, or the total
// bet / lines): what a bet must be able to carry for the game to be valued without overflow.
int64_t LargestBonusUnits(BonusGame game);
