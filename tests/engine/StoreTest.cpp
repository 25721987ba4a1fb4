/*
 * Exercises a key-value and record store against real files and in memory, and checks what it
 * answers, what reaches the disk and what it tells the player when saving fails. Helpers look at
 * the file from outside the store, as raw bytes or through a separate SQLite connection, so the
 * store's answers can be compared with what is stored. Several tests run one script over both
 * implementations through the KeyValueStore interface. A store has to be released before its
 * profile is opened again for saving, because a second one opened meanwhile reports NotSaving; the
 * inner scopes and reset calls are there for that.
 */
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/SqliteKeyValueStore.h"

namespace {
namespace fs = std::filesystem;
using Kind = KeyValueStore::ValueKind;

// Reads unformatted characters, so whitespace and zero bytes survive and two files can be compared
// exactly. A file that cannot be opened yields an empty string rather than a failure, so a
// comparison against expected bytes is what reveals it.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The temporary stream is destroyed at the end of the statement,
// so the bytes are flushed and the file is closed before a store opens it.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs SQL on a database of the test's own (another program's connection).
void RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper alone, not from the calling test, which runs on
    // with the failure recorded. Opening creates the database when there is none, and tests use
    // that to lay down a profile before the store sees it.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message is allocated by SQLite and has to be freed by it; it is still null after a
    // success, and freeing null does nothing.
    sqlite3_free(error);
    sqlite3_close(db);
}

// What the file holds, read straight through SQLite: every value, every record and the last seq handed out.
std::string Dump(const std::string& path) {
    sqlite3* db = nullptr;
    std::string out;
    // Opening read-only keeps the check from creating a database or changing the one it inspects.
    // Errors come back as text in the result, so they show up as a mismatch in the caller's
    // comparison.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return "cannot open";
    auto add = [](void* text, int n, char** fields, char**) {
        auto& s = *static_cast<std::string*>(text);
        // Fields are joined with a bar and each row ends with a newline: key Diamond holding the
        // integer 80 gives "Diamond|80|NULL". A null pointer stands for SQL NULL; quote() already
        // turns NULL into that same word in the value columns.
        for (int i = 0; i < n; ++i) s += std::string(fields[i] ? fields[i] : "NULL") + (i + 1 < n ? "|" : "\n");
        return 0;
    };
    // quote() keeps the kinds apart: the integer 42 prints as 42, the text as '42' with its
    // quotes. The explicit order of keys and records makes two dumps of equal content equal as
    // strings. The last query reads SQLite's own AUTOINCREMENT table, so a number used up by a
    // deleted row shows as well.
    for (const char* sql : {"SELECT key, quote(ivalue), quote(tvalue) FROM kv ORDER BY key",
                            "SELECT seq, tbl, data FROM records ORDER BY seq", "SELECT name, seq FROM sqlite_sequence"})
        if (sqlite3_exec(db, sql, add, &out, nullptr) != SQLITE_OK) out += std::string("cannot read: ") + sql + "\n";
    sqlite3_close(db);
    return out;
}

// Keeps the order of the rows, so comparing the result checks the sorting of a read as well as its
// content.
std::vector<int64_t> Seqs(const std::vector<StoredRecord>& rows) {
    std::vector<int64_t> seqs;
    for (const StoredRecord& r : rows) seqs.push_back(r.seq);
    return seqs;
}

std::vector<std::string> Texts(const std::vector<StoredRecord>& rows) {
    std::vector<std::string> texts;
    for (const StoredRecord& r : rows) texts.push_back(r.data);
    return texts;
}

// Lists everything below the folder by relative path, such as "folder.db/inside". Directory
// iteration has no defined order, so the names are sorted to let listings taken before and after
// be compared directly.
std::vector<std::string> FolderListing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test its own temporary folder and a profile path inside it. The path is initialised
// from the folder, so the folder has to be declared first. Tests may reassign the path, and Open()
// uses its current value.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetStdErr(false); }
    std::unique_ptr<SqliteKeyValueStore> Open() { return SqliteKeyValueStore::Open(path); }

    TempFolder tmp;
    std::string path = tmp.File("profile.db");
};

