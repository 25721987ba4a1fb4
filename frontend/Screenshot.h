#pragma once
// Saving what a renderer drew: the pixels of its current target are read back and written as a PNG.
#include <SDL2/SDL.h>

#include <string>

class Screenshot {
public:
    // Read the current target (canvas sized) and write it; false, with a log line, when that fails.
    static bool Save(SDL_Renderer* renderer, const std::string& file);
};
