// strips: what stands on each reel of a mode, in total and in each row of the window.
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>

#include "core/SpinEvaluator.h"
#include "tools/ToolCommon.h"
#include "tools/StripsSummary.h"

namespace {
// Holds the values that option parsing fills in; an empty file means that --strips was not given.
struct StripsOptions {
    std::string mode;
    std::string file;
    bool json = false;
};

void RunStrips(const StripsOptions& o) {
    const GameMode mode = ModeOf(o.mode);
    // The name as typed goes to OwnStripsOf, since ModeOf has already reduced a machine name to
    // its mode and the machine's own strips could no longer be found from it.
    auto strips = LoadStrips(mode, o.file, OwnStripsOf(o.mode));
    // LoadStrips has already printed the error and set the exit code to 1.
    if (!strips) return;
    const StripsSummary summary = SummarizeStrips(*strips);
    if (o.json) {
        std::cout << StripsSummaryJson(mode, summary) << "\n";
        return;
    }
    std::cout << "Strips of " << GameModeName(mode) << " (" << LevelData::ResourcePath(mode) << ")\n\n";
    std::cout << StripsSummaryMarkdown(summary);
}
}  // namespace

void AddStripsCommand(CLI::App& app) {
    // Shared with the callback, because CLI11 writes the parsed values through references after
    // this function has returned.
    auto options = std::make_shared<StripsOptions>();
    CLI::App* command = app.add_subcommand("strips", "symbol counts per reel and per window row");
    AddModeOption(*command, options->mode);
    AddStripsOption(*command, options->file);
    command->add_flag("--json", options->json, "print one JSON object");
    command->callback([options] { RunStrips(*options); });
}
