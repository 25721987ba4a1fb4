#pragma once
// The profile on disk: one SQLite file, each set written through at once (WAL, synchronous=FULL), so a
// finished write survives a crash or a power cut. A file that cannot be read is never fatal and never
// overwritten: it is set aside under a new name with a clear message and the game starts a fresh profile.
#include <memory>
#include <string>

#include "engine/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteKeyValueStore : public KeyValueStore {
public:
    // Opens (or creates) the file. On a damaged file: sets it aside and starts fresh; when even that
    // fails, answers null and the caller plays on a store in memory. message explains what happened.
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::string& path, std::string* message = nullptr);
    ~SqliteKeyValueStore() override;

    bool HasKey(const std::string& key) const override;
    int64_t GetInt(const std::string& key, int64_t defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int64_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Healthy() const override { return healthy_; }
    const std::string& path() const { return path_; }
    // Where a damaged file was moved (empty when none was).
    const std::string& setAsidePath() const { return setAside_; }

private:
    SqliteKeyValueStore() = default;
    bool Prepare();
    void Check(int rc, const char* what);
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* setInt_ = nullptr;
    sqlite3_stmt* setText_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::string path_;
    std::string setAside_;
    bool healthy_ = true;
};
