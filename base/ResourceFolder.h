#pragma once
// Where the game's resource files live (the folder that holds CardTypeData/). An installed game keeps them
// in <prefix>/share/reelwright beside <prefix>/bin, so a copy of the whole prefix runs from anywhere; a game
// run from its build folder finds the source tree it was configured with. $REELWRIGHT_RESOURCES, when set,
// is the developer's word and the only place looked at.
#include <string>
#include <vector>

namespace ResourceFolder {
// The places to look, in the program's own terms; an empty one is skipped.
struct Places {
    std::string override;  // $REELWRIGHT_RESOURCES
    std::string program;   // the running program's file (/proc/self/exe)
    std::string built;     // the resource folder the build was configured with
};

struct Found {
    std::string folder;              // empty when no place holds the resources
    std::vector<std::string> tried;  // every folder looked at, in order

    bool Ok() const { return !folder.empty(); }
    // What to tell the player when nothing was found: the folders looked at and how to point at one.
    std::string Problem() const;
};

// The folder an installed program's resources are in, relative to the program's own folder.
std::string InstalledRelativeToProgram();
// True when the folder holds the game's resources.
bool Holds(const std::string& folder);
Found Find(const Places& places);
// The places of this run: the environment, this program's file and the build's folder.
Places ThisProgram();
// Find(ThisProgram()), looked up once a run.
const Found& OfThisProgram();
}  // namespace ResourceFolder
