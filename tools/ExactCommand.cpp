// exact: the base game's return, hit frequency and spread from every stop combination of the strips.
#include <algorithm>
#include <iostream>
#include <thread>

#include "tools/ModeFigures.h"
#include "tools/ToolCommon.h"

namespace {
struct ExactOptions {
    std::string mode;
    std::string file;
    int lines = 0;
    int threads = 0;
    bool json = false;
};

void PrintExact(const char* label, const ExactResult& r) {
    std::cout << label << GameModeName(r.mode) << " at " << r.lines << " lines: return " << Percent(r.Return(), 4)
              << ", hit frequency " << Percent(r.HitFrequency(), 3) << ", standard deviation " << r.StandardDeviation()
              << " bets per spin\n    " << r.combinations << " stop combinations in " << r.seconds << " s\n";
}

void RunExact(const ExactOptions& o) {
    // The figures do not depend on the thread count, so every core may help.
    const int threads = o.threads > 0 ? o.threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    auto figures = ComputeModeFigures(ModeOf(o.mode), o.lines, threads, o.file);
    if (!figures) return;
    if (o.json) {
        std::cout << ExactJson(*figures) << "\n";
        return;
    }
    PrintExact(IsFreeSpinMode(figures->mode) ? "Per free spin (spinMultiple 1, no sticky wild) in " : "Base game of ", figures->base);
    if (figures->free) PrintExact("Per free spin in ", *figures->free);
    for (const auto& feature : figures->features) {
        std::cout << "  " << feature.name << ": " << OneIn(feature.perSpin) << " spins (" << feature.rule << ")\n";
    }
}
}  // namespace

void AddExactCommand(CLI::App& app) {
    auto options = std::make_shared<ExactOptions>();
    CLI::App* command = app.add_subcommand("exact", "exact base-game return, hit frequency and standard deviation");
    AddModeOption(*command, options->mode);
    AddStripsOption(*command, options->file);
    AddWholeOption(*command, "--lines", options->lines, "active lines (default: the mode's largest count)", 1, 50);
    AddWholeOption(*command, "--threads", options->threads, "worker threads (default: every core)", 1, 256);
    command->add_flag("--json", options->json, "print one JSON object");
    command->callback([options] { RunExact(*options); });
}
