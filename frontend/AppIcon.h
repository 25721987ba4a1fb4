#pragma once
// The game's icon, painted by our own art code at any size: a casino tile with a gold frame and three reels
// showing sevens. The install step writes it as the desktop icon (`reelwright --write-icon FILE`), and the
// window shows it in the task bar. SDL-free.
#include <string>

#include "engine/Resources.h"

class AppIcon {
public:
    // A square picture of size x size pixels (16..1024).
    static SpritePtr Make(int size);
    // The icon at 256 x 256 as a PNG; false (and a log line) when the file cannot be written.
    static bool Write(const std::string& file, int size = 256);
};
