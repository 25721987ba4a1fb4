#pragma once
// Settings of the running program that the game reads.
class Application {
public:
    // Developer mode (the --developer switch): the developer keys, panels and test hooks answer only
    // while it is on, so a player's build cannot hand itself coins.
    static inline bool developerMode = false;
};
