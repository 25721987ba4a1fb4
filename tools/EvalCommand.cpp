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
// A line count of 0 means that none was given, and RunEval then takes the mode's default.
struct EvalOptions {
    std::string mode;
    int lines = 0;
    int64_t bet = 100;
    bool json = false;
    std::vector<std::string> grid;
};

// Writes the row of the line on each reel, counted from 0 at the top: the middle row of five reels
// gives "[1,1,1,1,1]".
std::string LineText(const SpinWinLine& win) {
    std::string out = "[";
    for (int i = 0; i < win.WinLine.size(); ++i) out += (i ? "," : "") + std::to_string(win.WinLine[i]);
    return out + "]";
}

// Sets up a new evaluator, judges the window once and prints the result as JSON or text. Lines,
// bet and window are all checked before anything is judged or printed, so a refused command leaves
// stdout empty.
void RunEval(const CLI::App& command, const EvalOptions& o) {
    const GameMode mode = ModeOf(o.mode);
    SpinEvaluator evaluator(mode);
    // ModeOf takes the name of a mode or of a machine. When it is not a mode's name, the evaluator
    // is also told which machine is being played.
    if (auto machine = GameModeFromModeName(o.mode); !machine) evaluator.activeScene = o.mode;
    const int lines = o.lines > 0 ? o.lines : DefaultLines(mode);
    if (lines > 50) return UsageError(command, "--lines is at most 50");
    evaluator.SetLines(lines);
    // An empty string means the bet is accepted; otherwise it holds the reason. This has to come
    // before the coins are worked out, as it keeps them within 64 bits.
    if (const std::string refused = CheckBet(mode, lines, o.bet, false); !refused.empty()) return UsageError(command, refused);
    evaluator.BetCoinsNow = o.bet;
    std::string text;
    // A quoted window arrives as one part and an unquoted one as many. Joined with blanks, both
    // give ParseGrid the same text.
    for (const auto& part : o.grid) text += (text.empty() ? "" : " ") + part;
    std::string error;
    auto grid = ParseGrid(text, evaluator.columnCount, &error);
    if (!grid) return UsageError(command, error);
    evaluator.SlotsList_Result = *grid;
    // The order matters: GetWinCoins takes no arguments and works from the evaluator's own state,
    // so the lines, the bet and these records have to be stored before it is called.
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
    // Shown only when the window set it; the JSON has no field for it.
    if (evaluator.transitionFreespinTime > 0) std::cout << ", transitionFreespinTime " << evaluator.transitionFreespinTime;
    std::cout << "\n";
}
}  // namespace

void AddEvalCommand(CLI::App& app) {
    // The callback runs after this function has returned, so it holds a share of the options.
    auto options = std::make_shared<EvalOptions>();
    CLI::App* command = app.add_subcommand("eval", "evaluate one window from a fresh machine state");
    AddModeOption(*command, options->mode);
    // The range starts at 1, so the 0 that stands for no value given cannot be typed in.
    AddWholeOption(*command, "--lines", options->lines, "active lines (default: the mode's largest count)", 1, 50);
    AddBetOption(*command, options->bet);
    command->add_flag("--json", options->json, "print one JSON object");
    // Taken as a list of words, so the window works with or without quotes around it.
    command->add_option("grid", options->grid, "rows top to bottom separated by \"/\", cells by blanks")->required();
    command->callback([command, options] { RunEval(*command, *options); });
}
