#pragma once
// The profile on disk: one SQLite file (WAL, synchronous=FULL), so a finished write survives a crash or a
// power cut. Every value is read once when it opens; the records stay in the file.
//
// Opening never fails and never loses anything:
//  - one game per profile: the file is locked (flock) for the store's life; a second game reads it and
//    plays on in memory;
//  - the file is judged read-only before anything changes. Only a file that is not a database or whose
//    pages are damaged is set aside (renamed, byte for byte, with its journal files) and a fresh profile
//    started; a busy, unreadable or read-only file is left exactly as it is and the run is not saved.
// Health, Problem and TakeNotices say what happened.
#include <memory>
#include <string>

#include "engine/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteKeyValueStore : public KeyValueStore {
public:
    // Always answers a store; see Health() for whether it saves.
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::string& path);
    // For looking only (the journal and history commands): no lock, nothing created, nothing ever written,
    // so it can read a profile while a game plays on it. Unreadable when there is no sound profile there.
    static std::unique_ptr<SqliteKeyValueStore> OpenForReading(const std::string& path);
    ~SqliteKeyValueStore() override;

    const std::string& path() const { return path_; }
    // Where a damaged file was moved (empty when none was).
    const std::string& setAsidePath() const { return setAside_; }

    // How long one look at a busy profile waits for it, in milliseconds (the look is tried three times).
    static inline int busyTimeoutMs = 2000;

protected:
    bool HasFile() const override { return db_ != nullptr; }
    std::string Where() const override { return path_; }
    Fault LastFault() const override { return fault_; }
    bool FileBegin() override;
    bool FileCommit() override;
    void FileRollback() override;
    bool FileSetValue(const std::string& key, const Value& value) override;
    bool FileDeleteValue(const std::string& key) override;
    bool FileDeleteAll() override;
    int64_t FileAppend(const std::string& table, const std::string& data) override;
    bool FileUpdate(const std::string& table, int64_t seq, const std::string& data, bool& found) override;
    bool FileDelete(const std::string& table, int64_t seq, bool& found) override;
    bool FileTrim(const std::string& table, int64_t keepLast) override;
    void FileScan(const std::string& table, int64_t afterSeq, int64_t upTo,
                  const std::function<bool(int64_t, std::string&&)>& each) const override;
    int64_t FileCount(const std::string& table, int64_t upTo) const override;
    bool FileHas(const std::string& table, int64_t seq) const override;
    int64_t FileLastSeq() const override;

private:
    enum class Verdict { Sound, Damaged, Busy, Failed };
    struct Judgement {
        Verdict verdict = Verdict::Sound;
        std::string reason;
        std::string detail;
        int rc = 0;  // SQLite's answer, when it gave one
    };
    enum Statement { kSetInt, kSetText, kDeleteKey, kDeleteAll, kAppend, kUpdate, kDelete, kTrim, kWrites,
                     kScan = kWrites, kCount, kHas, kLastSeq, kStatements };

    explicit SqliteKeyValueStore(std::string path) : path_(std::move(path)) {}
    void Load();
    void LoadForReading();
    bool LockFile();
    Judgement Judge();
    Judgement JudgeOnce(const std::string& name, int flags);
    int ReadValues(sqlite3* db, std::map<std::string, Value>& values);
    bool SetAside();
    bool OpenForWriting();
    void GiveUp(const std::string& reason, const std::string& detail);
    void PlayInMemory(const std::string& reason, const std::string& notice, const std::string& detail);
    void CloseDatabase();
    // Runs a prepared write to its end; false (and fault_ set) when the file refuses it.
    bool Run(sqlite3_stmt* statement);
    bool Exec(const char* sql);
    void Note(int rc);

    std::string path_;
    std::string setAside_;
    int fd_ = -1;  // the open profile, locked for the store's life
    bool readOnly_ = false;  // the file or its folder cannot be written
    bool otherGame_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statements_[kStatements] = {};
    Fault fault_;
};