TEST_F(StoreTest, IntegersAndTextsStayApartAcrossAReopen) {
    // The folder of the profile is made when it is missing.
    path = tmp.File("reelwright/data/profile.db");
    {
        auto store = Open();
        EXPECT_EQ(store->Health(), StoreHealth::Saving);
        EXPECT_EQ(store->Problem(), "");
        EXPECT_TRUE(store->TakeNotices().empty());
        // Far above the 32-bit limit of 2,147,483,647, so a value narrowed anywhere on the way to
        // the file and back would come out different.
        store->SetInt("TotalCoins", 9'000'000'000'123LL);
        store->SetString("FirstPlayDateTime", "2026-12-23 07:00:00");
        store->SetString("Number", "42");
        // Writing the other kind under the same key replaces the value and its kind: after the
        // reopen GetInt falls back to its default of 7 while GetString finds the text.
        store->SetInt("Kind", 1);
        store->SetString("Kind", "now a text");
        store->SetInt("Gone", 5);
        store->DeleteKey("Gone");
        // An empty text is a stored value, not an absence: KindOf answers Text for it below, and
        // Missing for the deleted key.
        store->SetString("Empty", "");
    }
    auto store = Open();
    EXPECT_TRUE(store->Healthy());
    EXPECT_EQ(store->GetInt("TotalCoins"), 9'000'000'000'123LL);
    EXPECT_EQ(store->GetString("FirstPlayDateTime"), "2026-12-23 07:00:00");
    EXPECT_EQ(store->GetInt("Number", -1), -1);  // a text is not an integer
    EXPECT_EQ(store->GetString("TotalCoins", "none"), "none");
    EXPECT_EQ(store->GetString("Kind"), "now a text");
    EXPECT_EQ(store->GetInt("Kind", 7), 7);
    EXPECT_FALSE(store->HasKey("Gone"));
    EXPECT_TRUE(store->HasKey("Number"));
    EXPECT_EQ(store->KindOf("TotalCoins"), Kind::Int);
    EXPECT_EQ(store->KindOf("Number"), Kind::Text);
    EXPECT_EQ(store->KindOf("Empty"), Kind::Text);
    EXPECT_EQ(store->KindOf("Gone"), Kind::Missing);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("TotalCoins"));
    // Releasing the store first makes the next Open read what DeleteAll left in the file, not what
    // this object remembers.
    store.reset();
    EXPECT_FALSE(Open()->HasKey("Number"));

    MemoryKeyValueStore memory;
    memory.SetString("Number", "42");
    EXPECT_EQ(memory.GetInt("Number", -1), -1);
    EXPECT_EQ(memory.KindOf("Number"), Kind::Text);
    EXPECT_EQ(memory.Health(), StoreHealth::Saving);
}

// The store in memory and the file behave alike; the file is also checked on disk.
struct StoreKind {
    const char* name;
    bool file;
};
constexpr StoreKind kStoreKinds[] = {{"file", true}, {"memory", false}};

