/*
 * Keeps a profile's values and numbered records in one SQLite file, and lets the run go on without
 * saving when that file cannot be used. Load locks the file through a descriptor of its own,
 * judges it over a reading connection, moves a damaged one aside, and then ends in one of three
 * ways: open for writing, playing in memory, or giving up. The descriptor holds the lock and the
 * connection owns the prepared statements, so the connection is closed first. Writes bind a
 * statement and go through Run, which records why one failed; record reads are bounded by sequence
 * numbers.
 */
#include "engine/SqliteKeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {
// A value's row fills either ivalue or tvalue and leaves the other NULL. All record tables draw
// from one sequence, so the numbers within a single table may have gaps, and AUTOINCREMENT keeps a
// deleted row's number from being given out again.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, ivalue INTEGER, tvalue TEXT);"
    "CREATE TABLE IF NOT EXISTS records(seq INTEGER PRIMARY KEY AUTOINCREMENT, tbl TEXT NOT NULL, data TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS records_by_table ON records(tbl, seq);";

// In the order of SqliteKeyValueStore::Statement.
constexpr const char* kStatementSql[] = {
    "INSERT INTO kv(key, ivalue, tvalue) VALUES(?1, ?2, NULL) "
    "ON CONFLICT(key) DO UPDATE SET ivalue = excluded.ivalue, tvalue = NULL",
    "INSERT INTO kv(key, ivalue, tvalue) VALUES(?1, NULL, ?2) "
    "ON CONFLICT(key) DO UPDATE SET ivalue = NULL, tvalue = excluded.tvalue",
    "DELETE FROM kv WHERE key = ?1",
    "DELETE FROM kv",
    "INSERT INTO records(tbl, data) VALUES(?1, ?2)",
    "UPDATE records SET data = ?3 WHERE tbl = ?1 AND seq = ?2",
    "DELETE FROM records WHERE tbl = ?1 AND seq = ?2",
    "DELETE FROM records WHERE tbl = ?1 AND seq <= "
    "(SELECT seq FROM records WHERE tbl = ?1 ORDER BY seq DESC LIMIT 1 OFFSET ?2)",
    "SELECT seq, data FROM records WHERE tbl = ?1 AND seq > ?2 AND seq <= ?3 ORDER BY seq",
    "SELECT count(*) FROM records WHERE tbl = ?1 AND seq <= ?2",
    "SELECT 1 FROM records WHERE tbl = ?1 AND seq = ?2",
    "SELECT max(coalesce((SELECT seq FROM sqlite_sequence WHERE name = 'records'), 0), "
    "coalesce((SELECT max(seq) FROM records), 0))",
};

constexpr char kHeader[16] = "SQLite format 3";  // with its closing zero: the file's first 16 bytes

std::string ReasonForSqlite(int rc) {
    // The low byte is the primary code; the connections here report extended ones.
    // SQLITE_IOERR_FSYNC, 1034, becomes 10, which is SQLITE_IOERR.
    switch (rc & 0xff) {
        case SQLITE_FULL: return "the disk is full";
        case SQLITE_READONLY: return "the profile is read-only";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "the profile is busy";
        case SQLITE_PERM:
        case SQLITE_AUTH: return "permission denied";
        case SQLITE_CANTOPEN: return "the profile cannot be opened";
        case SQLITE_IOERR: return "the disk reported an error";
        case SQLITE_NOMEM: return "out of memory";
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return "the profile is damaged";
        default: return sqlite3_errstr(rc);
    }
}

std::string ReasonForErrno(int e, const std::string& path) {
    switch (e) {
        case ENOSPC:
        case EDQUOT: return "the disk is full";
        case EROFS: return "the profile is read-only";
        case EACCES:
        case EPERM: return "permission denied";
        case EISDIR: return path + " is a folder";
        case ENOTDIR: return "a part of " + path + " is not a folder";
        default: {
            std::string text = std::strerror(e);
            // The reason is put in the middle of a sentence, so its capital goes. The cast matters
            // because tolower is undefined for negative char values.
            if (!text.empty()) text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
            return text;
        }
    }
}

// Local time to the second, so two calls within a second give the same text; SetAside adds a
// number when the name is taken.
std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool Exists(const std::string& path) {
    struct stat st{};
    // lstat does not follow links, so a link that points nowhere still counts as existing. A
    // failure of any kind reads as absent.
    return ::lstat(path.c_str(), &st) == 0;
}

