// reelwright-math: the tool of the people who design machines.
#include <CLI/CLI.hpp>

#include <iostream>

#include "tools/ToolCommon.h"

// The one list of commands, expanded twice below: to declare the Add functions and to call them. A
// new name needs a matching function defined, or linking fails.
#define REELWRIGHT_MATH_COMMANDS(X) \
    X(Eval)                         \
    X(Strips)                       \
    X(Exact)                        \
    X(Par)                          \
    X(Economy)                      \
    X(Simulate)

#define REELWRIGHT_DECLARE_COMMAND(Name) void Add##Name##Command(CLI::App& app);
REELWRIGHT_MATH_COMMANDS(REELWRIGHT_DECLARE_COMMAND)

int main(int argc, char** argv) {
    CLI::App app{"reelwright-math: strips, paytables and payback of the Reelwright machines"};
    app.require_subcommand(1);
#define REELWRIGHT_ADD_COMMAND(Name) Add##Name##Command(app);
    REELWRIGHT_MATH_COMMANDS(REELWRIGHT_ADD_COMMAND)
    try {
        // The chosen command's callback runs inside parse, so its exit code is already set when
        // main returns it.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        // Help requests derive from ParseError in CLI11, so they must be caught first or they
        // would end with code 2.
        return app.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        const CLI::App* command = &app;
        // Without a parsed subcommand, the usage shown stays that of the whole tool.
        for (const CLI::App* sub : app.get_subcommands()) command = sub;
        std::cerr << "Error: " << error.what() << "\n\n" << command->help();
        return 2;
    }
    return CommandExitCode();
}
