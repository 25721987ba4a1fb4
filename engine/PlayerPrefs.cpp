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
void PlayerPrefs::SetStore(std::unique_ptr<KeyValueStore> store) { Slot() = std::move(store); }
void PlayerPrefs::UseMemoryStore() { Slot() = std::make_unique<MemoryKeyValueStore>(); }

bool PlayerPrefs::OpenFile(const std::string& path) {
    std::string message;
    auto store = SqliteKeyValueStore::Open(path, &message);
    if (!message.empty()) Debug::LogError(message);
    if (!store) {
        UseMemoryStore();
        return false;
    }
    Slot() = std::move(store);
    return true;
}

std::string PlayerPrefs::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.local/share";
    }
    return base + "/reelwright/profile.db";
}
