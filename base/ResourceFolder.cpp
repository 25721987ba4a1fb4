/*
 * Finds the folder that holds the resources by testing candidate places in a fixed order.
 * ThisProgram gathers the places, Find tests them with Holds and records each one tried, and
 * OfThisProgram keeps the answer for the rest of the run.
 */
#include "base/ResourceFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef REELWRIGHT_RESOURCE_DIR
#define REELWRIGHT_RESOURCE_DIR "."
#endif
// The install rules put the resources here, relative to the folder the programs go to.
#ifndef REELWRIGHT_INSTALLED_RESOURCES
#define REELWRIGHT_INSTALLED_RESOURCES "../share/reelwright"
#endif

namespace fs = std::filesystem;

namespace ResourceFolder {
std::string InstalledRelativeToProgram() { return REELWRIGHT_INSTALLED_RESOURCES; }

// The error_code overload makes a missing or unreadable path answer false instead of throwing.
bool Holds(const std::string& folder) {
    std::error_code ec;
    return !folder.empty() && fs::is_directory(fs::path(folder) / "CardTypeData", ec);
}

std::string Found::Problem() const {
    if (Ok()) return {};
    std::string message = "the game's resource files (the folder that holds CardTypeData/) were not found; looked in";
    for (size_t i = 0; i < tried.size(); ++i) message += (i ? ", " : " ") + tried[i];
    if (tried.empty()) message += " no folder at all";
    return message + ". Reinstall the game, or set REELWRIGHT_RESOURCES to the folder that holds them";
}

Found Find(const Places& places) {
    Found found;
    auto consider = [&found](const std::string& folder) {
        found.tried.push_back(folder);
        if (Holds(folder)) found.folder = folder;
        return found.Ok();
    };
    if (!places.override.empty()) {
        // Asked for by name: another folder would hide the mistake.
        consider(places.override);
        return found;
    }
    if (!places.program.empty()) {
        // With the default relative path, /opt/game/bin/play gives
        // /opt/game/bin/../share/reelwright, which normalizes to /opt/game/share/reelwright.
        const fs::path installed =
            (fs::path(places.program).parent_path() / InstalledRelativeToProgram()).lexically_normal();
        if (consider(installed.string())) return found;
    }
    if (!places.built.empty()) consider(places.built);
    return found;
}

Places ThisProgram() {
    Places places;
    if (const char* env = std::getenv("REELWRIGHT_RESOURCES"); env && *env) places.override = env;
    std::error_code ec;
    // Where /proc does not exist the read fails, program stays empty and Find goes on to the built
    // folder.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) places.program = self.string();
    places.built = REELWRIGHT_RESOURCE_DIR;
    return places;
}

const Found& OfThisProgram() {
    // Computed on the first call, so a later change of the environment has no effect.
    static const Found found = Find(ThisProgram());
    return found;
}
}  // namespace ResourceFolder
