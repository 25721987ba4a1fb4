// par: the PAR sheet of a mode, in Markdown: strips, paying combinations, exact base figures, feature
// frequencies, the simulated return of every feature and the overall return with its interval.
#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <limits>
#include <sstream>

#include "core/CardsMultipleSetting.h"
#include "core/PaybackSimulator.h"
#include "tools/ModeFigures.h"
#include "tools/SimulationReport.h"
#include "tools/StripsSummary.h"
#include "tools/ToolCommon.h"

namespace {
struct ParOptions {
    std::string mode;
    int64_t spins = 20'000'000;
    int threads = 0;
    uint64_t seed = 1;
};

// The design targets every machine is held to, by feature kind.
struct Target {
    double low, high;  // 1 in high .. 1 in low spins
};
std::optional<Target> TargetOf(const std::string& feature) {
    if (feature == "FreeSpin" || feature == "Scatter" || feature == "Bonus" || feature == "BonusA") return Target{60, 250};
    if (feature == "BonusB") return Target{40, 150};
    if (feature == "Jackpot") return Target{100, 400};
    return std::nullopt;
}

std::string Fixed(double v, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

std::string MetText(bool met) { return met ? "met" : "NOT MET"; }

// What the payback model counts for the mode, and where the game's own play differs from it.
std::string ModelNotes(GameMode mode) {
    switch (mode) {
        case GameMode::New1Vamo:
            return "- Free games: each FreeSpin start plays 8 spins on `CardTypeData/New1VamoFreeSpin` at the multiplier of "
                   "its count (3: x1, 4: x3, 5: x10); every wild that lands stays wild for the rest of the 8 spins. "
                   "The free-spin strips hold no FreeSpin and no Bonus, so the game grants nothing inside them either.\n"
                   "- Bonus: each Bonus start pays the total bet times one of the five prizes of the chest table, uniformly.\n"
                   "- The model counts a Bonus start even on a spin that also starts free spins; the game then plays the "
                   "free spins only. Such spins are rare (the two starts are about 1 in 134 and 1 in 188 each), so the "
                   "difference is about 0.1 % of return.\n";
        case GameMode::New2Fishman:
            return "- Bonus: the model plays 2 to 4 stages of 2 to 3 picks, one prize-table draw per pick (7.22 draws on "
                   "average), valued by the line-bet rule. The game's pick bonus opens 2, 3 or 4 boxes of two or three "
                   "draws each (7.5 draws on average), so in play the bonus pays about 3.8 % more than the model says "
                   "(about 0.7 % of return).\n";
        case GameMode::New3atk:
            return "- Free games: each Scatter start plays 10 spins of `New3atkFreeSpin` (the same strips, every pay x3); "
                   "each Scatter win among them adds 10 more. In the game a scatter win grants free spins in New3atk "
                   "only, so a series is always 10 spins.\n"
                   "- `New3atkTheLittleMatchGirl` pauses 2 s before its free spins; the math is the same for all three "
                   "machines.\n";
        case GameMode::New4Hexbrea:
            return "- BonusA: every BonusA record of the spin (each line and each direction) plays one treasure game of "
                   "its count: five of thirteen prizes and of thirteen places hiding five pieces, valued by the line-bet "
                   "rule. A run of five stands in both directions and so counts twice. The game plays one treasure game "
                   "per spin (of the first record), so in play it starts fewer of them: compare BonusAAnyLine with "
                   "BonusA4 and BonusA5 above.\n"
                   "- BonusB: the board walk of the model starts on step 0 and moves before its first credit; the "
                   "game's walker starts before step 0.\n"
                   "- A1 lines without a wild pay x5.\n";
        case GameMode::Old18200B7:
            return "- The base game is all the model counts. Three Jackpot symbols fill reel 3 only when a run of three "
                   "stands at the top of the window: one run on a reel of 71 starts is 1 in 71 spins, the rarest the "
                   "reel allows. On `Old18200B7TheUglyDuckling` it starts the coin-grab game, which the model does not "
                   "count.\n";
        default: return "";
    }
}

void RunPar(const ParOptions& o) {
    const GameMode mode = BaseModeOf(ModeOf(o.mode));
    const int threads = o.threads > 0 ? o.threads : DefaultThreads();
    auto figures = ComputeModeFigures(mode, 0, threads);
    if (!figures) return;
    auto strips = LoadStrips(mode);
    if (!strips) return;
    SimulationOptions sim;
    sim.mode = mode;
    sim.spins = o.spins;
    sim.threads = threads;
    sim.seed = o.seed;
    ProgressLine progress("par " + std::string(GameModeName(mode)));
    if (progress.Active()) sim.progress = [&progress](int64_t done, int64_t total) { progress.Show(done, total); };
    std::string error;
    auto result = RunSimulation(sim, &error);
    if (!result) {
        std::cerr << "par: " << error << "\n";
        CommandExitCode() = 1;
        return;
    }
    const int lines = figures->lines;
    std::ostringstream out;
    out << "# PAR sheet: " << GameModeName(mode) << "\n\n";
    out << "Generated by `reelwright-math par --mode " << GameModeName(mode) << " --spins " << o.spins << " --seed " << o.seed
        << "` (scripts/make-par-sheets.sh). Do not edit by hand.\n\n";
    out << "Machines: ";
    const auto machines = MachinesOfMode(mode);
    for (size_t i = 0; i < machines.size(); ++i) out << (i ? ", " : "") << "`" << machines[i] << "`";
    out << ".\n\nLines: " << lines << " (the largest selectable count). Bet: 100 coins, so a line bet of "
        << Fixed(100.0 / lines, 2) << " coins; a spin pays (bet x whole multiples) / lines, truncated.\n\n";

    out << "## Strips\n\n" << "`" << LevelData::ResourcePath(mode) << "`\n\n" << StripsSummaryMarkdown(SummarizeStrips(*strips));
    if (figures->freeMode && *figures->freeMode == GameMode::New1VamoFreeSpin) {
        auto freeStrips = LoadStrips(GameMode::New1VamoFreeSpin);
        if (!freeStrips) return;
        out << "### Free-spin strips\n\n`" << LevelData::ResourcePath(GameMode::New1VamoFreeSpin) << "`\n\n"
            << StripsSummaryMarkdown(SummarizeStrips(*freeStrips));
    }

    out << "## Paying combinations of the base game\n\n";
    out << "Expected records per spin over every active line (and both directions on New4Hexbrea). The share of the "
           "return is multiple x records / lines, before the truncation of the coin value.\n\n";
    out << "| Win | Count | Direction | Multiple | Records per spin | 1 in | Share of return |\n|---|---:|---|---:|---:|---:|---:|\n";
    auto table = CombinationTable(mode, *strips, lines);
    std::sort(table.begin(), table.end(), [](const CombinationRow& a, const CombinationRow& b) {
        return a.multiple * a.perSpin > b.multiple * b.perSpin;
    });
    double shareSum = 0;
    for (const auto& row : table) {
        const double share = row.multiple * row.perSpin / lines;
        shareSum += share;
        std::string name = row.type;
        if (row.scatter) name = "Scatter (anywhere)";
        else if (row.wilds) name = row.type == "None" ? "Wild only" : row.type + " (by the wild pay)";
        else if (mode == GameMode::Old18200B7 && row.wilds) name += " + Jackpot";
        out << "| " << name << " | " << row.num << " | "
            << (row.scatter ? "anywhere" : row.positive ? "left to right" : "right to left") << " | " << fmt::format("{}", row.multiple)
            << " | " << Fixed(row.perSpin, 8) << " | " << Fixed(row.perSpin > 0 ? 1.0 / row.perSpin : 0, 1) << " | "
            << Percent(share, 3) << " |\n";
    }
    out << "| **Sum** | | | | | | **" << Percent(shareSum, 3) << "** |\n\n";

    const ExactResult& base = figures->base;
    out << "## Base game (exact)\n\n";
    out << "Every one of the " << base.combinations << " stop combinations counts once.\n\n";
    out << "| Figure | Value |\n|---|---:|\n";
    out << "| Return | " << Percent(base.Return(), 4) << " |\n";
    out << "| Hit frequency | " << Percent(base.HitFrequency(), 3) << " (" << OneIn(base.HitFrequency()) << ") |\n";
    out << "| Standard deviation per spin | " << Fixed(base.StandardDeviation(), 3) << " bets |\n\n";
    if (figures->free) {
        out << "Per free spin in `" << GameModeName(*figures->freeMode) << "` (exact, "
            << (mode == GameMode::New1Vamo ? "spinMultiple 1 and no sticky wild yet" : "pays x3") << "): return "
            << Percent(figures->free->Return(), 4) << ", hit frequency " << Percent(figures->free->HitFrequency(), 3) << ".\n\n";
    }

    out << "## Features\n\n";
    out << "| Feature | Start | Exact frequency | Simulated starts | Simulated frequency | Simulated return |\n|---|---|---:|---:|---:|---:|\n";
    for (const auto& feature : figures->features) {
        const int64_t count = result->Trigger(feature.name);
        const FeatureTally* tally = nullptr;
        for (const auto& t : result->triggers)
            if (t.name == feature.name) tally = &t;
        out << "| " << feature.name << " | " << feature.rule << " | " << OneIn(feature.perSpin) << " | "
            << (tally ? std::to_string(count) : "") << " | "
            << (tally ? OneIn(static_cast<double>(count) / static_cast<double>(result->spins)) : "") << " | "
            << (tally && tally->win ? Percent(static_cast<double>(tally->win) / static_cast<double>(result->totalBet), 3) : "")
            << " |\n";
    }
    out << "\n";

    out << "## Overall return (simulated)\n\n";
    out << "The payback model: " << result->spins << " base spins (seed " << result->seed << ", " << result->threads
        << " threads), then the free games and bonus games the mode counts.\n\n";
    out << "| Component | Return |\n|---|---:|\n";
    out << "| Base game | " << Percent(result->BaseRtp(), 3) << " |\n";
    out << "| Free games | " << Percent(result->FreeRtp(), 3) << " |\n";
    out << "| Bonus games | " << Percent(result->BonusRtp(), 3) << " |\n";
    out << "| **Total** | **" << Percent(result->Rtp(), 3) << "** (95 % interval " << Percent(result->RtpLow(), 3) << " to "
        << Percent(result->RtpHigh(), 3) << ") |\n\n";
    out << "Hit rate of every counted spin (base and free): " << Percent(result->HitRate(), 3)
        << "; of the base spins: " << Percent(result->BaseHitRate(), 3) << ". Standard deviation per base spin, features "
        << "included: " << Fixed(result->StandardDeviation(), 3) << " bets.\n\n";

    out << "## What the model counts\n\n" << ModelNotes(mode);
    // Where the game's own play is known to differ from the model, the return it comes to in play.
    const double total = result->Rtp();
    std::optional<double> inPlay;
    if (mode == GameMode::New3atk && result->freeSpins > 0) {
        // In play a scatter win inside the free spins grants nothing: every start plays exactly 10 spins.
        const double played = 10.0 * static_cast<double>(result->Trigger("Scatter"));
        inPlay = total - result->FreeRtp() * (1.0 - played / static_cast<double>(result->freeSpins));
    } else if (mode == GameMode::New2Fishman) {
        inPlay = total + result->BonusRtp() * (7.5 / (2.0 + 2.0 / 3.0 + 2.0 / 9.0) / 2.5 - 1.0);
    } else if (mode == GameMode::New4Hexbrea && base.bonusA4 + base.bonusA5 > 0) {
        double treasure = 0;
        for (const auto& t : result->triggers)
            if (t.name == "BonusA4" || t.name == "BonusA5") treasure += static_cast<double>(t.win);
        treasure /= static_cast<double>(result->totalBet);
        const double games = static_cast<double>(base.bonusAAny) / static_cast<double>(base.bonusA4 + base.bonusA5);
        inPlay = total - treasure * (1.0 - games);
    }
    if (inPlay) {
        out << "- In play, from the differences above: about " << Percent(*inPlay, 2) << " of return"
            << (mode == GameMode::New4Hexbrea ? " before the board walk's shift (the game's walk pays about 3 % less than "
                                                "the model's, some 0.7 % of return)"
                                              : "")
            << ".\n";
    }
    out << "\n";
    out << "## Design targets\n\n";
    const bool rtpMet = result->RtpLow() >= 0.94 && result->RtpHigh() <= 0.97;
    out << "- Total return 94 % to 97 %: " << Percent(result->Rtp(), 3) << ", interval inside: " << MetText(rtpMet) << "\n";
    if (mode != GameMode::Old18200B7) {
        const double hit = base.HitFrequency();
        out << "- Base hit frequency 25 % to 45 %: " << Percent(hit, 3) << ": " << MetText(hit >= 0.25 && hit <= 0.45) << "\n";
    }
    auto check = [&](const std::string& kind, double perSpin) {
        auto target = TargetOf(kind);
        if (!target || perSpin <= 0) return;
        const double oneIn = 1.0 / perSpin;
        const bool met = oneIn >= target->low && oneIn <= target->high;
        out << "- " << kind << " 1 in " << target->low << " to 1 in " << target->high << ": 1 in " << Fixed(oneIn, 1) << ": "
            << MetText(met);
        if (!met && kind == "Jackpot") {
            out << " (cannot be met: three Jackpot symbols show only when a run of three stands at the top of reel 3, "
                   "and one such start of the reel's "
                << strips->at(2).size() - 1 << " is 1 in " << strips->at(2).size() - 1 << ", the rarest there is)";
        }
        out << "\n";
    };
    for (const auto& feature : figures->features) {
        if (feature.name == "BonusAAnyLine") continue;
        if (feature.name == "BonusA4") {
            double both = 0;
            for (const auto& f : figures->features)
                if (f.name == "BonusA4" || f.name == "BonusA5") both += f.perSpin;
            check("BonusA", both);
            continue;
        }
        if (feature.name == "BonusA5" || (feature.name.rfind("FreeSpin", 0) == 0 && feature.name != "FreeSpin")) continue;
        check(feature.name, feature.perSpin);
    }
    std::cout << out.str();
}
}  // namespace

void AddParCommand(CLI::App& app) {
    auto options = std::make_shared<ParOptions>();
    CLI::App* command = app.add_subcommand("par", "the PAR sheet of a mode (Markdown)");
    AddModeOption(*command, options->mode);
    AddWholeOption(*command, "--spins", options->spins, "base spins of the simulation (default 20000000)", int64_t{1},
                   int64_t{1} << 50);
    AddWholeOption(*command, "--threads", options->threads, "worker threads (default: up to 8)", 1, 256);
    AddWholeOption(*command, "--seed", options->seed, "seed of the simulation (default 1)", uint64_t{0},
                   std::numeric_limits<uint64_t>::max());
    command->callback([options] { RunPar(*options); });
}
