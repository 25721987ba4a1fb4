#pragma once
// The game program: opens the profile, seeds the random source, registers the generated art, sounds and
// scenes, then runs the frame loop, in a window (real time, at most 60 frames a second, with sound when
// a device opens) or headless (no window, no sound, a virtual clock of exactly 1/60 s a frame).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "frontend/WindowSize.h"
#include "scenes/GameScript.h"

struct FrontEndOptions {
    bool headless = false;
    double seconds = -1;      // run this long, then stop (< 0: until the window closes)
    long long frames = -1;    // run this many frames, then stop (< 0: no limit)
    std::string screenshot;   // save the last frame here as a PNG
    std::string profile;      // the profile file; empty: the default one
    bool seedGiven = false;
    uint64_t seed = 0;
    float speed = 1;          // time scale
    bool developer = false;
    std::optional<DateTime> now;       // the local clock starts here and moves with the game's clock
    std::optional<GameScript> script;  // the test driver's script
    std::string stateFile;             // the game's state as JSON, written when the run ends
    std::vector<std::string> force;    // forcing flags of the next spin (developer mode)
    std::string contentServer;         // the content server's base address (empty: the installed machines)
    std::optional<WindowSize> window;  // the window's size (none: the one the player left, else 1280 x 720)
    bool fullscreen = false;           // start in desktop full screen
    // The game's own ways in (a machine opened directly, a soak run): what opens the first scene instead of
    // the start scene, and whether the loop goes on (checked after every frame).
    std::function<void()> openFirstScene;
    std::function<bool()> keepRunning;
};

class FrontEnd {
public:
    // Exit code: 0 after a normal run, 1 when the resource files are not found, the window, the screenshot or
    // the state could not be made or a script failed. A window the player resized is remembered in the
    // settings file beside the profile (DesktopSettings.h).
    static int Run(const FrontEndOptions& options);
};