TEST_F(StoreTest, ARefusedTransactionLeavesEverythingAsItWasAndTheRunPlaysOnInMemory) {
    // Where the single refused write falls. FirstWrite is armed before anything has changed;
    // ARecord and MidWay strike inside the nested transaction, with one and two changes already
    // made; Commit is armed after the last change, so the body finishes and the failure comes at
    // the end. The outcome has to be the same for each.
    enum class At { FirstWrite, ARecord, MidWay, Commit };
    const struct {
        const char* name;
        At at;
    } cases[] = {{"the first write", At::FirstWrite},
                 {"a record", At::ARecord},
                 {"a write mid-way", At::MidWay},
                 {"the commit", At::Commit}};
    for (const StoreKind& kind : kStoreKinds)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", refused at " + c.name);
            TempFolder folder;
            const std::string file = folder.File("profile.db");
            std::unique_ptr<KeyValueStore> store;
            if (kind.file)
                store = SqliteKeyValueStore::Open(file);
            else
                store = std::make_unique<MemoryKeyValueStore>();
            store->SetString("TotalCoins", "1000");
            store->SetInt("PlayerLevel", 4);
            ASSERT_EQ(store->AppendRecord("journal", "first"), 1);
            // Taken while the store is still open, as the baseline for both later comparisons. The
            // store in memory has no file, so its baseline stays empty and goes unused.
            const std::string disk = kind.file ? Dump(file) : "";

            const bool stored = store->Transaction([&] {
                if (c.at == At::FirstWrite) store->FailNextWrites(1);
                store->SetString("TotalCoins", "900");
                store->Transaction([&] {  // a nested one joins the outer
                    if (c.at == At::ARecord) store->FailNextWrites(1);
                    store->AppendRecord("journal", "bet");
                    if (c.at == At::MidWay) store->FailNextWrites(1);
                    store->SetInt("PlayerLevel", 5);
                });
                // The body is not cut short by a refusal, so these calls still run after the
                // earlier ones have failed. Their effects must vanish too: below, TotalCoins is
                // "1000" again, the date is missing and record 1 still reads "first".
                store->DeleteKey("TotalCoins");
                store->SetString("FirstPlayDateTime", "2024-03-15 10:30:05");
                store->UpdateRecord("journal", 1, "changed");
                if (c.at == At::Commit) store->FailNextWrites(1);
            });
            EXPECT_FALSE(stored);
            EXPECT_EQ(store->GetString("TotalCoins"), "1000");
            EXPECT_EQ(store->GetInt("PlayerLevel"), 4);
            EXPECT_EQ(store->KindOf("FirstPlayDateTime"), Kind::Missing);
            EXPECT_EQ(Texts(store->ReadRecords("journal")), std::vector<std::string>{"first"});
            EXPECT_EQ(store->CountRecords("journal"), 1);
            EXPECT_EQ(store->Health(), StoreHealth::NotSaving);
            EXPECT_EQ(store->Problem(), "the disk is full");
            EXPECT_EQ(store->TakeNotices(), std::vector<std::string>{"Your progress cannot be saved: the disk is full"});
            if (kind.file) {
                EXPECT_EQ(Dump(file), disk);
            }

            // From here every write succeeds in memory, and none reaches the file.
            store->SetString("TotalCoins", "800");
            // Just a number above 1 is required here, since the refused transaction may have used
            // one up for its "bet" record.
            const int64_t later = store->AppendRecord("journal", "later");
            EXPECT_GT(later, 1);
            // Once the store has given up on the file, a transaction kept in memory counts as a
            // success, so callers need no separate path for a run that is not saved.
            EXPECT_TRUE(store->Transaction([&] {
                store->SetInt("PlayerLevel", 6);
                store->UpdateRecord("journal", 1, "first, changed");
            }));
            EXPECT_EQ(store->GetString("TotalCoins"), "800");
            EXPECT_EQ(store->GetInt("PlayerLevel"), 6);
            EXPECT_EQ(Texts(store->ReadRecords("journal")), (std::vector<std::string>{"first, changed", "later"}));
            EXPECT_EQ(store->CountRecords("journal"), 2);
            EXPECT_TRUE(store->TakeNotices().empty());  // the player is told once
            if (!kind.file) continue;
            EXPECT_EQ(Dump(file), disk);
            // The reopened file shows the state before the refused transaction, 1000 coins and
            // level 4, not the 800 and 6 that the run went on with in memory.
            store.reset();
            auto reopened = SqliteKeyValueStore::Open(file);
            EXPECT_TRUE(reopened->Healthy());
            EXPECT_EQ(reopened->GetString("TotalCoins"), "1000");
            EXPECT_EQ(reopened->GetInt("PlayerLevel"), 4);
            EXPECT_EQ(Texts(reopened->ReadRecords("journal")), std::vector<std::string>{"first"});
        }
}

TEST_F(StoreTest, ATransactionCommitsWholeAndABodyThatThrowsLeavesNothing) {
    for (const StoreKind& kind : kStoreKinds) {
        SCOPED_TRACE(kind.name);
        TempFolder folder;
        const std::string file = folder.File("profile.db");
        std::unique_ptr<KeyValueStore> store;
        if (kind.file)
            store = SqliteKeyValueStore::Open(file);
        else
            store = std::make_unique<MemoryKeyValueStore>();
        store->SetInt("Diamond", 10);
        // The exception has to travel out to the caller after the rollback. Diamond returns from 5
        // to 10 and the appended record is gone, yet the store still counts as healthy, because
        // nothing went wrong with the file.
        EXPECT_THROW(store->Transaction([&] {
            store->SetInt("Diamond", 5);
            store->AppendRecord("journal", "spent");
            throw std::runtime_error("the body gave up");
        }),
                     std::runtime_error);
        EXPECT_EQ(store->GetInt("Diamond"), 10);
        EXPECT_EQ(store->CountRecords("journal"), 0);
        EXPECT_TRUE(store->Healthy());  // not the file's fault

        // Starts at 0, which is below the first number a store hands out, so the later check
        // proves that the nested body ran and that its record got a number.
        int64_t seq = 0;
        EXPECT_TRUE(store->Transaction([&] {
            store->SetInt("Diamond", 15);
            EXPECT_TRUE(store->Transaction([&] { seq = store->AppendRecord("journal", "earned"); }));
        }));
        EXPECT_GT(seq, 0);
        EXPECT_EQ(store->GetInt("Diamond"), 15);
        EXPECT_EQ(Texts(store->ReadRecords("journal")), std::vector<std::string>{"earned"});
        if (kind.file) {
            // The dump has three lines: the value, the record and the sequence entry of the
            // records table. The number is taken from the store, so the check does not depend on
            // whether the rolled-back append used one up.
            EXPECT_EQ(Dump(file), "Diamond|15|NULL\n" + std::to_string(seq) + "|journal|earned\nrecords|" +
                                      std::to_string(seq) + "\n");
        }
    }
}