// A path as the path of a file: URI, with every character that could be taken for a part of the URI escaped.
std::string UriPath(const std::string& path) {
    std::string out;
    // Unsigned, so that a byte of a UTF-8 character is a valid argument to isalnum and prints as
    // two hex digits. "/a b?" becomes "/a%20b%3F"; left alone, the question mark would start the
    // URI's parameters.
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            out += char(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

void BindText(sqlite3_stmt* s, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not outlive the call.
    // The length is passed along, so a zero byte inside the text does not end it. Parameter
    // indexes start at 1.
    sqlite3_bind_text(s, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

// Resets a statement when the read that used it ends, however it ends: a statement left stepping would
// hold a read of the file open.
struct ResetAtEnd {
    sqlite3_stmt* statement;
    ~ResetAtEnd() {
        if (statement) sqlite3_reset(statement);
    }
};
}  // namespace

// Gives a store even when the file cannot be used; the outcome is in its health and notices, not
// in a null pointer.
std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path) {
    auto store = std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore(path));
    store->Load();
    return store;
}

// Neither creates the file nor takes the lock, so it can look at a profile that a running game
// holds.
std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::OpenForReading(const std::string& path) {
    auto store = std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore(path));
    store->LoadForReading();
    return store;
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    // SQLite may still write to the file as it closes, so the lock is held until after that.
    // Closing any descriptor of a file also drops the process's POSIX locks on it, which an open
    // connection would still rely on.
    CloseDatabase();
    if (fd_ >= 0) ::close(fd_);
}

// ---- opening ----

void SqliteKeyValueStore::Load() {
    std::error_code ec;
    if (fs::is_directory(path_, ec)) return GiveUp(path_ + " is a folder", "");
    const fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec)
            return GiveUp(ReasonForErrno(ec.value(), parent.string()),
                          "cannot make the folder " + parent.string() + ": " + ec.message());
    }
    if (!LockFile()) return;
    Judgement judged = Judge();
    // Only damage moves the file, and not while another game holds it. The second LockFile creates
    // an empty file under the old name, which Judge then reads as a new profile.
    if (judged.verdict == Verdict::Damaged && !otherGame_) {
        Debug::LogError("The profile " + path_ + " cannot be read: " + judged.detail);
        if (!SetAside() || !LockFile()) return;
        judged = Judge();
    }
    if (otherGame_) {
        // Its own game saves it; this one reads what it can and never writes.
        if (judged.verdict != Verdict::Sound) {
            // Nothing sound was read, so the run starts with no values and no connection. When the
            // verdict is sound, Judge has left both in place for PlayInMemory.
            CloseDatabase();
            ReplaceValues({});
        }
        PlayInMemory("the profile is open in another game",
                     "Your profile is open in another game: this run will not be saved.", judged.detail);
        // PlayInMemory has just set NotSaving; this replaces it, because here the file could not
        // even be read.
        if (judged.verdict != Verdict::Sound) SetHealth(StoreHealth::Unreadable, Problem());
        return;
    }
    // A busy or failing file ends here unmoved, since its content may well be intact.
    if (judged.verdict != Verdict::Sound) return GiveUp(judged.reason, judged.detail);
    // Set by LockFile when the file opens only for reading, or by Judge when it could be read only
    // as an unchanging file.
    if (readOnly_)
        return PlayInMemory("the profile is read-only", "Your progress cannot be saved: the profile is read-only",
                            "the file or its folder cannot be written");
    OpenForWriting();
}

void SqliteKeyValueStore::LoadForReading() {
    std::error_code ec;
    if (!fs::is_regular_file(path_, ec)) return GiveUp("there is no profile at " + path_, "");
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
        const int e = errno;
        return GiveUp(ReasonForErrno(e, path_), "cannot open " + path_ + ": " + std::strerror(e));
    }
    // Set before Judge, which would otherwise try a read-write connection when a reader is
    // refused.
    readOnly_ = true;
    const Judgement judged = Judge();
    if (judged.verdict != Verdict::Sound) return GiveUp(judged.reason, judged.detail);
    SetHealth(StoreHealth::NotSaving, "opened for reading");
    // Only the statements from kScan on are prepared, the ones that read records. The writing ones
    // stay null, and Run refuses those.
    for (int i = kScan; i < kStatements; ++i)
        if (sqlite3_prepare_v3(db_, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i], nullptr) != SQLITE_OK)
            statements_[i] = nullptr;  // a profile from before the records: it has none
    // FileLastSeq gives -1 when the number cannot be read; that counts as 0 here.
    const int64_t last = std::max<int64_t>(0, FileLastSeq());
    SetFileRows(last, last);
}

