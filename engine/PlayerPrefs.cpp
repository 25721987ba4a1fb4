/*
 * Holds the one store that the static reads and writes go through. The slot starts as a memory
 * store and is replaced whole by SetStore, UseMemoryStore or OpenFile, so a reference from Store()
 * must not be kept across those calls. GetCheckedInt adds type and range checks to the plain
 * reads.
 */
#include "engine/PlayerPrefs.h"

#include <cstdlib>

#include "engine/Log.h"
#include "engine/SqliteKeyValueStore.h"

namespace {
std::unique_ptr<KeyValueStore>& Slot() {
    static std::unique_ptr<KeyValueStore> store = std::make_unique<MemoryKeyValueStore>();
    return store;
}
}  // namespace

KeyValueStore& PlayerPrefs::Store() { return *Slot(); }
void PlayerPrefs::SetStore(std::unique_ptr<KeyValueStore> store) {
    Slot() = store ? std::move(store) : std::make_unique<MemoryKeyValueStore>();
}
void PlayerPrefs::UseMemoryStore() { Slot() = std::make_unique<MemoryKeyValueStore>(); }

bool PlayerPrefs::OpenFile(const std::string& path) {
    // The profile open now is let go first: reopening the same file is not another game holding it.
    UseMemoryStore();
    std::unique_ptr<SqliteKeyValueStore> store = SqliteKeyValueStore::Open(path);
    // Asked before the move, which leaves `store` null. An unhealthy store is installed all the
    // same.
    const bool saving = store->Healthy();
    Slot() = std::move(store);
    return saving;
}

std::vector<std::string> PlayerPrefs::TakeNotices() { return Store().TakeNotices(); }

std::string PlayerPrefs::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    // A variable that is set but empty counts as unset; with neither usable, the base is
    // ./.local/share.
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.local/share";
    }
    return base + "/reelwright/profile.db";
}

int64_t PlayerPrefs::GetCheckedInt(const std::string& key, int64_t defaultValue, int64_t min, int64_t max) {
    using Kind = KeyValueStore::ValueKind;
    const Kind kind = Store().KindOf(key);
    if (kind == Kind::Missing) return defaultValue;
    if (kind != Kind::Int) {
        Debug::LogError("\"" + key + "\" is not a number (\"" + GetString(key) + "\"): taken as " +
                        std::to_string(defaultValue));
        return defaultValue;
    }
    const int64_t value = GetInt(key, defaultValue);
    // Both bounds are allowed. A value outside gives the default, not the nearest bound: with
    // default 0 and range 0 to 10, a stored 11 reads as 0 and stays stored.
    if (value < min || value > max) {
        Debug::LogError("\"" + key + "\" is " + std::to_string(value) + ", outside " + std::to_string(min) + " ... " +
                        std::to_string(max) + ": taken as " + std::to_string(defaultValue));
        return defaultValue;
    }
    return value;
}