TEST_F(StoreTest, ARecordNumberIsNeverHandedOutTwice) {
    for (const StoreKind& kind : kStoreKinds) {
        SCOPED_TRACE(kind.name);
        TempFolder folder;
        const std::string file = folder.File("profile.db");
        std::unique_ptr<KeyValueStore> store;
        // The old store is reset before the new one is opened. A plain assignment would run Open
        // first, while the old object still held the profile, and the new store would not save.
        // For the store in memory this does nothing, as its rows would be lost.
        auto reopen = [&] {
            if (!kind.file) return;
            store.reset();
            store = SqliteKeyValueStore::Open(file);
        };
        if (kind.file)
            store = SqliteKeyValueStore::Open(file);
        else
            store = std::make_unique<MemoryKeyValueStore>();
        // All tables draw from one sequence: a, b and c take 1 to 3, so the first row of the other
        // table gets 4. After the deletions and the trim the journal holds only row 2, yet the
        // next append gets 5 and not 3.
        for (const char* row : {"a", "b", "c"}) store->AppendRecord("journal", row);
        EXPECT_EQ(store->AppendRecord("other", "x"), 4);
        EXPECT_TRUE(store->DeleteRecord("journal", 3));
        EXPECT_FALSE(store->DeleteRecord("journal", 3));
        EXPECT_FALSE(store->DeleteRecord("journal", 4));  // another table's row
        EXPECT_FALSE(store->UpdateRecord("journal", 4, "y"));
        store->TrimRecords("journal", 1);
        EXPECT_EQ(Seqs(store->ReadRecords("journal")), std::vector<int64_t>{2});
        store->TrimRecords("journal", -1);  // refused, nothing goes
        EXPECT_EQ(store->CountRecords("journal"), 1);
        reopen();
        EXPECT_EQ(store->AppendRecord("journal", "d"), 5);
        // Removes the highest number in use. Deriving the next one from the largest remaining row,
        // 4, would hand out 5 again; the append after the reopen has to give 6.
        EXPECT_TRUE(store->DeleteRecord("journal", 5));  // the newest goes too
        reopen();
        EXPECT_EQ(store->AppendRecord("journal", "e"), 6);
        store->TrimRecords("journal", 0);
        EXPECT_EQ(store->CountRecords("journal"), 0);
        EXPECT_EQ(store->CountRecords("other"), 1);
        reopen();
        EXPECT_EQ(store->AppendRecord("journal", "f"), 7);
    }
}

TEST_F(StoreTest, RecordsAreReadAfterASeqUpToALimit) {
    // The rows: journal 1, other 2, journal 3, journal 4, other 5, journal 6.
    const std::pair<const char*, const char*> rows[] = {{"journal", "j1"}, {"other", "o1"}, {"journal", "j3"},
                                                        {"journal", "j4"}, {"other", "o2"}, {"journal", "j6"}};
    const struct {
        const char* name;
        std::function<std::unique_ptr<KeyValueStore>(const std::string&)> make;
    } stores[] = {
        {"memory", [](const std::string&) { return std::make_unique<MemoryKeyValueStore>(); }},
        {"file", [](const std::string& file) { return SqliteKeyValueStore::Open(file); }},
        // The first four rows in the file, the rest in memory after the file refused the fifth.
        {"file, then memory", [](const std::string& file) { return SqliteKeyValueStore::Open(file); }},
    };
    // The lower bound is exclusive, a limit of -1 means no limit, and the limit counts rows of the
    // table asked for. With after 3 and limit 2, row 5 belongs to the other table and is passed
    // over, giving 4 and 6. A limit of 0 gives nothing, and a negative bound reads from the start.
    const struct {
        int64_t after, limit;
        std::vector<int64_t> seqs;
    } cases[] = {{0, -1, {1, 3, 4, 6}}, {1, -1, {3, 4, 6}}, {3, 2, {4, 6}}, {0, 1, {1}},
                 {4, 1, {6}},           {6, -1, {}},        {0, 0, {}},     {-5, 2, {1, 3}}};
    for (const auto& kind : stores) {
        SCOPED_TRACE(kind.name);
        TempFolder folder;
        auto store = kind.make(folder.File("profile.db"));
        int64_t expected = 1;
        for (const auto& [table, data] : rows) {
            // The refused append must still return 5, so the numbering runs on without a gap. Rows
            // 1 to 4 are then in the file and 5 and 6 in memory, and a read such as after 3, limit
            // 2 has to join row 4 from one with row 6 from the other.
            if (expected == 5 && std::string(kind.name) == "file, then memory") store->FailNextWrites(1);
            EXPECT_EQ(store->AppendRecord(table, data), expected++);
        }
        for (const auto& c : cases)
            EXPECT_EQ(Seqs(store->ReadRecords("journal", c.after, c.limit)), c.seqs) << c.after << ", " << c.limit;
        EXPECT_EQ(Texts(store->ReadRecords("other")), (std::vector<std::string>{"o1", "o2"}));
        EXPECT_EQ(store->CountRecords("journal"), 4);
        EXPECT_EQ(store->CountRecords("other"), 2);
        EXPECT_EQ(store->CountRecords("none"), 0);
        EXPECT_TRUE(store->ReadRecords("none").empty());
    }
}

