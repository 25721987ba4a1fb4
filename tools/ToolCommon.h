#pragma once
// What the subcommands of reelwright-math share: the exit code, the --mode option (a mode or a machine name),
// loading a mode's strips, and small writers for the JSON and the tables.
#include <CLI/CLI.hpp>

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

// A mode's strips from its strip text, or from --strips FILE when given; on failure the error is printed,
// the exit code set to 1 and none answered.
std::optional<ReelStrips> LoadStrips(GameMode mode, const std::string& file = "");
CLI::Option* AddStripsOption(CLI::App& command, std::string& target);

std::string JsonString(std::string_view text);
std::string JsonNumber(double value);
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