// True means the file is open, not that it is locked: the caller must look at otherGame_ and
// readOnly_ as well. After SetAside the old descriptor still refers to the moved file, and its
// lock with it, so the new file needs a descriptor and a lock of its own.
bool SqliteKeyValueStore::LockFile() {
    if (fd_ >= 0) ::close(fd_);
    readOnly_ = otherGame_ = false;
    // Non-blocking, so that a pipe or a device where the profile should be cannot hang the start.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd_ < 0 && (errno == EACCES || errno == EROFS)) {
        // Kept because the second open overwrites errno, and the message should give the first
        // refusal.
        const int refused = errno;
        fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd_ < 0) {
            GiveUp(ReasonForErrno(refused, path_), "cannot open " + path_ + ": " + std::strerror(refused));
            return false;
        }
        readOnly_ = true;
    }
    if (fd_ < 0) {
        const int e = errno;
        GiveUp(ReasonForErrno(e, path_), "cannot open " + path_ + ": " + std::strerror(e));
        return false;
    }
    struct stat st{};
    // Asks the open descriptor rather than the path, so the answer is about the very file that
    // gets locked.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        GiveUp(path_ + " is not a file", "");
        return false;
    }
    // Held until the store closes; the system lets go of it when the process ends, however it ends.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Only EWOULDBLOCK means that someone else holds the lock. With other errors, such as a
        // file system without locks, the run goes on unlocked after a warning.
        if (errno == EWOULDBLOCK)
            otherGame_ = true;
        else
            Debug::LogWarning("The profile " + path_ + " cannot be locked (" + std::strerror(errno) +
                              "); two games on it would both write");
    }
    return true;
}

