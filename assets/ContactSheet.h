#pragma once
// Lays many pictures out on one sheet, each with its path written under it, so the art can be looked at
// in one go (the art tests write sheets of every generated picture into the build folder).
#include <string>
#include <vector>

#include "engine/Resources.h"

class ContactSheet {
public:
    // Pictures in rows no wider than `width`, in the order given; missing pictures are left out.
    static SpritePtr Compose(const std::vector<std::string>& paths, int width, float scale = 1.0f);
    // Compose and write a PNG; false when the file cannot be written.
    static bool Write(const std::string& file, const std::vector<std::string>& paths, int width, float scale = 1.0f);
};
