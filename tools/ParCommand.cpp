// par: the PAR sheet of a mode, in Markdown: strips, paying combinations, exact base figures, feature
// frequencies, the return of the game's own play at the bets players use (exact where it follows exactly,
// simulated with its interval otherwise), and the payback model of the machines' own test beside it.
#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <limits>
#include <sstream>

#include "core/CardsMultipleSetting.h"
#include "core/FeatureRules.h"
#include "core/MachineTable.h"
#include "core/PaybackSimulator.h"
#include "economy/LevelTables.h"
#include "tools/ModeFigures.h"
#include "tools/SimulationReport.h"
#include "tools/StripsSummary.h"
#include "tools/ToolCommon.h"

namespace {
struct ParOptions {
    std::string mode;
    int64_t bet = 100;
    int64_t spins = 20'000'000;
    int threads = 0;
    uint64_t seed = 1;
};

// The level whose smallest and largest bets the sheet shows besides the bet of 100: a player in the middle of
// the game.
constexpr int kMidLevel = 25;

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

// The machines of the mode that have a rule of their own.
template <class Has>
std::string MachinesWith(GameMode mode, Has has) {
    std::string names;
    for (const MachineInfo& row : MachineTable::All())
        if (row.mode == mode && has(row)) names += (names.empty() ? "`" : ", `") + row.Name() + "`";
    return names;
}

// How the game plays the mode's features, from the rules themselves (core/FeatureRules.h).
std::string PlayNotes(GameMode mode, const ReelStrips& strips) {
    std::ostringstream out;
    const GameMode freeMode = FreeSpinModeOf(mode);
    if (FreeSpinsOfScatterWin(mode) > 0)
        out << "- A scatter win grants " << FreeSpinsOfScatterWin(mode) << " free spins in `" << GameModeName(freeMode)
            << "`, where every pay counts x" << ModeMultiple(freeMode, kStartSpinMultiple) << "; a scatter win there grants "
            << (FreeSpinsOfScatterWin(freeMode) > 0 ? std::to_string(FreeSpinsOfScatterWin(freeMode)) + " more" : "nothing")
            << ".\n";
    bool freeSpinSymbols = false;
    for (const ReelStrip& strip : strips) freeSpinSymbols |= std::find(strip.begin(), strip.end(), CardType::FreeSpin) != strip.end();
    if (freeSpinSymbols) {
    out << "- A win of " << CountedThreshold(CardType::FreeSpin) << " or more FreeSpin grants " << FreeSpinsOfFreeSpinWin(mode)
        << " free spins" << (freeMode != mode ? " in `" + std::string(GameModeName(freeMode)) + "`" : "")
        << ", inside free spins too; every grant is played.";
    if (ModeMultiple(freeMode, kSpinMultiples.back()) != ModeMultiple(freeMode, kStartSpinMultiple)) {
        out << " Three, four and five FreeSpin set the line multiplier of the free spins to "
            << SpinMultipleOfFreeSpinWin(3, kStartSpinMultiple) << ", " << SpinMultipleOfFreeSpinWin(4, kStartSpinMultiple)
            << " and " << SpinMultipleOfFreeSpinWin(5, kStartSpinMultiple) << "; more keep the one before.";
    }
    if (HasStickyWilds(freeMode)) out << " Every wild that lands stays wild until the series ends.";
    out << "\n";
    }
    if (FreeSpinWinGivesUpBonusGames(mode)) out << "- A spin that wins free spins goes straight on to them: its bonus games do not start.\n";
    for (CardType trigger : kBonusTriggers) {
        const BonusGame game = BonusGameOf(mode, trigger);
        if (game == BonusGame::None) continue;
        out << "- " << CardTypeName(trigger) << " starts the " << BonusGameName(game);
        if (game == BonusGame::CoinGrab) out << " on " << MachinesWith(mode, [](const MachineInfo& m) { return m.coinGrab; });
        out << ", played in the return in play by a player who picks at random.\n";
    }
    if (mode == GameMode::New4Hexbrea) out << "- A1 lines without a wild pay x" << kHexbreaA1Multiple << ".\n";
    const std::string paused = MachinesWith(mode, [](const MachineInfo& m) { return m.freeSpinPause > 0; });
    if (!paused.empty())
        out << "- " << paused << (paused.find(',') == std::string::npos ? " pauses" : " pause")
            << " before the free spins start; the math is the same for every machine.\n";
    return out.str();
}

// What the payback model counts differently from the game's play.
std::string ModelNotes(GameMode mode) {
    switch (mode) {
        case GameMode::New1Vamo:
            return "- Free games: each FreeSpin start plays 8 spins at the multiplier of its count; grants inside them are "
                   "not played.\n- Bonus: each Bonus start pays the total bet times one of the five prizes of the chest "
                   "table, also on a spin that starts free spins.\n";
        case GameMode::New2Fishman:
            return "- Bonus: 2 to 4 stages of 2 to 3 picks, one prize-table draw per pick, valued by the line-bet rule "
                   "over every pick of the run at once.\n";
        case GameMode::New3atk:
            return "- Free games: each Scatter start plays 10 spins of `New3atkFreeSpin`, and every scatter win among "
                   "them adds 10 more (the game grants none there).\n";
        case GameMode::New4Hexbrea:
            return "- BonusA: every BonusA record (each line and each direction) plays one treasure game of its count; "
                   "a run of five stands in both directions and so counts twice.\n- BonusB: a board walk of throws "
                   "of 1 to 12 from step 0.\n";
        case GameMode::Old18200B7: return "- The base game is all the model counts.\n";
        default: return "";
    }
}

std::optional<SimulationResult> Simulate(GameMode mode, const ParOptions& o, int threads, int64_t bet, SimulationRules rules) {
    SimulationOptions sim;
    sim.mode = mode;
    sim.spins = o.spins;
    sim.threads = threads;
    sim.seed = o.seed;
    sim.bet = bet;
    sim.rules = rules;
    // A machine's own bonus games (and strips); a mode: its first machine's.
    if (MachineTable::Find(o.mode)) sim.machine = o.mode;
    ProgressLine progress(fmt::format("par {} bet {}", GameModeName(mode), bet));
    if (progress.Active()) sim.progress = [&progress](int64_t done, int64_t total) { progress.Show(done, total); };
    std::string error;
    auto result = RunSimulation(sim, &error);
    if (!result) {
        std::cerr << "par: " << error << "\n";
        CommandExitCode() = 1;
    }
    return result;
}

void RunPar(const CLI::App& command, const ParOptions& o) {
    const GameMode mode = BaseModeOf(ModeOf(o.mode));
    const int threads = o.threads > 0 ? o.threads : DefaultThreads();
    const int lines = DefaultLines(mode);
    const int64_t kSheetBet = o.bet;
    const std::vector<int64_t> levelBets = LevelTables::GetBetList(kMidLevel);
    std::vector<int64_t> bets = {kSheetBet};
    for (int64_t bet : {levelBets.front(), levelBets.back()})
        if (std::find(bets.begin(), bets.end(), bet) == bets.end()) bets.push_back(bet);
    for (int64_t bet : bets)
        if (const std::string refused = CheckBet(mode, lines, bet, true); !refused.empty()) return UsageError(command, refused);
    auto figures = ComputeModeFigures(mode, lines, threads, "", OwnStripsOf(o.mode), kSheetBet);
    if (!figures) return;
    auto play = Simulate(mode, o, threads, kSheetBet, SimulationRules::Play);
    if (!play) return;
    auto model = Simulate(mode, o, threads, kSheetBet, SimulationRules::Model);
    if (!model) return;
    const ReelStrips& strips = figures->strips;

    std::ostringstream out;
    // A sheet of a machine is that machine's (its bonus games, its strips); a sheet of a mode is its first machine's
    // play and its shared strips.
    const MachineInfo* only = MachineTable::Find(o.mode);
    const std::string subject = only ? only->Name() : std::string(GameModeName(mode));
    out << "# PAR sheet: " << subject << "\n\n";
    out << "Generated by `reelwright-math par --mode " << subject << (o.bet != 100 ? fmt::format(" --bet {}", o.bet) : "")
        << " --spins " << o.spins << " --seed " << o.seed << "` (scripts/make-par-sheets.sh). Do not edit by hand.\n\n";
    out << "Machines: ";
    std::vector<std::string_view> machines;
    if (only) {
        machines.push_back(MissionLevelName(only->level));
    } else {
        for (std::string_view m : MachinesOfMode(mode)) {
            const MachineInfo* row = MachineTable::Find(m);
            if (!row || row->strips.empty()) machines.push_back(m);
        }
    }
    for (size_t i = 0; i < machines.size(); ++i) out << (i ? ", " : "") << "`" << machines[i] << "`";
    if (!only && !machines.empty()) out << " (the return in play is the first one's: its bonus games)";
    out << ".\n\nLines: " << lines << " (the largest selectable count). Bet: " << kSheetBet << " coins unless a table says "
        << "otherwise, so a line bet of " << Fixed(static_cast<double>(kSheetBet) / lines, 2)
        << " coins; a spin pays (bet x whole multiples) / lines, truncated, as the game pays it.\n\n";

    out << "## Strips\n\n" << "`" << LevelData::ResourcePath(mode, OwnStripsOf(o.mode)) << "`\n\n" << StripsSummaryMarkdown(SummarizeStrips(strips));
    if (figures->freeStrips && figures->freeMode && StripSourceMode(*figures->freeMode) != StripSourceMode(mode)) {
        out << "### Free-spin strips\n\n`" << LevelData::ResourcePath(*figures->freeMode) << "`\n\n"
            << StripsSummaryMarkdown(SummarizeStrips(*figures->freeStrips));
    }

    out << "## Paying combinations of the base game\n\n";
    out << "Expected records per spin over every active line (and both directions on New4Hexbrea). The share of the "
           "return is multiple x records / lines, before the truncation of the coin value.\n\n";
    out << "| Win | Count | Direction | Multiple | Records per spin | 1 in | Share of return |\n|---|---:|---|---:|---:|---:|---:|\n";
    auto table = CombinationTable(mode, strips, lines);
    std::sort(table.begin(), table.end(), [](const CombinationRow& a, const CombinationRow& b) {
        return a.multiple * a.perSpin > b.multiple * b.perSpin;
    });
    double shareSum = 0;
    for (const auto& row : table) {
        const double share = row.multiple * row.perSpin / lines;
        shareSum += share;
        std::string name = row.type;
        if (row.scatter) name = "Scatter (anywhere)";
        else if (mode == GameMode::Old18200B7 && row.wilds) name += " + Jackpot";
        else if (row.wilds) name = row.type == "None" ? "Wild only" : row.type + " (by the wild pay)";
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
            << (HasStickyWilds(*figures->freeMode) ? "spinMultiple 1 and no sticky wild yet"
                                                   : fmt::format("pays x{}", ModeMultiple(*figures->freeMode, kStartSpinMultiple)))
            << "): return " << Percent(figures->free->Return(), 4) << ", hit frequency "
            << Percent(figures->free->HitFrequency(), 3) << ".\n\n";
    }

    out << "## Features\n\n";
    out << "Simulated in play (the game's own rules), " << play->spins << " base spins.\n\n";
    out << "| Feature | Start | Exact frequency | Simulated starts | Simulated frequency | Paid in play |\n|---|---|---:|---:|---:|---:|\n";
    for (const auto& feature : figures->features) {
        const FeatureTally* tally = play->FindTrigger(feature.name);
        out << "| " << feature.name << " | " << feature.rule << " | " << OneIn(feature.perSpin) << " | "
            << (tally ? std::to_string(tally->count) : "") << " | "
            << (tally ? OneIn(static_cast<double>(tally->count) / static_cast<double>(play->spins)) : "") << " | "
            << (tally ? Percent(play->ShareOfBet(tally->win), 3) : "") << " |\n";
    }
    out << "\n";

    out << "## Return in play\n\n";
    out << "How the game plays the features:\n\n" << PlayNotes(mode, strips) << "\n";
    out << "At the bet of " << kSheetBet << " and at the smallest and the largest bet of level " << kMidLevel
        << " (its bet list: ";
    for (size_t i = 0; i < levelBets.size(); ++i) out << (i ? ", " : "") << levelBets[i];
    out << "). The base game is exact; the free spins are exact where their spins are alike and independent";
    if (!figures->play.exact) out << " (not here: " << figures->play.why << ")";
    out << ", else simulated (" << o.spins << " base spins, seed " << o.seed << ", 95 % interval).\n\n";
    out << "| Bet | Line bet | Base game | Free spins | Bonus games | **Return in play** |\n|---:|---:|---:|---:|---:|---:|\n";
    std::vector<std::pair<int64_t, double>> playReturns;
    for (int64_t bet : bets) {
        const ModeFigures at = figures->AtBet(bet);
        std::string freeText, totalText;
        double total = 0;
        // The bonus games are played only in simulation, so a mode with games takes its features from there.
        const bool bonusPlayed = play->bonusWin > 0 || model->BonusRtp() > 0;
        std::string bonusText = "none";
        if (at.play.exact && !bonusPlayed) {
            total = at.play.Return();
            freeText = Percent(at.play.freeReturn, 3);
            totalText = Percent(total, 3);
        } else {
            std::optional<SimulationResult> sim = bet == kSheetBet ? play : Simulate(mode, o, threads, bet, SimulationRules::Play);
            if (!sim) return;
            const ReturnFigure f = sim->Free(), b = sim->Bonus();
            total = at.base.Return() + sim->FreeRtp() + sim->BonusRtp();
            freeText = FigureText(f);
            if (bonusPlayed) bonusText = FigureText(b);
            totalText = Percent(total, 3) + " (" + Percent(at.base.Return() + f.low + b.low, 3) + " to " +
                        Percent(at.base.Return() + f.high + b.high, 3) + ")";
        }
        playReturns.push_back({bet, total});
        out << "| " << bet << " | " << Fixed(static_cast<double>(bet) / lines, 2) << " | " << Percent(at.base.Return(), 3) << " | "
            << freeText << " | " << bonusText << " | **" << totalText
            << "** |\n";
    }
    out << "\nSimulated at the bet of " << kSheetBet << ", every component: base game " << FigureText(play->Base())
        << "; free spins " << FigureText(play->Free()) << " (" << play->series << " series, " << play->freeSpins
        << " free spins); bonus games " << FigureText(play->Bonus()) << "; total " << FigureText(play->Total())
        << ". Hit rate of every counted spin: " << Percent(play->HitRate(), 3) << "; of the base spins: "
        << Percent(play->BaseHitRate(), 3) << ". Standard deviation per base spin, features included: "
        << Fixed(play->StandardDeviation(), 3) << " bets.\n\n";

    out << "## The payback model of the machines' own test (simulated)\n\n";
    out << "What the developer payback test (the T key) counts, " << model->spins << " base spins at the bet of " << kSheetBet
        << " (seed " << model->seed << ")"
        << (model->BonusRtp() > 0 ? "; it values the bonus games by the model's own draws, not by the games' rules" : "")
        << ":\n\n" << ModelNotes(mode) << "\n";
    out << "| Component | Return |\n|---|---:|\n";
    out << "| Base game | " << FigureText(model->Base()) << " |\n";
    out << "| Free games | " << FigureText(model->Free()) << " |\n";
    out << "| Bonus games | " << FigureText(model->Bonus()) << " |\n";
    out << "| **Total** | **" << FigureText(model->Total()) << "** |\n\n";

    out << "## Design targets\n\n";
    for (const auto& [bet, total] : playReturns) {
        out << "- Return in play 94 % to 97 % at bet " << bet << ": " << Percent(total, 3) << ": " << MetText(total >= 0.94 && total <= 0.97);
        out << "\n";
    }
    if (model->BonusRtp() > 0) {
        const bool met = model->RtpLow() >= 0.94 && model->RtpHigh() <= 0.97;
        out << "- The payback model's return 94 % to 97 %: " << Percent(model->Rtp(), 3) << ", interval inside: " << MetText(met) << "\n";
    }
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
                << strips.at(2).size() - 1 << " is 1 in " << strips.at(2).size() - 1 << ", the rarest there is)";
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
    AddBetOption(*command, options->bet);
    AddWholeOption(*command, "--spins", options->spins, "base spins of each simulation (default 20000000)", int64_t{1},
                   int64_t{1} << 50);
    AddWholeOption(*command, "--threads", options->threads, "worker threads (default: up to 8)", 1, 256);
    AddWholeOption(*command, "--seed", options->seed, "seed of the simulations (default 1)", uint64_t{0},
                   std::numeric_limits<uint64_t>::max());
    command->callback([command, options] { RunPar(*command, *options); });
}