TEST_F(StoreTest, AfterARefusalTheFileRowsAreChangedInMemoryOnly) {
    auto store = Open();
    for (int i = 1; i <= 4; ++i) store->AppendRecord("journal", "row " + std::to_string(i));
    store->AppendRecord("other", "o");
    const std::string disk = Dump(path);

    store->FailNextWrites(1);
    // Succeeds although the file refused it, unlike a refusal within a transaction, which undoes
    // the whole body and returns false. From this call on, changes to rows that came from the file
    // have to be laid over them in memory.
    EXPECT_TRUE(store->UpdateRecord("journal", 2, "row 2, changed"));  // refused outside a Transaction: made in memory
    EXPECT_EQ(store->Health(), StoreHealth::NotSaving);
    EXPECT_TRUE(store->DeleteRecord("journal", 3));
    EXPECT_FALSE(store->DeleteRecord("journal", 3));
    EXPECT_FALSE(store->UpdateRecord("journal", 3, "back"));
    EXPECT_FALSE(store->UpdateRecord("journal", 5, "x"));  // another table's row
    EXPECT_EQ(store->AppendRecord("journal", "row 6"), 6);
    EXPECT_EQ(store->AppendRecord("journal", "row 7"), 7);
    EXPECT_TRUE(store->UpdateRecord("journal", 7, "row 7, changed"));
    EXPECT_EQ(Texts(store->ReadRecords("journal")),
              (std::vector<std::string>{"row 1", "row 2, changed", "row 4", "row 6", "row 7, changed"}));
    // The limit must be applied after the deletion is taken into account: row 3 is gone and row 5
    // belongs to the other table, so two rows after 2 are row 4 from the file and row 6 from
    // memory.
    EXPECT_EQ(Seqs(store->ReadRecords("journal", 2, 2)), (std::vector<int64_t>{4, 6}));
    EXPECT_EQ(store->CountRecords("journal"), 5);
    EXPECT_EQ(store->CountRecords("other"), 1);
    // Keeps the newest two across both places, so the remaining file rows 1, 2 and 4 must
    // disappear from view while the file itself still holds them.
    store->TrimRecords("journal", 2);
    EXPECT_EQ(Seqs(store->ReadRecords("journal")), (std::vector<int64_t>{6, 7}));
    EXPECT_EQ(store->CountRecords("journal"), 2);
    EXPECT_EQ(store->TakeNotices(), std::vector<std::string>{"Your progress cannot be saved: the disk is full"});
    EXPECT_EQ(Dump(path), disk);
    store.reset();
    EXPECT_EQ(Texts(Open()->ReadRecords("journal")), (std::vector<std::string>{"row 1", "row 2", "row 3", "row 4"}));
}

TEST_F(StoreTest, ASecondGameOnTheProfileReadsItAndNeverWritesIt) {
    auto first = Open();
    first->SetString("TotalCoins", "5000");
    first->AppendRecord("journal", "bet");

    // Opened while the first store still holds the profile. It gets the saved values to read but
    // not the right to write, and it says so in a notice of its own.
    auto second = Open();
    EXPECT_EQ(second->Health(), StoreHealth::NotSaving);
    EXPECT_EQ(second->Problem(), "the profile is open in another game");
    EXPECT_EQ(second->TakeNotices(),
              std::vector<std::string>{"Your profile is open in another game: this run will not be saved."});
    EXPECT_EQ(second->GetString("TotalCoins"), "5000");
    EXPECT_EQ(Texts(second->ReadRecords("journal")), std::vector<std::string>{"bet"});
    second->SetString("TotalCoins", "1");
    second->AppendRecord("journal", "the second's win");
    EXPECT_EQ(second->GetString("TotalCoins"), "1");
    EXPECT_EQ(second->CountRecords("journal"), 2);

    // The first goes on saving; the second never sees its later rows nor writes its own.
    first->AppendRecord("journal", "the first's win");
    EXPECT_TRUE(first->Healthy());
    EXPECT_TRUE(first->TakeNotices().empty());
    // The first store's new row is in the file by now, but the second must go on showing the rows
    // it found at opening plus its own; mixing in later ones could clash with the numbers it gave
    // out itself.
    EXPECT_EQ(Texts(second->ReadRecords("journal")), (std::vector<std::string>{"bet", "the second's win"}));
    second.reset();
    first.reset();
    auto next = Open();
    EXPECT_TRUE(next->Healthy());
    EXPECT_EQ(next->GetString("TotalCoins"), "5000");
    EXPECT_EQ(Texts(next->ReadRecords("journal")), (std::vector<std::string>{"bet", "the first's win"}));
}

