#pragma once
// Writes a picture as a PNG file (8-bit RGBA). The image data goes into stored deflate blocks, so no
// compression library is needed: these files are for looking at our art and for screenshots, where size
// does not matter.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Resources.h"

class PngWriter {
public:
    // The PNG bytes of a picture.
    static std::vector<uint8_t> Encode(const Sprite& sprite);
    // Writes the file; false (and one log line) when it cannot be written.
    static bool Write(const std::string& file, const Sprite& sprite);
};
