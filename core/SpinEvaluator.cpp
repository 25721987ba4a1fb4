/*
 * Turns a window of symbols into a list of wins, and that list into coins. The mode comes first,
 * because it fixes the paytable and the column count to which strips and paylines are then cut.
 * JudgeReward reads a window in stages: sticky wilds, counted specials, then the lines, with the
 * free-spin state updated between the last two. Line reading itself is left to the shared run and
 * paytable functions, and the methods here record what those return. The coin value is worked out
 * afterwards from the finished list, the bet and the line count.
 */
#include "core/SpinEvaluator.h"

#include <algorithm>

#include "core/LineEvaluation.h"
#include "core/RewardLines.h"
#include "base/Report.h"

SpinEvaluator::SpinEvaluator(GameMode mode) { SetMode(mode); }

void SpinEvaluator::SetMode(GameMode mode) {
    NowUseGameMode = mode;
    _cardsMultipleSetting.ReBet(mode);
    int reels = ReelCountOf(mode);
    // A reel count of zero or less leaves the previous column count in force.
    if (reels > 0) columnCount = reels;
}

bool SpinEvaluator::LoadMode(GameMode mode) {
    SetMode(mode);
    auto strips = LevelData::instance().ReadCardsType(mode);
    if (!strips) {
        // Dropping the old strips makes a later draw return an empty grid instead of symbols from
        // the previous mode.
        SlotsList_Original.clear();
        return false;
    }
    strips->resize(std::min<size_t>(strips->size(), static_cast<size_t>(columnCount)));
    SlotsList_Original = std::move(*strips);
    return true;
}

void SpinEvaluator::SetStrips(ReelStrips strips) {
    // Taking the minimum means resize can only shorten: six strips on a five-column machine lose
    // the last, while three strips stay three.
    strips.resize(std::min<size_t>(strips.size(), static_cast<size_t>(columnCount)));
    SlotsList_Original = std::move(strips);
}

void SpinEvaluator::SetLines(int32_t count) {
    if (count <= 0) {
        // A free-spin mode takes its line counts from the mode it is entered from. With no counts
        // listed, one line is used, which keeps the divisor in WinCoinsOf above zero.
        auto counts = CardsMultipleSetting::GetLimitLines(BaseModeOf(NowUseGameMode));
        count = counts.empty() ? 1 : counts.back();
    }
    RewardLinesNumber = count;
    SetRewardLines(count);
}

// The rows are cut to the current columnCount, so they must be rebuilt after a switch to a mode
// with another reel count.
void SpinEvaluator::SetRewardLines(int line) { RewardLines = BuildRewardLines(line, columnCount); }

ResultColumn SpinEvaluator::WindowAt(const ReelStrip& strip, int start) {
    const int length = static_cast<int>(strip.size());
    if (length == 0) return {CardType::None, CardType::None, CardType::None};
    // With ten symbols, start 8 shows positions 8, 9 and 0. The start must not be negative; the
    // empty strip is answered above because the modulo would divide by zero.
    return {strip[start % length], strip[(start + 1) % length], strip[(start + 2) % length]};
}


std::vector<SpinWinLine> SpinEvaluator::JudgeReward(ResultGrid& grid) {
    std::vector<SpinWinLine> wins;
    JudgeReward(grid, wins);
    return wins;
}

void SpinEvaluator::JudgeReward(ResultGrid& grid, std::vector<SpinWinLine>& wins) {
    wins.clear();
    // This comes before the counting so that the specials and the lines both read the window with
    // its wilds in place.
    if (HasStickyWilds(NowUseGameMode)) ApplyStickyWilds(stickyWilds, grid, grid.size());

    std::array<int, kCardTypeCount> count{};
    for (const ResultColumn& column : grid)
        for (CardType x : column)
            if (const int i = CardTypeIndex(x); i >= 0 && i < kCardTypeCount) ++count[static_cast<size_t>(i)];
    auto countOf = [&](CardType type) { return count[static_cast<size_t>(CardTypeIndex(type))]; };

    // The scatter win is valued at the multiplier before the window; a FreeSpin win sets the multiplier
    // that the lines of this very window are read at.
    const FreeSpinAward award =
        FreeSpinAwardOf(NowUseGameMode, countOf(CardType::Scatter), countOf(CardType::FreeSpin), spinMultiple);
    for (const CountedSpecialRule& rule : kCountedSpecials) {
        const int num = CountedWinNum(rule, countOf(rule.type));
        if (num == 0) continue;
        // Specials other than Scatter keep a multiple of 0: they stand in the list as events but
        // add nothing to the coins.
        SpinWinLine win(rule.type, num);
        win.WinLine = {0};
        if (rule.type == CardType::Scatter) {
            // Three scatters read entry 1 of the scatter pays, four read entry 2. spinMultiple
            // still has its old value here, so the update must stay below this loop.
            win.WinMultiple = static_cast<float>(ScatterModeMultiple(NowUseGameMode, spinMultiple)) *
                              static_cast<float>(PayAt(_cardsMultipleSetting.mul_Scatter, num - 2));
        }
        wins.push_back(win);
        if ((rule.type == CardType::Scatter || rule.type == CardType::FreeSpin) && freeSpinPause > 0)
            transitionFreespinTime = freeSpinPause;
    }
    // The award is added to the spins still outstanding, so a win during free spins extends them.
    FreeSpinTime += award.spins;
    spinMultiple = award.spinMultiple;

    if (NowUseGameMode == GameMode::Old18200B7) {
        for (const auto& line : RewardLines) ReadThreeReelLine(grid, line, wins);
        return;
    }
    // Rightward wins are listed before leftward ones. StripTables::FirstBonusARecord searches in
    // this same order, so the two must change together.
    for (const auto& line : RewardLines) ReadFiveReelLine(grid, line, true, wins);
    if (NowUseGameMode == GameMode::New4Hexbrea) {
        for (const auto& line : RewardLines) ReadFiveReelLine(grid, line, false, wins);
    }
}

