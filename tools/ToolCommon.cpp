#include "tools/ToolCommon.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <iostream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Resources.h"

int& CommandExitCode() {
    static int code = 0;
    return code;
}

void UsageError(const CLI::App& command, const std::string& message) {
    std::cerr << "Error: " << message << "\n\n" << command.help();
    CommandExitCode() = 2;
}

GameMode ModeOf(const std::string& name) { return GameModeFromName(name).value_or(GameMode::New3atk); }

CLI::Option* AddModeOption(CLI::App& command, std::string& target) {
    auto check = CLI::Validator(
        [](std::string& value) -> std::string {
            auto mode = GameModeFromName(value);
            if (!mode) return "\"" + value + "\" is neither a game mode nor a machine name";
            if (*mode == GameMode::Old2Money) return "Old2Money has no reels, strips or paytable";
            return {};
        },
        "MODE");
    return command.add_option("--mode", target, "game mode (New1Vamo, New1VamoFreeSpin, New2Fishman, New3atk, "
                                                "New3atkFreeSpin, New4Hexbrea, Old18200B7) or machine name")
        ->required()
        ->check(check);
}

CLI::Option* AddStripsOption(CLI::App& command, std::string& target) {
    return command.add_option("--strips", target, "read the strips from this file instead of the mode's strip text")
        ->check(CLI::ExistingFile);
}

std::optional<ReelStrips> LoadStrips(GameMode mode, const std::string& file) {
    std::optional<ReelStrips> strips;
    std::string error;
    if (!file.empty()) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        strips = LevelData::instance().ParseCardsType(mode, text.str(), file, &error);
    } else {
        strips = LevelData::instance().ReadCardsType(mode);
    }
    if (!strips) {
        std::cerr << "The strips of " << GameModeName(mode) << " cannot be built; see the error above.\n";
        CommandExitCode() = 1;
        return std::nullopt;
    }
    strips->resize(std::min<size_t>(strips->size(), static_cast<size_t>(ReelCountOf(mode))));
    return strips;
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string JsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        std::ostringstream s;
        s << static_cast<int64_t>(value);
        return s.str();
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    return buffer;
}

std::string OneIn(double probability) {
    if (probability <= 0) return "never";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "1 in %.1f", 1.0 / probability);
    return buffer;
}

std::string Percent(double fraction, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f %%", decimals, fraction * 100.0);
    return buffer;
}

ProgressLine::ProgressLine(std::string label) : label_(std::move(label)), active_(isatty(STDERR_FILENO) != 0) {}

ProgressLine::~ProgressLine() {
    if (shown_) std::cerr << "\r\033[K" << std::flush;
}

void ProgressLine::Show(int64_t done, int64_t total) {
    if (!active_ || total <= 0) return;
    shown_ = true;
    std::cerr << "\r" << label_ << ": " << Percent(static_cast<double>(done) / static_cast<double>(total), 1) << " of "
              << total << " spins\033[K" << std::flush;
}
