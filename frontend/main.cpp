// reelwright: the game. See FrontEnd.h for what a run does; the options are listed by --help.
#define SDL_MAIN_HANDLED
#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>

#include "frontend/FrontEnd.h"
#include "scenes/AutoPlay.h"

int main(int argc, char** argv) {
    FrontEndOptions options;
    CLI::App app{"Reelwright: a free-to-play social-casino slot game with twelve fairy-tale machines.", "reelwright"};
    app.add_flag("--headless", options.headless, "No window and no sound; a virtual clock at 60 frames per second");
    app.add_option("--seconds", options.seconds, "Run S seconds, then exit 0")->type_name("S")->check(CLI::NonNegativeNumber);
    app.add_option("--frames", options.frames, "Run N frames, then exit 0")->type_name("N")->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", options.screenshot, "Save the last frame as a PNG (headless too)")->type_name("FILE.png");
    app.add_option("--profile", options.profile, "The profile file (default $XDG_DATA_HOME/reelwright/profile.db)")
        ->type_name("FILE");
    CLI::Option* seed = app.add_option("--seed", options.seed, "Seed of the game's random numbers")->type_name("N");
    app.add_option("--speed", options.speed, "Time scale (2 = twice as fast)")->type_name("X")->check(CLI::Range(0.01f, 100.0f));
    app.add_flag("--developer", options.developer, "Developer keys and panels on");
    std::string machine;
    long long autospin = -1, coins = -1;
    app.add_option("--machine", machine, "Open this machine directly (a MissionLevel name)")->type_name("NAME");
    app.add_option("--autospin", autospin, "With --machine: play N spins on auto spin, then print the ledger as JSON")
        ->type_name("N")->check(CLI::NonNegativeNumber);
    app.add_option("--coins", coins, "With --developer: the wallet at start")->type_name("N")->check(CLI::NonNegativeNumber);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << "reelwright: " << error.what() << "\n\n" << app.help();
        return 2;
    }
    options.seedGiven = seed->count() > 0;
    if (!machine.empty() && !AutoPlay::IsMachine(machine)) {
        std::cerr << "reelwright: " << AutoPlay::UnknownMachineMessage(machine) << "\n";
        return 2;
    }
    if ((autospin >= 0 && machine.empty()) || (coins >= 0 && !options.developer)) {
        std::cerr << "reelwright: --autospin needs --machine, --coins needs --developer\n\n" << app.help();
        return 2;
    }
    const std::optional<int64_t> wallet = coins >= 0 ? std::optional<int64_t>(coins) : std::nullopt;
    std::optional<AutoPlayResult> result;
    if (autospin >= 0) {
        options.openFirstScene = [&] { AutoPlay::Begin(machine, autospin, wallet); };
        options.keepRunning = [&] {
            if (!AutoPlay::Done()) return true;
            result = AutoPlay::Result();
            return false;
        };
    } else if (!machine.empty() || wallet) {
        options.openFirstScene = [&] { AutoPlay::OpenFirstScene(machine, wallet); };
    }
    const int code = FrontEnd::Run(options);
    if (autospin < 0) return code;
    if (!result) return 1;
    std::cout << result->ToJson() << std::endl;
    return result->stopped == "stalled" ? 1 : code;
}
