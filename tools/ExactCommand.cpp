// exact: the base game's return, hit frequency and spread from every stop combination of the strips, the
// return of one free spin, and the return of the game's own play where it follows exactly from those.
#include <algorithm>
#include <iostream>
#include <thread>

#include "core/PaybackSimulator.h"
#include "core/FeatureRules.h"
#include "tools/ModeFigures.h"
#include "tools/ToolCommon.h"

namespace {
// Whether a mode's machines play bonus games (exact leaves them to simulate).
bool HasBonusGames(GameMode mode) {
    for (CardType trigger : kBonusTriggers)
        if (BonusGameOf(mode, trigger) != BonusGame::None) return true;
    return false;
}

// For lines and threads 0 means not given: RunExact then takes the mode's default lines and every
// core.
struct ExactOptions {
    std::string mode;
    std::string file;
    int lines = 0;
    int64_t bet = 100;
    int threads = 0;
    bool json = false;
};

// Prints one result, either the base game's or that of a free spin; the label says which. The
// return and the hit frequency are shown as percentages, the spread in bets.
void PrintExact(const char* label, const ExactResult& r) {
    std::cout << label << GameModeName(r.mode) << " at " << r.lines << " lines, bet " << r.bet << ": return "
              << Percent(r.Return(), 4) << ", hit frequency " << Percent(r.HitFrequency(), 3) << ", standard deviation "
              << r.StandardDeviation() << " bets per spin\n    " << r.combinations << " stop combinations in " << r.seconds
              << " s\n";
}

// Checks the bet, has ComputeModeFigures do all the counting, then only prints. The core count can
// be reported as 0 when it is unknown, so at least one thread is always asked for.
void RunExact(const CLI::App& command, const ExactOptions& o) {
    const GameMode mode = ModeOf(o.mode);
    const int lines = o.lines > 0 ? o.lines : DefaultLines(mode);
    if (const std::string refused = CheckBet(mode, lines, o.bet, true); !refused.empty()) return UsageError(command, refused);
    // The figures do not depend on the thread count, so every core may help.
    const int threads = o.threads > 0 ? o.threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Nothing comes back when the strips of the mode or of its free spins could not be loaded, and
    // then no figures are printed.
    auto figures = ComputeModeFigures(mode, lines, threads, o.file, OwnStripsOf(o.mode), o.bet);
    if (!figures) return;
    if (o.json) {
        std::cout << ExactJson(*figures) << "\n";
        return;
    }
    // The mode asked for may itself be a free-spin mode. The base result then describes one free
    // spin, and the label says under which conditions.
    PrintExact(IsFreeSpinMode(figures->mode) ? "Per free spin (spinMultiple 1, no sticky wild) in " : "Base game of ", figures->base);
    if (figures->free) PrintExact("Per free spin in ", *figures->free);
    // A free spin is not paid for, so a free-spin mode has no return per paid spin to show.
    if (!IsFreeSpinMode(figures->mode)) {
        const PlayReturnFigures& play = figures->play;
        // The line shows its own sum: a base game of 60% and free spins worth 30% would read as a
        // return of 90%. When the figure cannot be had exactly, the reason is printed in its
        // place.
        if (play.exact) {
            std::cout << "In play (the game's own rules): return " << Percent(play.Return(), 4) << " = base game "
                      << Percent(play.baseReturn, 4) << " + free spins " << Percent(play.freeReturn, 4) << " ("
                      << play.freeSpinsPerSpin << " free spins per paid spin)"
                      << (HasBonusGames(figures->mode) ? "; without its bonus games, which simulate plays" : "") << "\n";
        } else {
            std::cout << "In play: not exact here: " << play.why << "\n";
        }
    }
    // perSpin is a probability, which OneIn turns into odds. The list is empty for a free-spin
    // mode.
    for (const auto& feature : figures->features) {
        std::cout << "  " << feature.name << ": " << OneIn(feature.perSpin) << " spins (" << feature.rule << ")\n";
    }
}
}  // namespace

void AddExactCommand(CLI::App& app) {
    auto options = std::make_shared<ExactOptions>();
    CLI::App* command = app.add_subcommand("exact", "exact base-game return, hit frequency and standard deviation, and "
                                                    "the return in play where it follows exactly");
    AddModeOption(*command, options->mode);
    AddStripsOption(*command, options->file);
    // Leaving the option out keeps the 0 that RunExact reads as the default; a typed value has to
    // be from 1 to 50.
    AddWholeOption(*command, "--lines", options->lines, "active lines (default: the mode's largest count)", 1, 50);
    AddBetOption(*command, options->bet);
    AddWholeOption(*command, "--threads", options->threads, "worker threads (default: every core)", 1, 256);
    command->add_flag("--json", options->json, "print one JSON object");
    command->callback([command, options] { RunExact(*command, *options); });
}
