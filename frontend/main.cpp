// reelwright: the game. See FrontEnd.h for what a run does; the options are listed by --help.
#define SDL_MAIN_HANDLED
#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>
#include <optional>

#include "machine/TestTool.h"
#include "engine/PlayerPrefs.h"
#include "frontend/AppIcon.h"
#include "frontend/FrontEnd.h"
#include "lobby/AssetBundleManager.h"
#include "profile/ProfileReports.h"
#include "scenes/AutoPlay.h"
#include "services/SandboxAdvertNetwork.h"
#include "core/MachineTable.h"
#include "store/PurchaseService.h"

#ifndef REELWRIGHT_VERSION
// Stands in when the build defines no version, so --version still has a word to print.
#define REELWRIGHT_VERSION "unknown"
#endif

namespace {
// A number that is finite and inside [low, high]; CLI11's own range checks let NaN through.
CLI::Validator Finite(double low, double high) {
    // CLI11 takes an empty string from a validator as success and any other text as the error
    // message. That message comes out of app.parse as a ParseError, so a bad number ends in Usage.
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            double v = 0;
            try {
                size_t used = 0;
                v = std::stod(text, &used);
                // std::stod stops at the first character that does not fit, so "5s" would give 5
                // with used = 1; comparing with the full length refuses it. Text with no number at
                // all, or one too large for a double, throws and is answered below.
                if (used != text.size()) return "not a number: " + text;
            } catch (const std::exception&) {
                return "not a number: " + text;
            }
            // The finite test has to stand beside the range test: stod accepts "nan", and NaN
            // compares false with both bounds, so the range alone would let it pass.
            if (!std::isfinite(v) || v < low || v > high)
                return "must be a finite number from " + std::to_string(low) + " to " + std::to_string(high);
            return {};
        },
        "FINITE", "finite number");
}

// "WIDTHxHEIGHT" within the window's bounds.
CLI::Validator WindowSizeText() {
    // Only checks the text; main parses it again once the options are read. "1600x900" passes,
    // while "300x200" is refused because its width is under 320.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::string error;
            return WindowSize::Parse(text, &error) ? std::string() : error;
        },
        "", "window size");
}

// Message and help go to stderr, which leaves stdout to the reports and JSON. The 2 marks a wrong
// command line, while work that was tried and failed returns 1.
int Usage(const CLI::App& app, const std::string& message) {
    std::cerr << "reelwright: " << message << "\n\n" << app.help();
    return 2;
}
}  // namespace

