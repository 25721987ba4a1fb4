#pragma once
// Resources by path: texts (reel strips and other files under the resource folder), pictures and sounds.
// Pictures and sounds are made by the game's own generators, registered here by path prefix and made
// the first time a path is asked for. A missing resource answers none and logs one line.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

// A picture: straight (not premultiplied) RGBA, 8 bits a channel, rows top to bottom.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes: R, G, B, A
    // Bumped whenever the pixels change, so the front end knows to upload them again.
    uint32_t version = 1;

    Sprite() = default;
    Sprite(std::string n, int w, int h) : name(std::move(n)), width(w), height(h), pixels(size_t(w) * h * 4, 0) {}
    uint8_t* At(int x, int y) { return &pixels[(size_t(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &pixels[(size_t(y) * width + x) * 4]; }
    Vector2 Size() const { return {float(width), float(height)}; }
};
using SpritePtr = std::shared_ptr<const Sprite>;

// A sound: mono signed 16-bit samples.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<int16_t> samples;
    float Length() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class Resources {
public:
    using SpriteGenerator = std::function<SpritePtr(const std::string& path)>;
    using ClipGenerator = std::function<AudioClipPtr(const std::string& path)>;

    // The folder files are read from (TextSource::Root: the installed resources, else the source tree).
    static void SetRoot(const std::string& folder);
    static const std::string& Root();

    // Text at "<root>/<path>" or, failing that, "<root>/<path>.txt".
    // Texts larger than 1 MB are refused with an error line: the game's texts are a few kilobytes.
    static std::optional<std::string> LoadText(const std::string& path);
    // At most limit + 1 bytes of any file, so that a huge file or an endless one (/dev/zero) stops there and
    // the caller can tell it was too large; none when it cannot be opened or read.
    static std::optional<std::string> ReadFileAtMost(const std::string& file, size_t limit);
    static SpritePtr LoadSprite(const std::string& path);
    static AudioClipPtr LoadAudioClip(const std::string& path);

    // Register a resource directly (tests, scene data) or a generator for every path that starts with prefix.
    static void AddText(const std::string& path, std::string text);
    static void RemoveText(const std::string& path);
    static void AddSprite(const std::string& path, SpritePtr sprite);
    static void AddAudioClip(const std::string& path, AudioClipPtr clip);
    static void RegisterSpriteGenerator(const std::string& prefix, SpriteGenerator generator);
    static void RegisterClipGenerator(const std::string& prefix, ClipGenerator generator);

    // Forget everything made or added (tests).
    static void Clear();
    // Report missing resources again (each engine reset starts a new run).
    static void ResetReports();

    // Quiet mode for look-ups that are allowed to miss.
    static bool Exists(const std::string& path);
};