TEST_F(StoreTest, APathThatCannotHoldAProfileIsLeftAlone) {
    const struct {
        const char* name;
        std::string path;
        std::function<void()> prepare;
        std::string problem;
    } cases[] = {
        {"a folder", tmp.File("folder.db"), [&] { fs::create_directories(tmp.File("folder.db/inside")); },
         tmp.File("folder.db") + " is a folder"},
        {"under a file", tmp.File("plain/profile.db"), [&] { WriteBytes(tmp.File("plain"), "a file"); },
         "a part of " + tmp.File("plain") + " is not a folder"},
    };
    // Every obstacle is set up before the listing is taken, so the comparison at the end covers
    // all cases and would show any file created, renamed or removed by a failed open.
    for (const auto& c : cases) c.prepare();
    const auto listing = FolderListing(tmp.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = SqliteKeyValueStore::Open(c.path);
        EXPECT_EQ(store->Health(), StoreHealth::Unreadable);
        EXPECT_EQ(store->Problem(), c.problem);
        EXPECT_EQ(store->TakeNotices(), std::vector<std::string>{"Your profile could not be opened: " + c.problem +
                                                                 "; this run will not be saved."});
        // Nothing is moved away here: setting a file aside is for one that can be read as bytes
        // but not as a profile, not for a path that cannot hold a file.
        EXPECT_TRUE(store->setAsidePath().empty());
        // The run plays on in memory.
        store->SetInt("x", 1);
        EXPECT_EQ(store->GetInt("x"), 1);
        EXPECT_EQ(store->AppendRecord("journal", "row"), 1);
        EXPECT_EQ(store->CountRecords("journal"), 1);
    }
    EXPECT_EQ(FolderListing(tmp.path()), listing);
    EXPECT_EQ(ReadBytes(tmp.File("plain")), "a file");

    // Through the game's entry point the message reaches the log, and the game plays on.
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::OpenFile(tmp.File("folder.db")));
    EXPECT_TRUE(log.Contains("will not be saved"));
    EXPECT_EQ(PlayerPrefs::TakeNotices().size(), 1u);
    PlayerPrefs::SetInt("x", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
    EXPECT_EQ(FolderListing(tmp.path()), listing);
    // PlayerPrefs is reached through static calls, so the store it holds outlives this test;
    // switching back to memory keeps later tests from using a profile in a deleted folder.
    PlayerPrefs::UseMemoryStore();
}

