// reelwright-math economy [--levels A-B] [--json]: the economy sheet by level (profile/EconomySheet.h).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "economy/EconomySheet.h"

void AddEconomyCommand(CLI::App& app) {
    struct Options {
        int first = 1;
        int last = 200;
        bool json = false;
    };
    // The options are shared with the validator and the callback because both run during parsing,
    // after this function has returned.
    auto options = std::make_shared<Options>();
    CLI::App* economy =
        app.add_subcommand("economy", "economy sheet by level: bets, experience, level-up reward, store packs");
    // No variable is bound to the option: the validator itself writes first and last through
    // ParseLevels, and the text it returns is the error, empty when the range is accepted. Without
    // the option the defaults stay.
    economy->add_option("--levels", "levels to list, A-B or A (default 1-200)")
        ->type_name("A-B")
        ->check(CLI::Validator(
            [options](std::string& text) { return EconomySheet::ParseLevels(text, options->first, options->last); },
            "", "level range"));
    economy->add_flag("--json", options->json, "print a JSON array with one object per level");
    economy->callback([options] {
        const auto rows = EconomySheet::Build(options->first, options->last);
        const std::string text = options->json ? EconomySheet::ToJson(rows) : EconomySheet::ToTable(rows);
        std::fputs(text.c_str(), stdout);
    });
}