// Runs in a fixed order: read the options, serve the ones that print or write something and exit,
// check the rest, then fill `options` and hand it to FrontEnd::Run. Everything is checked before
// Run, so a wrong option ends the program before the game starts.
int main(int argc, char** argv) {
    FrontEndOptions options;
    CLI::App app{"Reelwright: a free-to-play social-casino slot game with twelve fairy-tale machines.", "reelwright"};
    app.add_flag("--headless", options.headless, "No window and no sound; a virtual clock at 60 frames per second");
    app.add_option("--seconds", options.seconds, "Run S seconds, then exit 0")->type_name("S")->check(Finite(0, 1e7));
    app.add_option("--frames", options.frames, "Run N frames, then exit 0")->type_name("N")->check(Finite(0, 1e10));
    app.add_option("--screenshot", options.screenshot, "Save the last frame as a PNG (headless too)")->type_name("FILE.png");
    app.add_option("--profile", options.profile, "The profile file (default $XDG_DATA_HOME/reelwright/profile.db)")
        ->type_name("FILE");
    // The option object is kept because no value of the seed itself could mean "not given"; its
    // count() is asked after parsing.
    CLI::Option* seed = app.add_option("--seed", options.seed, "With --developer: seed of the game's random numbers")
                            ->type_name("N");
    app.add_option("--speed", options.speed, "Time scale (2 = twice as fast)")->type_name("X")->check(Finite(0.01, 100));
    app.add_flag("--developer", options.developer, "Developer keys and panels on");
    std::string machine, now, scriptFile, adverts, purchases;
    // -1 means "not given". The checks on both options start at 0, so the player cannot enter it,
    // and 0 stays a real request: no spins, or an empty wallet.
    long long autospin = -1, coins = -1;
    bool listMachines = false, journal = false, history = false;
    app.add_option("--machine", machine, "Open this machine directly (a machine name, see --list-machines)")
        ->type_name("NAME");
    app.add_flag("--list-machines", listMachines, "Print the machine names, one a line, and exit");
    app.add_flag("--journal", journal, "Print the profile's money journal as JSON lines, and exit");
    app.add_flag("--history", history, "Print the last finished spins of each machine as JSON lines, and exit");
    app.add_option("--autospin", autospin, "With --machine: play N spins on auto spin, then print the ledger as JSON")
        ->type_name("N")->check(Finite(0, 1e9));
    // The upper bound of 9e18 lies below the largest signed 64-bit value, about 9.22e18, so an
    // accepted amount fits the wallet's int64_t.
    app.add_option("--coins", coins, "With --developer: the wallet at start")->type_name("N")->check(Finite(0, 9e18));
    app.add_option("--now", now, "With --developer: the local clock starts here and moves with the game's clock")
        ->type_name("\"YYYY-MM-DD HH:MM:SS\"");
    app.add_option("--script", scriptFile, "Play a script of taps, keys, waits, screenshots and states (see README)")
        ->type_name("FILE");
    app.add_option("--state", options.stateFile, "Write the game's state as JSON when the run ends")->type_name("FILE");
    app.add_option("--force", options.force, "With --developer: a forcing flag for the next spin (repeatable)")
        ->type_name("FLAG");
    app.add_option("--content-server", options.contentServer,
                   "The content server's address (http:// or https://): machines are downloaded as packages")
        ->type_name("URL");
    std::string windowSize, iconFile;
    bool version = false;
    app.add_option("--window", windowSize, "Open the window at this size, e.g. 1600x900 (default: the size it was left at)")
        ->type_name("WxH")->check(WindowSizeText());
    app.add_flag("--fullscreen", options.fullscreen, "Start in desktop full screen (F11 switches in the game)");
    app.add_flag("--version", version, "Print the version and exit");
    app.add_option("--write-icon", iconFile, "Write the game's 256 x 256 icon and exit")->type_name("FILE.png");
    app.add_option("--adverts", adverts,
                   "The sandbox advert network: fill, nofill, late=S (fills after S seconds) or none (default: fill in "
                   "a window, none headless, with a script or with --autospin)")
        ->type_name("MODE");
    app.add_option("--purchases", purchases,
                   "Answer every purchase by itself: approve, decline, defer, fail or duplicate (default: the "
                   "test-purchase dialog)")
        ->type_name("MODE");
    try {
        // --help also arrives as an exception. CallForHelp derives from ParseError, so its handler
        // must come first; otherwise asking for help would print to stderr and return 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        return Usage(app, error.what());
    }
    if (version) {
        std::cout << "reelwright " << REELWRIGHT_VERSION << "\n";
        return 0;
    }
    if (!iconFile.empty()) return AppIcon::Write(iconFile) ? 0 : 1;
    // The validator has already accepted this text, so the parse yields a size here. Without
    // --window the option is left untouched.
    if (!windowSize.empty()) options.window = WindowSize::Parse(windowSize);
    if (listMachines) {
        for (const MachineInfo& row : MachineTable::All()) std::cout << row.Name() << "\n";
        return 0;
    }
    // With both flags the journal wins and the history is not printed. This exits before the
    // developer checks below, so those do not apply to a report.
    if (journal || history) {
        const std::string profile = options.profile.empty() ? PlayerPrefs::DefaultPath() : options.profile;
        std::string error;
        const bool ok = journal ? ProfileReports::PrintJournal(profile, std::cout, &error)
                                : ProfileReports::PrintHistory(profile, std::cout, &error);
        if (!ok) std::cerr << "reelwright: " << error << "\n";
        return ok ? 0 : 1;
    }
    options.seedGiven = seed->count() > 0;
    if (!machine.empty() && !AutoPlay::IsMachine(machine)) {
        std::cerr << "reelwright: " << AutoPlay::UnknownMachineMessage(machine) << "\n";
        return 2;
    }
    if (autospin >= 0 && machine.empty()) return Usage(app, "--autospin needs --machine");
    // What changes the game's outcome, its wallet or its clock is for developers only.
    for (auto [given, name] : {std::pair{coins >= 0, "--coins"}, std::pair{options.seedGiven, "--seed"},
                               std::pair{!now.empty(), "--now"}, std::pair{!options.force.empty(), "--force"}})
        if (given && !options.developer) return Usage(app, std::string(name) + " needs --developer");
    if (!now.empty()) {
        options.now = DateTime::Parse(now);
        if (!options.now) return Usage(app, "--now \"" + now + "\" is not a date and time of the form \"YYYY-MM-DD HH:MM:SS\"");
    }
    // Each forcing flag must equal a known name exactly. The first unknown one stops the run, and
    // the list of valid names is built only then.
    for (const std::string& flag : options.force) {
        bool known = false;
        for (std::string_view name : TestTool::FlagNames()) known = known || name == flag;
        if (!known) {
            std::string names;
            for (std::string_view name : TestTool::FlagNames()) names += (names.empty() ? "" : ", ") + std::string(name);
            return Usage(app, "--force " + flag + " is not a forcing flag; the flags are " + names);
        }
    }
    // Only a missing --adverts gets a default, so "--headless --adverts fill" keeps its adverts.
    // The default then goes through the same parser as a typed mode.
    if (adverts.empty()) adverts = options.headless || !scriptFile.empty() || autospin >= 0 ? "none" : "fill";
    {
        std::string error;
        const std::optional<AdvertSettings> settings = ParseAdvertMode(adverts, &error);
        if (!settings) return Usage(app, error);
        // The settings are static, shared by the whole program, and have to be in place before
        // FrontEnd::Run begins.
        SandboxAdvertNetwork::settings = *settings;
    }
    if (!options.contentServer.empty()) {
        std::string error;
        if (!AssetBundleManager::SetServerBaseUrl(options.contentServer, &error)) return Usage(app, error);
    }
    if (!purchases.empty()) {
        std::string error;
        if (!PurchaseService::InstallMode(purchases, &error)) return Usage(app, error);
    }
    // The script is loaded before the game starts, so one that cannot be loaded ends the run with
    // 2 and its own message, without the help text.
    if (!scriptFile.empty()) {
        std::string error;
        options.script = GameScript::Load(scriptFile, &error);
        if (!options.script) {
            std::cerr << "reelwright: " << error << "\n";
            return 2;
        }
    }
    // Keeps "no wallet asked for" apart from a wallet of 0: --coins 0 gives an optional that holds
    // 0, no --coins an empty one.
    const std::optional<int64_t> wallet = coins >= 0 ? std::optional<int64_t>(coins) : std::nullopt;
    std::optional<AutoPlayResult> result;
    if (autospin >= 0) {
        // These callbacks hold references to main's local variables. That works because Run is
        // called, and returns, while main is still on the stack.
        options.openFirstScene = [&] { AutoPlay::Begin(machine, autospin, wallet); };
        // Lets the run go on until AutoPlay is done, then stores the result before answering
        // false. The result is taken nowhere else, so a run that ends for another reason leaves it
        // empty.
        options.keepRunning = [&] {
            if (!AutoPlay::Done()) return true;
            result = AutoPlay::Result();
            return false;
        };
    } else if (!machine.empty() || wallet) {
        // Reached without --autospin. With --coins alone the machine name is empty here; with
        // neither option no opening callback is set.
        options.openFirstScene = [&] { AutoPlay::OpenFirstScene(machine, wallet); };
    }
    const int code = FrontEnd::Run(options);
    if (autospin < 0) return code;
    // The run ended before the spins were done, so there is no ledger to print and the exit code
    // reports failure.
    if (!result) return 1;
    std::cout << result->ToJson() << std::endl;
    // A stalled run still prints its ledger, but returns 1 even if Run itself reported success, so
    // a calling script notices.
    return result->stopped == "stalled" ? 1 : code;
}
