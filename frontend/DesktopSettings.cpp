/*
 * Keeps the window size between runs in a small JSON file. Load and Save share one reader,
 * ReadObject, whose three answers let a missing file pass quietly while a damaged one is logged by
 * Load and moved aside by Save. Save reads the file again just before writing, so it merges its
 * one key into what is on disk at that moment, not into what an earlier Load saw.
 */
#include "frontend/DesktopSettings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/Log.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr const char* kFileName = "settings.json";
// A settings file is a few lines; anything much larger is not ours.
constexpr size_t kMaxBytes = 64 * 1024;

enum class Read { Missing, Object, Unreadable };

// `why` is filled only for Unreadable. `object` is replaced as soon as parsing is tried, so after
// Unreadable it may hold a discarded value or some other JSON type.
Read ReadObject(const std::string& file, json& object, std::string& why) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return Read::Missing;
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in) {
        // One byte over the limit is asked for: a file of 65536 bytes still passes, and a larger
        // one is noticed without reading the rest.
        text.resize(kMaxBytes + 1);
        in.read(text.data(), std::streamsize(text.size()));
        text.resize(size_t(in.gcount()));
    }
    // A file shorter than the buffer ends with both fail and end-of-file set, which is normal.
    // Failure without end-of-file means the open or the read went wrong.
    if (!in && !in.eof()) {
        why = "it cannot be read";
        return Read::Unreadable;
    }
    if (text.size() > kMaxBytes) {
        why = "it is larger than 64 KB";
        return Read::Unreadable;
    }
    // With exceptions switched off, bad or empty text comes back as a discarded value.
    object = json::parse(text, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        why = "it is not a JSON object";
        return Read::Unreadable;
    }
    return Read::Object;
}
}  // namespace

std::string DesktopSettings::FileBeside(const std::string& profile) {
    // Made absolute first, so a bare file name gets the current folder as its parent and not an
    // empty path.
    return (fs::absolute(profile).parent_path() / kFileName).string();
}

DesktopSettings DesktopSettings::Load(const std::string& file) {
    DesktopSettings settings;
    json object;
    std::string why;
    const Read read = ReadObject(file, object, why);
    if (read == Read::Unreadable) Debug::LogWarning("Settings: " + file + " is not used: " + why);
    if (read != Read::Object || !object.contains("window")) return settings;
    const json& window = object["window"];
    if (window.is_object() && window.value("width", json()).is_number_integer() &&
        window.value("height", json()).is_number_integer()) {
        const int64_t w = window["width"].get<int64_t>(), h = window["height"].get<int64_t>();
        // The upper limit is tested in 64 bits, before the casts: 4294968576 would turn into 1280
        // as a 32-bit int.
        if (w <= WindowSize::kMax && h <= WindowSize::kMax &&
            WindowSize::InBounds(int(std::max<int64_t>(w, 0)), int(std::max<int64_t>(h, 0)))) {
            settings.window = WindowSize{int(w), int(h)};
            return settings;
        }
    }
    Debug::LogWarning("Settings: the window size in " + file + " (" + window.dump() + ") is not a size from " +
                      WindowSize{WindowSize::kMinWidth, WindowSize::kMinHeight}.ToString() + " to " +
                      WindowSize{WindowSize::kMax, WindowSize::kMax}.ToString() + "; the default size is used");
    return settings;
}

bool DesktopSettings::Save(const std::string& file, const DesktopSettings& settings, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "Settings: " + file + " cannot be written (" + why + ")";
        return false;
    };
    json object = json::object();
    std::string why;
    std::error_code ec;
    if (ReadObject(file, object, why) == Read::Unreadable) {
        // The failed read may have left a value that cannot take keys.
        object = json::object();
        fs::rename(file, file + ".unreadable", ec);
        if (ec) return fail("the unreadable file there cannot be set aside: " + ec.message());
        Debug::LogWarning("Settings: " + file + " was set aside as " + file + ".unreadable (" + why + ")");
    }
    if (settings.window)
        object["window"] = {{"width", settings.window->width}, {"height", settings.window->height}};
    else
        object.erase("window");

    const fs::path target(file);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string temporary = file + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << object.dump(2) << "\n";
        // Flushed before the test, since a full disk met only in the destructor would go unseen.
        // The inner block then closes the file ahead of the rename.
        out.flush();
        if (!out) {
            fs::remove(temporary, ec);
            return fail("the folder is not writable or the disk is full");
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        // Copied now, because the removal below overwrites `ec`.
        const std::string message = ec.message();
        fs::remove(temporary, ec);
        return fail(message);
    }
    return true;
}
