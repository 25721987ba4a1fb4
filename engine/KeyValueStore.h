#pragma once
// The persistent key-value store (the player's profile) and its rows of records.
//
// Values: integers and texts are distinct kinds (asking for the other kind gives the default). Every value
// lives in memory, so a read during play can never fail; each set also goes to the store's file at once.
//
// Records: named tables of rows, each a sequence number (1, 2, ... per store, never handed out twice) and
// a text. They are not kept in memory: a journal may hold a hundred thousand rows.
//
// Transaction: the body's writes reach the file together or none does; when the file refuses any of them
// (or the commit) every value in memory is put back as it was, the rows written inside are gone, and false
// is answered. Nested calls join the outermost. Outside a Transaction each write is its own.
//
// Health: after the first write the file refuses, the store stops saving: from then on every write
// applies in memory only and succeeds, so the run plays on a copy that is never written (rows written from
// then on are kept in memory, numbered after the file's last, and read together with the file's). A write
// refused outside a Transaction is itself kept that way; a refused Transaction is undone. The player is
// told once, through TakeNotices.
//
// The in-memory store is the same store with no file: its writes count as file writes for FailNextWrites,
// so tests can make it refuse exactly as a full disk would.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// Saving: writes reach the file. NotSaving: the run plays on in memory (the file refused a write, is
// read-only or is held by another game). Unreadable: the file could not be read at all; the store started
// empty and never touches the file.
enum class StoreHealth { Saving, NotSaving, Unreadable };

struct StoredRecord {
    int64_t seq = 0;
    std::string data;
};

class KeyValueStore {
public:
    enum class ValueKind { Missing, Int, Text };

    virtual ~KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // ---- values ----
    ValueKind KindOf(const std::string& key) const;
    bool HasKey(const std::string& key) const { return KindOf(key) != ValueKind::Missing; }
    int64_t GetInt(const std::string& key, int64_t defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int64_t value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    // Every value goes (the records stay).
    void DeleteAll();

    // ---- records ----
    // Answers the new row's seq; 0 when the file refuses it inside a Transaction (which then fails).
    int64_t AppendRecord(const std::string& table, const std::string& data);
    // False when the table has no such row, or the file refuses it inside a Transaction.
    bool UpdateRecord(const std::string& table, int64_t seq, const std::string& data);
    bool DeleteRecord(const std::string& table, int64_t seq);
    // Rows with seq > afterSeq, ascending; limit < 0: all of them.
    std::vector<StoredRecord> ReadRecords(const std::string& table, int64_t afterSeq = 0, int64_t limit = -1) const;
    int64_t CountRecords(const std::string& table) const;
    // The oldest rows go until keepLast remain.
    void TrimRecords(const std::string& table, int64_t keepLast);

    // ---- all or nothing ----
    bool Transaction(const std::function<void()>& body);

    // ---- health ----
    StoreHealth Health() const { return health_; }
    bool Healthy() const { return health_ == StoreHealth::Saving; }
    // Why the store does not save, in words a player can read ("" while it saves).
    const std::string& Problem() const { return problem_; }
    // Messages for the player raised since the last call (opening the profile, the first refused write).
    std::vector<std::string> TakeNotices();
    // The game decided the profile must not be written any more (it cannot make sense of it): the run
    // plays on in memory. Inside a Transaction the transaction fails and is undone.
    void StopSaving(const std::string& reason);

    // Test hook: the next `count` writes to the file (statements that change data, the commit included)
    // fail as a full disk would.
    void FailNextWrites(int count, std::string reason = "the disk is full");

protected:
    using Value = std::variant<int64_t, std::string>;
    struct Fault {
        std::string reason;  // for the player
        std::string detail;  // for the log (the file's own error text)
    };

    KeyValueStore() = default;

    // The file's side. Writes answer false when the file refuses them (LastFault then says why). The
    // defaults are those of a store with no file: nothing to write, nothing to read.
    virtual bool HasFile() const { return false; }
    virtual std::string Where() const { return "the store in memory"; }
    virtual Fault LastFault() const { return {}; }
    virtual bool FileBegin() { return true; }
    virtual bool FileCommit() { return true; }
    virtual void FileRollback() {}
    virtual bool FileSetValue(const std::string& key, const Value& value) { return true; }
    virtual bool FileDeleteValue(const std::string& key) { return true; }
    virtual bool FileDeleteAll() { return true; }
    virtual int64_t FileAppend(const std::string& table, const std::string& data) { return 0; }
    virtual bool FileUpdate(const std::string& table, int64_t seq, const std::string& data, bool& found) { return true; }
    virtual bool FileDelete(const std::string& table, int64_t seq, bool& found) { return true; }
    virtual bool FileTrim(const std::string& table, int64_t keepLast) { return true; }
    // The file's rows of table with afterSeq < seq <= upTo, ascending, until each answers false.
    virtual void FileScan(const std::string& table, int64_t afterSeq, int64_t upTo,
                          const std::function<bool(int64_t, std::string&&)>& each) const {}
    virtual int64_t FileCount(const std::string& table, int64_t upTo) const { return 0; }
    virtual bool FileHas(const std::string& table, int64_t seq) const { return false; }
    // The highest seq the file ever handed out (-1: it cannot tell).
    virtual int64_t FileLastSeq() const { return 0; }

    // For the file store while it opens.
    void SetHealth(StoreHealth health, std::string problem);
    void AddNotice(std::string notice) { notices_.push_back(std::move(notice)); }
    void ReplaceValues(std::map<std::string, Value> values) { values_ = std::move(values); }
    // Rows of the file with a seq above readUpTo are not read (while saving the file store reads them all);
    // rows kept in memory are numbered after lastSeq.
    void SetFileRows(int64_t readUpTo, int64_t lastSeq);

private:
    // A row kept in memory: one written after the store stopped saving, or a file row changed (gone: deleted)
    // in memory. The in-memory store keeps all its rows here.
    struct MemoryRow {
        std::string tbl;
        std::string data;
        bool gone = false;
    };

    bool Saving() const { return health_ == StoreHealth::Saving; }
    // Runs one write against the file; false when it refused (the store has then stopped saving).
    bool WriteToFile(const std::function<bool()>& write);
    void Refused(const Fault& fault);
    void SetValue(const std::string& key, Value value);
    void RememberValue(const std::string& key);
    void RememberRow(int64_t seq);
    void Undo();
    bool RowInMemory(const std::string& table, int64_t seq) const;
    void DeleteRowInMemory(const std::string& table, int64_t seq);

    std::map<std::string, Value> values_;
    std::map<int64_t, MemoryRow> rows_;
    int64_t fileSeqLimit_ = 0;
    int64_t lastSeq_ = 0;

    int depth_ = 0;  // Transaction nesting
    bool fileTransaction_ = false;
    bool failed_ = false;  // the current Transaction is refused
    std::map<std::string, std::optional<Value>> valueUndo_;
    std::map<int64_t, std::optional<MemoryRow>> rowUndo_;

    StoreHealth health_ = StoreHealth::Saving;
    std::string problem_;
    std::vector<std::string> notices_;
    int failNext_ = 0;
    std::string failReason_;
};

// The store with no file, for tests and for a run that has no profile.
class MemoryKeyValueStore : public KeyValueStore {
public:
    MemoryKeyValueStore() = default;
};