TEST_F(StoreTest, ADamagedFileIsSetAsideByteForByteAndAFreshProfileStarts) {
    std::string torn, overwritten;
    {
        TempFolder folder;
        const std::string real = folder.File("real.db");
        auto store = SqliteKeyValueStore::Open(real);
        // 200 texts of 100 characters come to at least 20,000 bytes, so the file is long enough
        // for both the cut in half and the overwritten range that ends at byte 12,288.
        for (int i = 0; i < 200; ++i) store->SetString("Key" + std::to_string(i), std::string(100, char('a' + i % 26)));
        store.reset();
        const std::string whole = ReadBytes(real);
        torn = whole.substr(0, whole.size() / 2);
        overwritten = whole;
        // Leaves the first 4096 bytes alone, header included, and spoils the next 8192. The file
        // still begins like a database, so the damage cannot be recognised from the header.
        for (size_t i = 4096; i < 3 * 4096 && i < overwritten.size(); ++i) overwritten[i] = char(i * 7);
    }
    // The cut header has 15 characters, one short of SQLite's 16-byte signature, which ends in a
    // zero byte. The next case passes the length 16 explicitly to keep that zero and adds 4080
    // bytes of noise, 4096 in all.
    const struct {
        const char* name;
        std::string bytes;
        std::string wal;  // a journal beside it ("" for none)
    } cases[] = {
        {"a text", "this is not a database, but it is the player's file\n", ""},
        {"a cut header", "SQLite format 3", ""},
        {"a header and noise", std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a'), "noise in the journal"},
        {"a database cut in half", torn, ""},
        {"a database with pages overwritten", overwritten, ""},
    };
    std::set<std::string> kept;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, c.bytes);
        if (!c.wal.empty()) WriteBytes(path + "-wal", c.wal);
        auto store = Open();
        EXPECT_EQ(store->Health(), StoreHealth::Saving);
        const std::string aside = store->setAsidePath();
        // rfind with start position 0 can match at the beginning only, which makes this a prefix
        // test. It is an ASSERT because the checks below read the file under this name.
        ASSERT_EQ(aside.rfind(path + ".damaged-", 0), 0u) << aside;
        EXPECT_EQ(store->TakeNotices(), std::vector<std::string>{"Your profile could not be read and was kept as " +
                                                                 aside + "; a new profile was started."});
        EXPECT_EQ(ReadBytes(aside), c.bytes);
        if (!c.wal.empty()) {
            EXPECT_EQ(ReadBytes(aside + "-wal"), c.wal);
            // The fresh profile may have a journal of its own at this path, so its existence is
            // allowed; what must not remain is the old content, which would be taken as belonging
            // to the new database.
            EXPECT_FALSE(fs::exists(path + "-wal") && ReadBytes(path + "-wal") == c.wal);
        }
        EXPECT_FALSE(store->HasKey("Key0"));
        store->SetInt("TotalCoins", 1000);
        store.reset();
        EXPECT_EQ(Open()->GetInt("TotalCoins"), 1000);
        kept.insert(aside);
    }
    // Every damaged file is still there, each under a name of its own.
    EXPECT_EQ(kept.size(), std::size(cases));
    for (const auto& c : cases) {
        int same = 0;
        // Adds one for each kept file with these bytes. Exactly one match per case shows that no
        // set-aside file was overwritten by a later one.
        for (const std::string& aside : kept) same += ReadBytes(aside) == c.bytes;
        EXPECT_EQ(same, 1) << c.name;
    }

    // Through the game's entry point the notice reaches the log, and the new profile saves.
    LogCapture log;
    WriteBytes(tmp.File("second.db"), cases[0].bytes);
    EXPECT_TRUE(PlayerPrefs::OpenFile(tmp.File("second.db")));
    EXPECT_TRUE(log.Contains("could not be read"));
    EXPECT_EQ(PlayerPrefs::TakeNotices().size(), 1u);
    PlayerPrefs::UseMemoryStore();
}

