// eval: one window evaluated from a fresh machine state.
#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <limits>

#include "core/CardsMultipleSetting.h"
#include "core/GridText.h"
#include "core/LineEvaluation.h"
#include "core/PaybackSimulator.h"
#include "core/SpinEvaluator.h"
#include "tools/ToolCommon.h"

namespace {
struct EvalOptions {
    std::string mode;
    int lines = 0;
    int64_t bet = 100;
    bool json = false;
    std::vector<std::string> grid;
};

std::string LineText(const SpinWinLine& win) {
    std::string out = "[";
    for (int i = 0; i < win.WinLine.size(); ++i) out += (i ? "," : "") + std::to_string(win.WinLine[i]);
    return out + "]";
}

// The most a window of the evaluator's mode and lines can add up to, in the units the coin value multiplies
// the bet by (WinCoinsOf: bet x trunc(sum of multiples) / lines): every record of the win list at the largest
// pay of the paytable times the largest multiplier of the mode. No window reaches it, so a bet this bound
// lets through can never overflow. None when the bound itself does not fit.
std::optional<int64_t> LargestWinUnits(const SpinEvaluator& evaluator) {
    const GameMode mode = evaluator.NowUseGameMode;
    int64_t pay = 0;
    for (int i = 0; i < kCardTypeCount; ++i)
        for (int32_t multiple : evaluator._cardsMultipleSetting.GetMultiple(CardTypeFromIndex(i)))
            pay = std::max<int64_t>(pay, multiple);
    if (mode == GameMode::Old18200B7)
        for (int special = 0; special <= static_cast<int>(SpecialPay::BType2JP); ++special)
            pay = std::max<int64_t>(pay, CardsMultipleSetting::GetOld18200B7SpecialBet(special));
    // A fresh machine plays at spinMultiple 1; 3, 4 and 5 FreeSpin in the window set 1, 3 or 10 before the
    // lines are read.
    int64_t modeMultiple = 1;
    for (int spinMultiple : {1, 3, 10}) {
        modeMultiple = std::max<int64_t>(modeMultiple, ScatterModeMultiple(mode, spinMultiple));
        for (int i = 0; i < kCardTypeCount; ++i)
            for (bool usesWild : {false, true})
                modeMultiple = std::max<int64_t>(modeMultiple,
                                                 LineModeMultiple(mode, CardTypeFromIndex(i), usesWild, spinMultiple));
    }
    // One record per line and direction (both directions on New4Hexbrea), and one per counted special kind
    // (Bonus, BonusB, Scatter, Jackpot, FreeSpin).
    const int64_t directions = mode == GameMode::New4Hexbrea ? 2 : 1;
    const int64_t records = static_cast<int64_t>(evaluator.RewardLines.size()) * directions + 5;
    int64_t units = 0;
    if (__builtin_mul_overflow(pay, modeMultiple, &units) || __builtin_mul_overflow(units, records, &units))
        return std::nullopt;
    return units;
}

// "" when every win of the bet has a coin value, else why the bet is refused.
std::string CheckBet(const SpinEvaluator& evaluator, int64_t bet) {
    const auto units = LargestWinUnits(evaluator);
    int64_t coins = 0;
    if (units && !__builtin_mul_overflow(bet, *units, &coins)) return {};
    const std::string where =
        fmt::format("{} at {} lines", GameModeName(evaluator.NowUseGameMode), evaluator.RewardLinesNumber);
    if (!units) return fmt::format("no bet can be valued on {}", where);
    return fmt::format(
        "--bet {} is too large for {}: valuing a win multiplies the bet by up to {}, beyond what a coin count "
        "holds (the bet is at most {})",
        bet, where, *units, std::numeric_limits<int64_t>::max() / *units);
}

void RunEval(const CLI::App& command, const EvalOptions& o) {
    const GameMode mode = ModeOf(o.mode);
    SpinEvaluator evaluator(mode);
    if (auto machine = GameModeFromModeName(o.mode); !machine) evaluator.activeScene = o.mode;
    const int lines = o.lines > 0 ? o.lines : DefaultLines(mode);
    if (lines > 50) return UsageError(command, "--lines is at most 50");
    evaluator.SetLines(lines);
    if (const std::string refused = CheckBet(evaluator, o.bet); !refused.empty()) return UsageError(command, refused);
    evaluator.BetCoinsNow = o.bet;
    std::string text;
    for (const auto& part : o.grid) text += (text.empty() ? "" : " ") + part;
    std::string error;
    auto grid = ParseGrid(text, evaluator.columnCount, &error);
    if (!grid) return UsageError(command, error);
    evaluator.SlotsList_Result = *grid;
    evaluator.WinResultList = evaluator.JudgeReward(evaluator.SlotsList_Result);
    const float sum = SpinEvaluator::SumOfMultiples(evaluator.WinResultList);
    const int64_t coins = evaluator.GetWinCoins();

    if (o.json) {
        Json wins = Json::array();
        for (const SpinWinLine& win : evaluator.WinResultList) {
            wins.push_back({{"type", CardTypeName(win.WinType)},
                            {"num", win.WinNum},
                            {"multiple", JsonFigure(win.WinMultiple)},
                            {"positive", win.Positive},
                            {"line", std::vector<int32_t>(win.WinLine.begin(), win.WinLine.end())}});
        }
        const Json out = {{"wins", wins},
                          {"sum", JsonFigure(sum)},
                          {"coins", coins},
                          {"freeSpinTime", evaluator.FreeSpinTime},
                          {"spinMultiple", evaluator.spinMultiple}};
        std::cout << JsonText(out) << "\n";
        return;
    }
    std::cout << GameModeName(mode) << ", " << lines << " lines, bet " << o.bet << "\n";
    std::cout << "window: " << GridToText(evaluator.SlotsList_Result) << "\n";
    if (evaluator.WinResultList.empty()) std::cout << "no wins\n";
    for (const SpinWinLine& win : evaluator.WinResultList) {
        std::cout << "  " << CardTypeName(win.WinType) << " x" << win.WinNum << "  multiple "
                  << fmt::format("{}", win.WinMultiple) << "  " << (win.Positive ? "left to right" : "right to left")
                  << "  line " << LineText(win) << "\n";
    }
    std::cout << "sum of multiples: " << fmt::format("{}", sum) << "\n";
    std::cout << "coins: " << coins << "\n";
    std::cout << "free spins: FreeSpinTime " << evaluator.FreeSpinTime << ", spinMultiple " << evaluator.spinMultiple;
    if (evaluator.transitionFreespinTime > 0) std::cout << ", transitionFreespinTime " << evaluator.transitionFreespinTime;
    std::cout << "\n";
}
}  // namespace

void AddEvalCommand(CLI::App& app) {
    auto options = std::make_shared<EvalOptions>();
    CLI::App* command = app.add_subcommand("eval", "evaluate one window from a fresh machine state");
    AddModeOption(*command, options->mode);
    AddWholeOption(*command, "--lines", options->lines, "active lines (default: the mode's largest count)", 1, 50);
    AddWholeOption(*command, "--bet", options->bet, "total bet (default 100)", int64_t{1},
                   std::numeric_limits<int64_t>::max());
    command->add_flag("--json", options->json, "print one JSON object");
    command->add_option("grid", options->grid, "rows top to bottom separated by \"/\", cells by blanks")->required();
    command->callback([command, options] { RunEval(*command, *options); });
}
