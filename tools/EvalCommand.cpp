// eval: one window evaluated from a fresh machine state.
#include <iostream>
#include <sstream>

#include "core/CardsMultipleSetting.h"
#include "core/GridText.h"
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

void RunEval(const CLI::App& command, const EvalOptions& o) {
    const GameMode mode = ModeOf(o.mode);
    SpinEvaluator evaluator(mode);
    if (auto machine = GameModeFromModeName(o.mode); !machine) evaluator.activeScene = o.mode;
    const int lines = o.lines > 0 ? o.lines : DefaultLines(mode);
    if (lines > 50) return UsageError(command, "--lines is at most 50");
    evaluator.SetLines(lines);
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
        std::ostringstream out;
        out << "{\"wins\":[";
        for (size_t i = 0; i < evaluator.WinResultList.size(); ++i) {
            const SpinWinLine& win = evaluator.WinResultList[i];
            out << (i ? "," : "") << "{\"type\":" << JsonString(CardTypeName(win.WinType)) << ",\"num\":" << win.WinNum
                << ",\"multiple\":" << JsonNumber(win.WinMultiple) << ",\"positive\":" << (win.Positive ? "true" : "false")
                << ",\"line\":" << LineText(win) << "}";
        }
        out << "],\"sum\":" << JsonNumber(sum) << ",\"coins\":" << coins << ",\"freeSpinTime\":" << evaluator.FreeSpinTime
            << ",\"spinMultiple\":" << evaluator.spinMultiple << "}";
        std::cout << out.str() << "\n";
        return;
    }
    std::cout << GameModeName(mode) << ", " << lines << " lines, bet " << o.bet << "\n";
    std::cout << "window: " << GridToText(evaluator.SlotsList_Result) << "\n";
    if (evaluator.WinResultList.empty()) std::cout << "no wins\n";
    for (const SpinWinLine& win : evaluator.WinResultList) {
        std::cout << "  " << CardTypeName(win.WinType) << " x" << win.WinNum << "  multiple " << JsonNumber(win.WinMultiple)
                  << "  " << (win.Positive ? "left to right" : "right to left") << "  line " << LineText(win) << "\n";
    }
    std::cout << "sum of multiples: " << JsonNumber(sum) << "\n";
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
    command->add_option("--lines", options->lines, "active lines (default: the mode's largest count)")->check(CLI::Range(1, 50));
    command->add_option("--bet", options->bet, "total bet (default 100)")->check(CLI::PositiveNumber);
    command->add_flag("--json", options->json, "print one JSON object");
    command->add_option("grid", options->grid, "rows top to bottom separated by \"/\", cells by blanks")->required();
    command->callback([command, options] { RunEval(*command, *options); });
}
