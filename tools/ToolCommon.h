#pragma once
// What the subcommands of reelwright-math share: the exit code, the --mode option (a mode or a machine name),
// the whole-number options, loading a mode's strips, and small writers for the JSON and the tables.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "core/LevelData.h"

// The code main() answers once the chosen subcommand has run.
int& CommandExitCode();

// Bad arguments found after parsing: the message, the subcommand's usage, exit code 2.
void UsageError(const CLI::App& command, const std::string& message);

// --mode MODE, required, checked while parsing: a game mode or a machine name.
CLI::Option* AddModeOption(CLI::App& command, std::string& target);
GameMode ModeOf(const std::string& name);

// A whole number in [min, max], written in decimal digits with an optional leading '-'. A fraction, an
// exponent, "inf", "nan", a hexadecimal or octal spelling, blanks or a number beyond the range answer the
// reason; otherwise "" with text rewritten as plain decimal.
std::string CheckWholeNumber(std::string& text, __int128 min, __int128 max);

// An option taking a whole number in [min, max]; anything else is refused while parsing (exit code 2).
template <class T>
CLI::Option* AddWholeOption(CLI::App& command, const std::string& name, T& target, const std::string& description,
                            T min, T max) {
    return command.add_option(name, target, description)
        ->transform(CLI::Validator([min, max](std::string& text) { return CheckWholeNumber(text, min, max); },
                                   "INT in [" + std::to_string(min) + " - " + std::to_string(max) + "]"));
}

// --bet B: the total bet, a whole number from 1 (default 100). Whether the tool can value it is CheckBet's.
CLI::Option* AddBetOption(CLI::App& command, int64_t& target);

// The most one window of a mode can add up to at a line count, in the units the coin value multiplies the bet
// by (SpinEvaluator::WinCoinsOf: bet x trunc(sum of multiples) / lines): every record of the win list at the
// largest pay of the paytable times the largest multiplier of the mode. No window reaches it. None when the
// bound itself does not fit in 64 bits.
std::optional<int64_t> LargestWinUnits(GameMode mode, int lines);

// "" when every coin value the command computes at this bet fits in a coin count, else why the bet is refused
// (a usage error). withFeatures: the mode's free-spin mode and the prizes of its bonus games count too
// (simulate, exact and par; sums over many spins are kept in 128 bits).
std::string CheckBet(GameMode mode, int lines, int64_t bet, bool withFeatures);

// The largest strip file the tool reads; a strip text is a few kilobytes.
inline constexpr size_t kMaxStripFileBytes = size_t{1} << 20;

// A mode's strips from its strip text, or from --strips FILE when given; on failure (a file that cannot be
// read or is larger than kMaxStripFileBytes, strips that cannot be built) the error is printed, the exit code
// set to 1 and none answered.
// own: a machine's strips of its own (OwnStripsOf), read instead of the mode's when no file is given.
std::optional<ReelStrips> LoadStrips(GameMode mode, const std::string& file = "", std::string_view own = {});
// The strips of its own of the machine a --mode names ("" for a mode, or a machine playing its mode's).
std::string_view OwnStripsOf(const std::string& modeOrMachine);
CLI::Option* AddStripsOption(CLI::App& command, std::string& target);

// The JSON the tool writes keeps its keys in the order they are set.
using Json = nlohmann::ordered_json;
// A figure for the JSON: null when it is not finite (the ratios of an empty run), a whole value as an integer.
Json JsonFigure(double value);
// One line of compact JSON.
std::string JsonText(const Json& json);
// "1 in 123.4" for a probability.
std::string OneIn(double probability);
std::string Percent(double fraction, int decimals = 2);

// A progress line on standard error while a long run goes on, only when standard error is a terminal.
class ProgressLine {
public:
    explicit ProgressLine(std::string label);
    ~ProgressLine();
    void Show(int64_t done, int64_t total);
    bool Active() const { return active_; }

private:
    std::string label_;
    bool active_ = false;
    bool shown_ = false;
};