SqliteKeyValueStore::Judgement SqliteKeyValueStore::Judge() {
    struct stat st{};
    if (::fstat(fd_, &st) != 0) return {Verdict::Failed, ReasonForErrno(errno, path_), "cannot look at the file"};
    // An empty file is a valid empty database to SQLite, and LockFile may just have made one, so
    // the header is checked only when there is content. Then anything under 16 bytes is damaged.
    if (st.st_size > 0) {
        char header[sizeof kHeader] = {};
        const ssize_t n = ::pread(fd_, header, sizeof header, 0);
        if (n < 0) return {Verdict::Failed, ReasonForErrno(errno, path_), std::string("read: ") + std::strerror(errno)};
        if (n < ssize_t(sizeof header) || std::memcmp(header, kHeader, sizeof header) != 0)
            return {Verdict::Damaged, "the profile is damaged", "the file is not an SQLite database"};
    }
    auto refusedToReader = [](const Judgement& j) {
        // Compares the primary code, so extended forms count too: SQLITE_READONLY_RECOVERY, 264,
        // has 8 in its low byte, which is SQLITE_READONLY.
        return j.verdict == Verdict::Failed && (j.rc & 0xff) == SQLITE_READONLY;
    };
    Judgement judged;
    // Only a busy file is tried again, three times at most, and SQLite itself waits for
    // busyTimeoutMs before it reports one. Other verdicts return at once.
    for (int attempt = 0; attempt < 3; ++attempt) {
        judged = JudgeOnce(path_, SQLITE_OPEN_READONLY);
        // A crash left a journal that only a writer can play back: that is the file's own recovery.
        if (refusedToReader(judged) && !readOnly_ && !otherGame_) judged = JudgeOnce(path_, SQLITE_OPEN_READWRITE);
        // In a read-only folder a reader cannot make the file's shared-memory index. With no journal
        // beside it the file holds everything, and it can be read as a file nothing will change.
        if (refusedToReader(judged) && !Exists(path_ + "-wal")) {
            judged = JudgeOnce("file:" + UriPath(path_) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
            // Makes Load keep the run in memory instead of trying to open this file for writing.
            if (judged.verdict == Verdict::Sound) readOnly_ = true;
        }
        if (judged.verdict != Verdict::Busy) return judged;
    }
    return judged;
}

// On success the connection stays open as db_ and the values are replaced. On failure db_ is null
// and the values are as they were, because they are first read into a local map.
SqliteKeyValueStore::Judgement SqliteKeyValueStore::JudgeOnce(const std::string& name, int flags) {
    CloseDatabase();
    sqlite3* db = nullptr;
    sqlite3_stmt* check = nullptr;
    // Takes the message before closing, as the text belongs to the connection, and then frees both
    // handles. A failed open usually leaves a handle too, and it has to be closed as well.
    auto verdict = [&](int rc, const std::string& what) {
        Judgement judged{Verdict::Failed, ReasonForSqlite(rc), what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)), rc};
        switch (rc & 0xff) {
            case SQLITE_NOTADB:
            case SQLITE_CORRUPT: judged.verdict = Verdict::Damaged; break;
            case SQLITE_BUSY:
            case SQLITE_LOCKED: judged.verdict = Verdict::Busy; break;
            default: break;
        }
        if (check) sqlite3_finalize(check);
        sqlite3_close_v2(db);
        return judged;
    };
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) return verdict(rc, "open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);

    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return verdict(rc, "quick_check");
    rc = sqlite3_step(check);
    if (rc != SQLITE_ROW) return verdict(rc, "quick_check");
    const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    const std::string result = answer ? answer : "";
    // quick_check reports problems as ordinary rows, so the step succeeds even for a broken file.
    // That is why the code SQLITE_CORRUPT is passed by hand, and why the detail is replaced with
    // the row's text.
    if (result != "ok") {
        Judgement judged = verdict(SQLITE_CORRUPT, "quick_check");
        judged.detail = "quick_check: " + result;
        return judged;
    }
    sqlite3_finalize(check);
    // Cleared so that a later call of verdict does not finalize it a second time.
    check = nullptr;

    std::map<std::string, Value> values;
    rc = ReadValues(db, values);
    if (rc != SQLITE_OK) return verdict(rc, "reading the values");
    ReplaceValues(std::move(values));
    db_ = db;
    return {};
}

// Returns SQLITE_OK or the code that stopped it, and on failure the map may be partly filled. The
// table is looked up first, so an empty file counts as a new profile and not as an SQL error.
int SqliteKeyValueStore::ReadValues(sqlite3* db, std::map<std::string, Value>& values) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'kv'", -1, &s,
                                nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s);
    const bool exists = rc == SQLITE_ROW && sqlite3_column_int(s, 0) > 0;
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW) return rc;
    if (!exists) return SQLITE_OK;  // a new profile

    rc = sqlite3_prepare_v2(db, "SELECT key, ivalue, tvalue FROM kv", -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string key(keyText ? keyText : "", size_t(sqlite3_column_bytes(s, 0)));
        // Goes by the type stored in the row, not the column's declared one: SQLite lets a column
        // hold other types, so a blob or a real number can turn up here.
        if (sqlite3_column_type(s, 1) == SQLITE_INTEGER) {
            values[key] = int64_t(sqlite3_column_int64(s, 1));
        } else if (sqlite3_column_type(s, 2) == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            values[key] = std::string(text ? text : "", size_t(sqlite3_column_bytes(s, 2)));
        } else {
            // Left in the file as it is; it reads as missing until the game writes it again.
            Debug::LogError("The profile " + path_ + ": the value of \"" + key +
                            "\" is neither an integer nor a text; it is left as it is");
        }
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool SqliteKeyValueStore::SetAside() {
    CloseDatabase();
    const std::string base = path_ + ".damaged-" + Stamp();
    std::string aside;
    // Tries the plain name, then -1, -2 and so on, until one is free or an error other than a
    // taken name stops it.
    for (int n = 0; aside.empty(); ++n) {
        const std::string candidate = n == 0 ? base : base + "-" + std::to_string(n);
        // Checks and renames in one step, so an earlier damaged profile of the same name is not
        // overwritten.
        if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0) {
            aside = candidate;
            break;
        }
        int e = errno;
        if (e == EEXIST) continue;
        if (e == EINVAL || e == ENOSYS) {  // a file system that cannot promise not to replace
            // Here the check and the rename are two steps, since plain rename would replace an
            // existing file without a word.
            if (Exists(candidate)) continue;
            if (::rename(path_.c_str(), candidate.c_str()) == 0) {
                aside = candidate;
                break;
            }
            e = errno;
        }
        GiveUp(ReasonForErrno(e, path_), "cannot move it to " + candidate + ": " + std::strerror(e));
        return false;
    }
    setAside_ = aside;
    // Its journals go with it: left beside a fresh profile, SQLite would play them into it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string from = path_ + suffix;
        if (!Exists(from)) continue;
        // The main file has already moved at this point. Starting a new profile next to the old
        // journal would mix the two, so the store gives up instead.
        if (::rename(from.c_str(), (aside + suffix).c_str()) != 0) {
            const int e = errno;
            GiveUp(ReasonForErrno(e, from),
                   "it was kept as " + aside + ", but " + from + " cannot be moved: " + std::strerror(e));
            return false;
        }
    }
    const std::string notice = "Your profile could not be read and was kept as " + aside + "; a new profile was started.";
    Debug::LogError("The profile " + path_ + ": " + notice);
    AddNotice(notice);
    return true;
}

