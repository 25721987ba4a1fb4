#pragma once
// Settings of the running program that the game reads, and its way out.
class Application {
public:
    // Developer mode (the --developer switch): the developer keys, panels and test hooks answer only
    // while it is on, so a player's build cannot hand itself coins.
    static inline bool developerMode = false;
    // A run with no window (--headless): it never starts another program (an address to open is logged).
    static inline bool headless = false;

    // Ask the program to end after the current frame with this exit code. The first request wins: a
    // failure reported first is not turned into a success by a later quit.
    static void Quit(int code = 0) {
        if (quitRequested) return;
        quitRequested = true;
        exitCode = code;
    }
    static inline bool quitRequested = false;
    static inline int exitCode = 0;
};
