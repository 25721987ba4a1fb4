#include "engine/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>

#include "base/TextSource.h"
#include "engine/Log.h"

namespace {
struct ResourceState {
    std::string root;
    std::map<std::string, std::string> texts;
    std::map<std::string, SpritePtr> sprites;
    std::map<std::string, AudioClipPtr> clips;
    std::vector<std::pair<std::string, Resources::SpriteGenerator>> spriteGenerators;
    std::vector<std::pair<std::string, Resources::ClipGenerator>> clipGenerators;
    std::set<std::string> reportedMissing;
};

// A missing resource is reported once; asking again (every frame, say) stays quiet.
void ReportMissing(const std::string& path);
ResourceState& State() {
    static ResourceState state = [] {
        ResourceState s;
        s.root = TextSource::Root();
        return s;
    }();
    return state;
}

// The largest text resource read; the game's texts are a few kilobytes.
constexpr size_t kMaxTextBytes = size_t{1} << 20;

// A file's text; none when it cannot be opened. At most kMaxTextBytes + 1 bytes are read, so a huge file or an
// endless one (a device) stops there: such a file is refused with an error line naming it, and tooLarge set.
std::optional<std::string> ReadFile(const std::string& file, bool& tooLarge) {
    std::optional<std::string> text = Resources::ReadFileAtMost(file, kMaxTextBytes);
    if (!text) return std::nullopt;
    if (text->size() > kMaxTextBytes) {
        Debug::LogError("Resources: " + file + " is larger than 1 MB; a text resource that large is not read");
        tooLarge = true;
        return std::nullopt;
    }
    return text;
}

// The longest registered prefix wins, so a family can override a general generator.
template <class Gen>
const Gen* FindGenerator(const std::vector<std::pair<std::string, Gen>>& gens, const std::string& path) {
    const Gen* best = nullptr;
    size_t bestLength = 0;
    for (auto& [prefix, gen] : gens) {
        if (path.compare(0, prefix.size(), prefix) == 0 && (best == nullptr || prefix.size() > bestLength)) {
            best = &gen;
            bestLength = prefix.size();
        }
    }
    return best;
}
void ReportMissing(const std::string& path) {
    if (State().reportedMissing.insert(path).second) Debug::LogError("Resource not found: " + path);
}
}  // namespace

void Resources::SetRoot(const std::string& folder) { State().root = folder; }
const std::string& Resources::Root() { return State().root; }

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto& s = State();
    if (auto it = s.texts.find(path); it != s.texts.end()) return it->second;
    if (path.find("..") == std::string::npos) {
        bool tooLarge = false;
        for (const std::string& file : {s.root + "/" + path, s.root + "/" + path + ".txt"}) {
            if (auto text = ReadFile(file, tooLarge)) return text;
            if (tooLarge) return std::nullopt;  // refused, not missing
        }
    }
    ReportMissing(path);
    return std::nullopt;
}

SpritePtr Resources::LoadSprite(const std::string& path) {
    auto& s = State();
    if (auto it = s.sprites.find(path); it != s.sprites.end()) return it->second;
    if (auto* gen = FindGenerator(s.spriteGenerators, path)) {
        if (SpritePtr sprite = (*gen)(path)) {
            s.sprites[path] = sprite;
            return sprite;
        }
    }
    ReportMissing(path);
    return nullptr;
}

AudioClipPtr Resources::LoadAudioClip(const std::string& path) {
    auto& s = State();
    if (auto it = s.clips.find(path); it != s.clips.end()) return it->second;
    if (auto* gen = FindGenerator(s.clipGenerators, path)) {
        if (AudioClipPtr clip = (*gen)(path)) {
            s.clips[path] = clip;
            return clip;
        }
    }
    ReportMissing(path);
    return nullptr;
}

bool Resources::Exists(const std::string& path) {
    auto& s = State();
    if (s.texts.count(path) || s.sprites.count(path) || s.clips.count(path)) return true;
    // A generator knows its own names: ask it (what it makes is kept, as a load would).
    if (auto* gen = FindGenerator(s.spriteGenerators, path))
        if (SpritePtr sprite = (*gen)(path)) {
            s.sprites[path] = sprite;
            return true;
        }
    if (auto* gen = FindGenerator(s.clipGenerators, path))
        if (AudioClipPtr clip = (*gen)(path)) {
            s.clips[path] = clip;
            return true;
        }
    if (path.find("..") != std::string::npos) return false;
    return std::ifstream(s.root + "/" + path).good() || std::ifstream(s.root + "/" + path + ".txt").good();
}

void Resources::AddText(const std::string& path, std::string text) { State().texts[path] = std::move(text); }
void Resources::RemoveText(const std::string& path) { State().texts.erase(path); }
void Resources::AddSprite(const std::string& path, SpritePtr sprite) { State().sprites[path] = std::move(sprite); }
void Resources::AddAudioClip(const std::string& path, AudioClipPtr clip) { State().clips[path] = std::move(clip); }
void Resources::RegisterSpriteGenerator(const std::string& prefix, SpriteGenerator generator) {
    State().spriteGenerators.emplace_back(prefix, std::move(generator));
}
void Resources::RegisterClipGenerator(const std::string& prefix, ClipGenerator generator) {
    State().clipGenerators.emplace_back(prefix, std::move(generator));
}
void Resources::ResetReports() { State().reportedMissing.clear(); }

void Resources::Clear() {
    auto& s = State();
    s.texts.clear();
    s.sprites.clear();
    s.clips.clear();
    s.reportedMissing.clear();
}

std::optional<std::string> Resources::ReadFileAtMost(const std::string& file, size_t limit) {
    return TextSource::ReadFileAtMost(file, limit);
}

namespace {
// Code without the engine reads its texts through base/TextSource.h; in a program with the engine they are
// the game's resources (so a test can put a strip text in by hand).
const bool kTextsComeFromTheResources = [] {
    TextSource::SetLoader([](const std::string& path) { return Resources::LoadText(path); });
    return true;
}();
}  // namespace
