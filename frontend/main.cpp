// reelwright: the game. See FrontEnd.h for what a run does; the options are listed by --help.
#define SDL_MAIN_HANDLED
#include <CLI/CLI.hpp>

#include <iostream>

#include "frontend/FrontEnd.h"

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
    return FrontEnd::Run(options);
}