void SpinEvaluator::ReadFiveReelLine(const ResultGrid& grid, const std::vector<int32_t>& line, bool positive,
                                     std::vector<SpinWinLine>& wins) const {
    const int reels = static_cast<int>(std::min(grid.size(), line.size()));
    SpinWinLine win;
    LineRun run;
    for (int k = 0; k < reels; ++k) {
        // Reading leftward on five reels visits columns 4, 3, 2, 1, 0. The symbol that ends the
        // run is not added to the winning cards, since the loop breaks first.
        const int column = positive ? k : reels - 1 - k;
        const int row = line[column];
        if (row < 0 || row > 2) break;
        if (!run.Step(grid[column][row])) break;
        win.listWinCard.push_back({column, row});
    }
    const LineOutcome outcome = FinishLine(run, NowUseGameMode, spinMultiple, _cardsMultipleSetting);
    if (!outcome.record) return;
    for (int32_t row : line) win.WinLine.push_back(row);
    win.WinNum = run.n;
    win.WinType = run.t;
    win.WinMultiple = outcome.multiple;
    win.Positive = positive;
    wins.push_back(win);
}

void SpinEvaluator::ReadThreeReelLine(const ResultGrid& grid, const std::vector<int32_t>& line,
                                      std::vector<SpinWinLine>& wins) const {
    if (grid.size() < 3 || line.size() < 3) return;
    CardType x[3];
    for (int i = 0; i < 3; ++i) {
        if (line[i] < 0 || line[i] > 2) return;
        x[i] = grid[i][line[i]];
    }
    // The three symbols are judged together rather than step by step. A record is typed by its
    // leftmost symbol and marks the first outcome.num cards.
    const OldLineOutcome outcome = ReadOldLine(x[0], x[1], x[2], _cardsMultipleSetting);
    if (!outcome.record) return;
    SpinWinLine win;
    for (int i = 0; i < outcome.num; ++i) win.listWinCard.push_back({i, line[i]});
    for (int32_t row : line) win.WinLine.push_back(row);
    win.WinNum = outcome.num;
    win.WinType = x[0];
    win.WinMultiple = outcome.multiple;
    wins.push_back(win);
}

float SpinEvaluator::SumOfMultiples(const std::vector<SpinWinLine>& wins) {
    float sum = 0;
    for (const SpinWinLine& win : wins) sum += win.WinMultiple;
    return sum;
}

int64_t SpinEvaluator::WinCoinsOf(const std::vector<SpinWinLine>& wins, int64_t bet, int32_t lines) {
    if (lines <= 0) {
        Report::Error("SpinEvaluator: no active lines, the win cannot be valued");
        return 0;
    }
    // The sum is truncated once, not win by win: multiples of 2.5 and 2.5 count as 5. Multiplying
    // before dividing keeps coins: bet 100, 7 units and 30 lines give 700 / 30 = 23, where 100 /
    // 30 x 7 would give 21.
    const auto units = static_cast<int32_t>(SumOfMultiples(wins));
    return bet * units / lines;
}

int64_t SpinEvaluator::GetWinCoins(std::optional<int64_t> dailyFreespinBet) const {
    return WinCoinsOf(WinResultList, dailyFreespinBet.value_or(BetCoinsNow), RewardLinesNumber);
}

int SpinEvaluator::GetCurMultiple() const { return ModeMultiple(NowUseGameMode, spinMultiple); }