// Prepares everything in local variables and replaces the reading connection only once all of it
// has worked. If a step fails, db_ is still the connection Judge opened, and PlayInMemory goes on
// reading records through it.
bool SqliteKeyValueStore::OpenForWriting() {
    sqlite3* db = nullptr;
    sqlite3_stmt* prepared[kStatements] = {};
    auto refuse = [&](int rc, const std::string& what) {
        const std::string detail = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        for (sqlite3_stmt* s : prepared) sqlite3_finalize(s);
        // Autocommit is off while a transaction is open, as when creating the tables fails between
        // BEGIN and COMMIT.
        if (db && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
        const std::string reason = ReasonForSqlite(rc);
        PlayInMemory(reason, "Your progress cannot be saved: " + reason, detail);
        return false;
    };
    int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) return refuse(rc, "open for writing");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);

    sqlite3_stmt* mode = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(mode);
    const auto* modeText = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)) : nullptr;
    const std::string journal = modeText ? modeText : "";
    sqlite3_finalize(mode);
    if (rc != SQLITE_ROW) return refuse(rc, "journal_mode");
    if (journal != "wal")
        Debug::LogWarning("The profile " + path_ + " keeps a " + journal + " journal (this file system has no WAL)");
    // In WAL mode, FULL syncs the log at each commit, so a committed save outlasts a power cut.
    if ((rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return refuse(rc, "synchronous");
    // IMMEDIATE takes the write lock at once, so a profile that cannot be written shows here, at
    // the start, and not at the first save. The chain stops at the first failure with its code in
    // rc.
    if ((rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return refuse(rc, "creating the tables");

    std::map<std::string, Value> values;
    if ((rc = ReadValues(db, values)) != SQLITE_OK) return refuse(rc, "reading the values");
    for (int i = 0; i < kStatements; ++i)
        if ((rc = sqlite3_prepare_v3(db, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &prepared[i], nullptr)) !=
            SQLITE_OK)
            return refuse(rc, kStatementSql[i]);

    // The old statements belong to the old connection, so both are replaced together. From here on
    // the prepared ones belong to the store, and refuse must not be called any more.
    CloseDatabase();
    db_ = db;
    std::copy(std::begin(prepared), std::end(prepared), statements_);
    ReplaceValues(std::move(values));
    // Comes after the statements are in place, because FileLastSeq uses one of them. The first
    // argument has no real limit, as rows appended later get higher numbers.
    SetFileRows(std::numeric_limits<int64_t>::max(), std::max<int64_t>(0, FileLastSeq()));
    SetHealth(StoreHealth::Saving, "");
    return true;
}

// Keeps the connection Judge left, if there is one, and adds only the reading statements to it.
// The writing ones stay null, so Run turns writes away.
void SqliteKeyValueStore::PlayInMemory(const std::string& reason, const std::string& notice, const std::string& detail) {
    Debug::LogError("The profile " + path_ + ": " + notice + (detail.empty() ? "" : " (" + detail + ")"));
    AddNotice(notice);
    SetHealth(StoreHealth::NotSaving, reason);
    // The file's rows are read as they are now; the run's own are kept in memory after them.
    if (db_)
        for (int i = kScan; i < kStatements; ++i)
            if (!statements_[i] &&
                sqlite3_prepare_v3(db_, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i], nullptr) !=
                    SQLITE_OK)
                statements_[i] = nullptr;  // a profile from before the records: it has none
    const int64_t last = std::max<int64_t>(0, FileLastSeq());
    SetFileRows(last, last);
}

// Leaves the store empty and detached: no connection, no values, and no descriptor, which also
// lets go of the lock. Setting fd_ to -1 keeps the destructor from closing it again.
void SqliteKeyValueStore::GiveUp(const std::string& reason, const std::string& detail) {
    CloseDatabase();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ReplaceValues({});
    const std::string notice = "Your profile could not be opened: " + reason + "; this run will not be saved.";
    Debug::LogError("The profile " + path_ + ": " + notice + (detail.empty() ? "" : " (" + detail + ")"));
    AddNotice(notice);
    SetHealth(StoreHealth::Unreadable, reason);
    SetFileRows(0, 0);
}

// Statements go first, since sqlite3_close_v2 would otherwise put off the real closing until the
// last one is finalized. Null entries do no harm, so it may be called repeatedly.
void SqliteKeyValueStore::CloseDatabase() {
    for (sqlite3_stmt*& s : statements_) {
        sqlite3_finalize(s);
        s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// ---- writes ----

void SqliteKeyValueStore::Note(int rc) { fault_ = {ReasonForSqlite(rc), db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)}; }

// Callers bind only when they have a statement but call this either way, so that a null one still
// leaves a reason in fault_.
bool SqliteKeyValueStore::Run(sqlite3_stmt* statement) {
    if (!statement) {
        fault_ = {"the profile cannot be written", "the profile is not open for writing"};
        return false;
    }
    const int rc = sqlite3_step(statement);
    const bool done = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!done) Note(rc);
    // Reset after a failure as well, because a statement in mid-step refuses new bindings. The old
    // bindings remain, so each caller sets all its parameters again.
    sqlite3_reset(statement);
    return done;
}

bool SqliteKeyValueStore::Exec(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Note(rc);
    return rc == SQLITE_OK;
}

// Takes the write lock now, so the writes that follow do not have to wait for another writer.
bool SqliteKeyValueStore::FileBegin() { return Exec("BEGIN IMMEDIATE"); }
bool SqliteKeyValueStore::FileCommit() { return Exec("COMMIT"); }

void SqliteKeyValueStore::FileRollback() {
    // A full disk may already have rolled the transaction back.
    if (!db_ || sqlite3_get_autocommit(db_)) return;
    if (sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
        Debug::LogError("The profile " + path_ + ": the rollback failed (" + sqlite3_errmsg(db_) + ")");
}

// Each of the two statements sets the other column to NULL, so a key can change between number and
// text without leaving its old value behind.
bool SqliteKeyValueStore::FileSetValue(const std::string& key, const Value& value) {
    if (auto* number = std::get_if<int64_t>(&value)) {
        sqlite3_stmt* s = statements_[kSetInt];
        if (s) {
            BindText(s, 1, key);
            sqlite3_bind_int64(s, 2, *number);
        }
        return Run(s);
    }
    sqlite3_stmt* s = statements_[kSetText];
    if (s) {
        BindText(s, 1, key);
        BindText(s, 2, std::get<std::string>(value));
    }
    return Run(s);
}

bool SqliteKeyValueStore::FileDeleteValue(const std::string& key) {
    sqlite3_stmt* s = statements_[kDeleteKey];
    if (s) BindText(s, 1, key);
    return Run(s);
}

bool SqliteKeyValueStore::FileDeleteAll() { return Run(statements_[kDeleteAll]); }

int64_t SqliteKeyValueStore::FileAppend(const std::string& table, const std::string& data) {
    sqlite3_stmt* s = statements_[kAppend];
    if (s) {
        BindText(s, 1, table);
        BindText(s, 2, data);
    }
    // Numbering starts at 1, so 0 can stand for a failed write. The row id belongs to the whole
    // connection and has to be read before another insert.
    return Run(s) ? sqlite3_last_insert_rowid(db_) : 0;
}

// The result tells whether the write worked, and found whether there was such a row; on failure
// found is left untouched. Table and number must both match, so a number from another table is not
// found.
bool SqliteKeyValueStore::FileUpdate(const std::string& table, int64_t seq, const std::string& data, bool& found) {
    sqlite3_stmt* s = statements_[kUpdate];
    if (s) {
        BindText(s, 1, table);
        sqlite3_bind_int64(s, 2, seq);
        BindText(s, 3, data);
    }
    if (!Run(s)) return false;
    found = sqlite3_changes(db_) > 0;
    return true;
}

bool SqliteKeyValueStore::FileDelete(const std::string& table, int64_t seq, bool& found) {
    sqlite3_stmt* s = statements_[kDelete];
    if (s) {
        BindText(s, 1, table);
        sqlite3_bind_int64(s, 2, seq);
    }
    if (!Run(s)) return false;
    found = sqlite3_changes(db_) > 0;
    return true;
}

// With numbers 4, 7, 9, 12 and keepLast 2, the third from the end is 7, so 4 and 7 go. With two
// rows or fewer the subquery gives NULL, the comparison is never true, and nothing is deleted.
bool SqliteKeyValueStore::FileTrim(const std::string& table, int64_t keepLast) {
    sqlite3_stmt* s = statements_[kTrim];
    if (s) {
        BindText(s, 1, table);
        sqlite3_bind_int64(s, 2, keepLast);
    }
    return Run(s);
}

// ---- reads of the records ----

void SqliteKeyValueStore::FileScan(const std::string& table, int64_t afterSeq, int64_t upTo,
                                   const std::function<bool(int64_t, std::string&&)>& each) const {
    sqlite3_stmt* s = statements_[kScan];
    // The range leaves out afterSeq and includes upTo: 5 and 9 give 6 to 9, while 9 and 9 give
    // nothing.
    if (!s || afterSeq >= upTo) return;
    ResetAtEnd reset{s};
    BindText(s, 1, table);
    sqlite3_bind_int64(s, 2, afterSeq);
    sqlite3_bind_int64(s, 3, upTo);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        std::string data(text ? text : "", size_t(sqlite3_column_bytes(s, 1)));
        // The callback ends the scan by returning false. It must not scan again itself, because
        // both scans would share this one statement. The data was copied above, as SQLite's own
        // text lasts only until the next step.
        if (!each(sqlite3_column_int64(s, 0), std::move(data))) return;
    }
    if (rc != SQLITE_DONE)
        Debug::LogError("The profile " + path_ + ": the records of " + table + " cannot all be read (" +
                        sqlite3_errmsg(db_) + ")");
}

// Counts up to and including upTo. A result of 0 can also mean that there is no statement or that
// the read failed, and only the failure is logged.
int64_t SqliteKeyValueStore::FileCount(const std::string& table, int64_t upTo) const {
    sqlite3_stmt* s = statements_[kCount];
    if (!s) return 0;
    ResetAtEnd reset{s};
    BindText(s, 1, table);
    sqlite3_bind_int64(s, 2, upTo);
    if (sqlite3_step(s) == SQLITE_ROW) return sqlite3_column_int64(s, 0);
    Debug::LogError("The profile " + path_ + ": the records of " + table + " cannot be counted (" +
                    sqlite3_errmsg(db_) + ")");
    return 0;
}

bool SqliteKeyValueStore::FileHas(const std::string& table, int64_t seq) const {
    sqlite3_stmt* s = statements_[kHas];
    if (!s) return false;
    ResetAtEnd reset{s};
    BindText(s, 1, table);
    sqlite3_bind_int64(s, 2, seq);
    // A failed read looks the same as a missing record.
    return sqlite3_step(s) == SQLITE_ROW;
}

// Takes the larger of the sequence's stored number and the highest row still present, so the
// answer does not fall when the newest records are deleted. It is 0 when there are none, and -1
// only when the read fails.
int64_t SqliteKeyValueStore::FileLastSeq() const {
    sqlite3_stmt* s = statements_[kLastSeq];
    if (!s) return 0;  // a profile from before the records
    ResetAtEnd reset{s};
    if (sqlite3_step(s) == SQLITE_ROW) return sqlite3_column_int64(s, 0);
    Debug::LogError("The profile " + path_ + ": the last record number cannot be read (" + sqlite3_errmsg(db_) + ")");
    return -1;
}
