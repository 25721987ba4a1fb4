#pragma once
// The desktop program's own settings (for now the window's size), kept in "settings.json" in the profile's
// folder. They stay out of the profile itself: the profile is the player's money and progress, and a window
// size has no business in its transactions. SDL-free, so the tests can check it.
#include <optional>
#include <string>

#include "frontend/WindowSize.h"

struct DesktopSettings {
    // The window's size in windowed mode as the player last left it; none: the game's default.
    std::optional<WindowSize> window;

    // The settings file that belongs to a profile file.
    static std::string FileBeside(const std::string& profile);
    // A missing file is no settings; a file that cannot be read, or a size out of bounds, is logged and
    // left out.
    static DesktopSettings Load(const std::string& file);
    // Writes the settings (through a temporary file, so a crash leaves the old file or the new one). Keys
    // the game does not know stay; a file that is not a JSON object is set aside as "<file>.unreadable"
    // first. False (and the reason in *error) when the file cannot be written.
    static bool Save(const std::string& file, const DesktopSettings& settings, std::string* error = nullptr);
};