TEST_F(StoreTest, AReadOnlyProfileIsReadAndNeverWritten) {
    // The permission bits do not stop root from writing, so under that account the store would
    // simply save and the expectations would fail.
    if (geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    const struct {
        const char* name;
        std::string locked;  // made read-only
        // The first mode takes write permission away; the second gives it back at the end of the
        // case, without which the locked folder's contents could not be deleted by an ordinary
        // user.
        mode_t mode, back;
    } cases[] = {{"a read-only file", "profile.db", 0444, 0644}, {"a read-only folder", "", 0555, 0755}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        path = folder.File("profile.db");
        const std::string locked = folder.File(c.locked);
        {
            auto store = Open();
            store->SetString("TotalCoins", "5000");
            store->AppendRecord("journal", "bet");
        }
        ASSERT_EQ(::chmod(locked.c_str(), c.mode), 0);
        const std::string before = ReadBytes(path);
        auto store = Open();
        EXPECT_EQ(store->Health(), StoreHealth::NotSaving);
        EXPECT_EQ(store->Problem(), "the profile is read-only");
        EXPECT_EQ(store->TakeNotices(), std::vector<std::string>{"Your progress cannot be saved: the profile is read-only"});
        EXPECT_EQ(store->GetString("TotalCoins"), "5000");
        store->SetString("TotalCoins", "1");
        EXPECT_EQ(store->AppendRecord("journal", "win"), 2);
        EXPECT_EQ(Texts(store->ReadRecords("journal")), (std::vector<std::string>{"bet", "win"}));
        store.reset();
        EXPECT_EQ(ReadBytes(path), before);
        // A profile that cannot be written is not a damaged one, so no copy may be set aside.
        for (const std::string& name : FolderListing(folder.path())) EXPECT_EQ(name.find(".damaged-"), std::string::npos);
        ::chmod(locked.c_str(), c.back);
    }
}

TEST_F(StoreTest, AProfileBusyInAnotherProgramIsLeftAsItIs) {
    RunSql(path,
           "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, ivalue INTEGER, tvalue TEXT);"
           "INSERT INTO kv VALUES('TotalCoins', NULL, '5000');");
    const std::string before = ReadBytes(path);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // An exclusive lock on a database in SQLite's default journal mode shuts out readers as well
    // as writers, so the store cannot even load the values.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    // The timeout is a static shared by all stores. It is cut to 10 ms so that the test does not
    // sit out the normal wait, and put back straight after the opening, before any check.
    const int timeout = SqliteKeyValueStore::busyTimeoutMs;
    SqliteKeyValueStore::busyTimeoutMs = 10;
    auto store = Open();
    SqliteKeyValueStore::busyTimeoutMs = timeout;
    EXPECT_EQ(store->Health(), StoreHealth::Unreadable);
    EXPECT_EQ(store->Problem(), "the profile is busy");
    EXPECT_EQ(store->TakeNotices(), std::vector<std::string>{
                                        "Your profile could not be opened: the profile is busy; this run will not be saved."});
    // Unlike a read-only profile, whose values are still shown, a busy one could not be read, so
    // the run starts empty although the file holds 5000 coins.
    EXPECT_FALSE(store->HasKey("TotalCoins"));
    store->SetString("TotalCoins", "1");  // in memory only
    store.reset();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(ReadBytes(path), before);
    // The lone name shows that the busy file was not mistaken for a damaged one and set aside, and
    // that no journal was left beside it.
    EXPECT_EQ(FolderListing(tmp.path()), std::vector<std::string>{"profile.db"});
    EXPECT_EQ(Open()->GetString("TotalCoins"), "5000");
}

TEST_F(StoreTest, AProfileFromBeforeTheRecordsOpensAsItIs) {
    RunSql(path,
           "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, ivalue INTEGER, tvalue TEXT);"
           "INSERT INTO kv VALUES('TotalCoins', 123456, NULL), ('Diamond', NULL, '77'), ('Odd', 2.5, NULL);");
    LogCapture log;
    auto store = Open();
    EXPECT_TRUE(store->Healthy());
    // What the value means is the game's to decide: here it is just an integer.
    EXPECT_EQ(store->KindOf("TotalCoins"), Kind::Int);
    EXPECT_EQ(store->GetInt("TotalCoins"), 123456);
    EXPECT_EQ(store->GetString("TotalCoins", "none"), "none");
    EXPECT_EQ(store->GetString("Diamond"), "77");
    // A value of neither kind reads as missing, is named in the log and stays in the file.
    EXPECT_EQ(store->KindOf("Odd"), Kind::Missing);
    EXPECT_TRUE(log.Contains("\"Odd\" is neither an integer nor a text"));
    EXPECT_EQ(store->AppendRecord("journal", "first"), 1);
    store->SetInt("Diamond", 80);
    // The new integer has cleared the old text '77' from the Diamond row, Odd keeps its 2.5, and
    // the records table has been added to the old file with its sequence at 1.
    EXPECT_EQ(Dump(path), "Diamond|80|NULL\nOdd|2.5|NULL\nTotalCoins|123456|NULL\n1|journal|first\nrecords|1\n");
}

TEST_F(StoreTest, AKilledGameKeepsItsFinishedWritesAndLeavesNoLock) {
    // The child opens its own store after the fork, because an SQLite connection must not be
    // carried across one. It ends by a signal or by _exit, so it runs no destructors and cannot
    // delete the temporary folder the parent still needs.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto store = Open();
        store->SetString("TotalCoins", "777");
        store->Transaction([&] {
            store->SetInt("PlayerLevel", 3);
            store->AppendRecord("journal", "level up");
        });
        store->Transaction([&] {
            store->SetInt("PlayerLevel", 99);
            ::raise(SIGKILL);  // killed mid-way through a transaction
        });
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // Tells the intended kill from the child's fallback exit with status 1, which would mean that
    // the transaction was never interrupted.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    auto store = Open();
    // The system drops a process's file locks when it dies, so the profile is not taken for one
    // that is open in another game.
    EXPECT_EQ(store->Health(), StoreHealth::Saving);
    EXPECT_TRUE(store->setAsidePath().empty());
    EXPECT_EQ(store->GetString("TotalCoins"), "777");
    // 3 comes from the transaction that finished; the 99 was written in the one cut off by the
    // kill and is discarded on the next open.
    EXPECT_EQ(store->GetInt("PlayerLevel"), 3);
    EXPECT_EQ(Texts(store->ReadRecords("journal")), std::vector<std::string>{"level up"});
}

TEST_F(StoreTest, PlayerPrefsOpensTheProfileAndSaysWhetherItSaves) {
    EXPECT_TRUE(PlayerPrefs::OpenFile(path));
    PlayerPrefs::SetString("TotalCoins", "2500");
    // Opening the same profile again lets go of it first: it is not another game.
    EXPECT_TRUE(PlayerPrefs::OpenFile(path));
    EXPECT_TRUE(PlayerPrefs::TakeNotices().empty());
    EXPECT_EQ(PlayerPrefs::GetString("TotalCoins"), "2500");
    // Passing null must leave a usable store behind, one that does not know the saved key, so the
    // HasKey call that follows answers false instead of failing.
    PlayerPrefs::SetStore(nullptr);  // never left without a store
    EXPECT_FALSE(PlayerPrefs::HasKey("TotalCoins"));
    PlayerPrefs::UseMemoryStore();
}

}  // namespace
