#pragma once
// The game's access to its persistent store (the profile). The engine starts with a store in memory; the
// game opens the profile file at start-up.
#include <memory>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"

class PlayerPrefs {
public:
    static KeyValueStore& Store();
    static void SetStore(std::unique_ptr<KeyValueStore> store);
    static void UseMemoryStore();
    // Opens the profile at path (a damaged file is set aside and a fresh profile started). Always leaves a
    // store in place; answers whether writes reach the file (the notices say why not).
    static bool OpenFile(const std::string& path);
    // The store's messages for the player since the last call.
    static std::vector<std::string> TakeNotices();
    // The default profile file: $XDG_DATA_HOME/reelwright/profile.db (or ~/.local/share/...).
    static std::string DefaultPath();

    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static int64_t GetInt(const std::string& key, int64_t defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    // A stored whole number that must lie in [min, max]: a missing key gives the default quietly; text or a
    // number out of range gives the default and a logged line, so a damaged profile never grants anything
    // twice and never locks the player out.
    static int64_t GetCheckedInt(const std::string& key, int64_t defaultValue, int64_t min, int64_t max);
    static void SetInt(const std::string& key, int64_t value) { Store().SetInt(key, value); }
    static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
};
