#include "engine/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {
std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Moves a damaged file (and its journal files) out of the way without touching its contents.
bool SetAside(const std::string& path, std::string& aside) {
    std::error_code ec;
    std::string base = path + ".damaged-" + Stamp();
    aside = base;
    for (int n = 1; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) return false;
    for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    return true;
}
}  // namespace

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path, std::string* message) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    std::string setAside;
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto store = std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore());
        store->path_ = path;
        std::string reason;
        int rc = sqlite3_open_v2(path.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(store->db_, 2000);
            if (store->Prepare()) {
                store->setAside_ = setAside;
                if (message && !setAside.empty())
                    *message = "The profile " + path + " could not be read; it was kept as " + setAside +
                               " and a new profile was started.";
                return store;
            }
        }
        reason = store->db_ ? sqlite3_errmsg(store->db_) : "cannot open";
        if (store->db_) {
            sqlite3_close_v2(store->db_);
            store->db_ = nullptr;
        }
        store->get_ = store->setInt_ = store->setText_ = store->delete_ = nullptr;
        if (attempt == 0 && fs::exists(path, ec)) {
            if (!SetAside(path, setAside)) {
                if (message)
                    *message = "The profile " + path + " could not be read (" + reason +
                               ") and could not be set aside; this run will not be saved.";
                return nullptr;
            }
            Debug::LogError("The profile " + path + " could not be read (" + reason + "); it was kept as " + setAside);
            continue;
        }
        if (message) *message = "The profile " + path + " could not be opened (" + reason + "); this run will not be saved.";
        return nullptr;
    }
    return nullptr;
}

bool SqliteKeyValueStore::Prepare() {
    // Reading the schema and a quick check fail on a file that is not a sound database.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, ivalue INTEGER, tvalue TEXT);";
    if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok) return false;
    if (sqlite3_prepare_v2(db_, "SELECT ivalue, tvalue FROM kv WHERE key = ?1", -1, &get_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_,
                           "INSERT INTO kv(key, ivalue, tvalue) VALUES(?1, ?2, NULL) "
                           "ON CONFLICT(key) DO UPDATE SET ivalue = excluded.ivalue, tvalue = NULL",
                           -1, &setInt_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_,
                           "INSERT INTO kv(key, ivalue, tvalue) VALUES(?1, NULL, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET ivalue = NULL, tvalue = excluded.tvalue",
                           -1, &setText_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &delete_, nullptr) != SQLITE_OK)
        return false;
    // Read every row once: a damaged page deeper in the file shows here rather than in the middle of play.
    return sqlite3_exec(db_, "SELECT count(*), sum(length(key)) FROM kv", nullptr, nullptr, nullptr) == SQLITE_OK;
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    for (sqlite3_stmt* s : {get_, setInt_, setText_, delete_})
        if (s) sqlite3_finalize(s);
    if (db_) sqlite3_close_v2(db_);
}

void SqliteKeyValueStore::Check(int rc, const char* what) {
    if (rc == SQLITE_DONE || rc == SQLITE_OK || rc == SQLITE_ROW) return;
    healthy_ = false;
    Debug::LogError(std::string("Profile ") + what + " failed: " + sqlite3_errmsg(db_));
}

bool SqliteKeyValueStore::HasKey(const std::string& key) const {
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(get_) == SQLITE_ROW;
    sqlite3_reset(get_);
    return found;
}

int64_t SqliteKeyValueStore::GetInt(const std::string& key, int64_t defaultValue) const {
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    int64_t value = defaultValue;
    if (sqlite3_step(get_) == SQLITE_ROW && sqlite3_column_type(get_, 0) == SQLITE_INTEGER)
        value = sqlite3_column_int64(get_, 0);
    sqlite3_reset(get_);
    return value;
}

std::string SqliteKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    std::string value = defaultValue;
    if (sqlite3_step(get_) == SQLITE_ROW && sqlite3_column_type(get_, 1) == SQLITE_TEXT)
        value = reinterpret_cast<const char*>(sqlite3_column_text(get_, 1));
    sqlite3_reset(get_);
    return value;
}

void SqliteKeyValueStore::SetInt(const std::string& key, int64_t value) {
    sqlite3_reset(setInt_);
    sqlite3_bind_text(setInt_, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(setInt_, 2, value);
    Check(sqlite3_step(setInt_), "write");
    sqlite3_reset(setInt_);
}

void SqliteKeyValueStore::SetString(const std::string& key, const std::string& value) {
    sqlite3_reset(setText_);
    sqlite3_bind_text(setText_, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(setText_, 2, value.c_str(), int(value.size()), SQLITE_TRANSIENT);
    Check(sqlite3_step(setText_), "write");
    sqlite3_reset(setText_);
}

void SqliteKeyValueStore::DeleteKey(const std::string& key) {
    sqlite3_reset(delete_);
    sqlite3_bind_text(delete_, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    Check(sqlite3_step(delete_), "delete");
    sqlite3_reset(delete_);
}

void SqliteKeyValueStore::DeleteAll() { Check(sqlite3_exec(db_, "DELETE FROM kv", nullptr, nullptr, nullptr), "clear"); }
