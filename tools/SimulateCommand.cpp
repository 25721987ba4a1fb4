// simulate: many spins of a mode as the game plays them (or as the machines' payback model counts them), base
// game, free spins and bonus games, in parallel.
#include <iostream>
#include <limits>

#include "core/MachineTable.h"
#include "core/PaybackSimulator.h"
#include "tools/ModeFigures.h"
#include "tools/SimulationReport.h"
#include "tools/ToolCommon.h"

namespace {
// Zero in threads and lines means the option was not given; RunSimulate then takes DefaultThreads
// or the mode's default line count.
struct SimulateOptions {
    std::string mode;
    std::string file;
    std::string freeFile;
    int64_t spins = 10'000'000;
    int threads = 0;
    uint64_t seed = 1;
    int lines = 0;
    int64_t bet = 100;
    bool json = false;
    bool baseOnly = false;
    bool model = false;
};

// Settles the mode and bet first, then loads any strip files, then runs the spins. Each step that
// fails returns at once, so nothing reaches standard output unless the whole run succeeded.
void RunSimulate(const CLI::App& command, const SimulateOptions& o) {
    SimulationOptions options;
    options.mode = ModeOf(o.mode);
    // A machine name plays that machine's bonus games; a mode name the first machine of the mode.
    if (MachineTable::Find(o.mode)) options.machine = o.mode;
    const int lines = o.lines > 0 ? o.lines : DefaultLines(options.mode);
    // The check needs the resolved line count, because o.lines may still be 0 here.
    if (const std::string refused = CheckBet(options.mode, lines, o.bet, !o.baseOnly); !refused.empty())
        return UsageError(command, refused);
    options.bet = o.bet;
    options.rules = o.model ? SimulationRules::Model : SimulationRules::Play;
    options.spins = o.spins;
    options.threads = o.threads > 0 ? o.threads : DefaultThreads();
    options.seed = o.seed;
    // Handed on as given, so 0 stays 0 without --lines; the count resolved above serves the bet
    // check alone.
    options.lines = o.lines;
    options.baseOnly = o.baseOnly;
    if (!o.file.empty()) {
        options.strips = LoadStrips(options.mode, o.file);
        if (!options.strips) return;
    }
    if (!o.freeFile.empty()) {
        // These strips are loaded under the free-spin mode, not under options.mode, which is the
        // mode the run starts in.
        options.freeStrips = LoadStrips(GameMode::New1VamoFreeSpin, o.freeFile);
        if (!options.freeStrips) return;
    }
    ProgressLine progress("simulate " + std::string(GameModeName(options.mode)));
    // The callback holds a reference to progress, so progress must stay alive until RunSimulation
    // returns. With an inactive progress line no callback is set at all.
    if (progress.Active()) options.progress = [&progress](int64_t done, int64_t total) { progress.Show(done, total); };
    std::string error;
    auto result = RunSimulation(options, &error);
    if (!result) {
        std::cerr << "simulate: " << error << "\n";
        CommandExitCode() = 1;
        return;
    }
    // Only the report goes to standard output and the run's error goes to standard error, so
    // redirected JSON is not mixed with that message.
    std::cout << (o.json ? SimulationJson(*result) : SimulationText(*result)) << "\n";
}
}  // namespace

void AddSimulateCommand(CLI::App& app) {
    // The parser writes into these fields and runs the callback after this function has returned.
    // The shared pointer copied into the callback keeps them alive until then; a local struct
    // would leave dangling references.
    auto options = std::make_shared<SimulateOptions>();
    CLI::App* command = app.add_subcommand(
        "simulate", "spins as the game plays them (--model: the payback model of the machines' own test), with the "
                    "return of the base game, the free spins and the bonus games and their 95 % intervals");
    AddModeOption(*command, options->mode);
    AddStripsOption(*command, options->file);
    command->add_option("--free-strips", options->freeFile, "New1Vamo: read the free-spin strips from this file")
        ->check(CLI::ExistingFile);
    // The upper bound of 2^50 lies below 2^53, so any accepted spin count converts to double
    // without rounding when the report divides by it.
    AddWholeOption(*command, "--spins", options->spins, "base-game spins (default 10000000)", int64_t{1}, int64_t{1} << 50);
    AddWholeOption(*command, "--threads", options->threads, "worker threads (default: up to 8)", 1, 256);
    AddWholeOption(*command, "--seed", options->seed, "seed of the generators (default 1)", uint64_t{0},
                   std::numeric_limits<uint64_t>::max());
    // Starting the range at 1 keeps 0 free as the mark for an option that was not given.
    AddWholeOption(*command, "--lines", options->lines, "active lines (default: the mode's largest count)", 1, 50);
    AddBetOption(*command, options->bet);
    command->add_flag("--model", options->model,
                      "the payback model of the machines' own test (the developer T key) instead of the game's rules");
    command->add_flag("--base-only", options->baseOnly, "the base game alone");
    command->add_flag("--json", options->json, "print one JSON object");
    command->callback([command, options] { RunSimulate(*command, *options); });
}
