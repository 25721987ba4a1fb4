/*
 * Keeps values and numbered rows in step between memory and an optional file, and carries on in
 * memory once the file fails. Changes to values land in values_ first and then go through
 * WriteToFile; changes to rows go to the file while it accepts them and otherwise into rows_,
 * which lies over the file's rows when they are read. A refusal passes through Refused to
 * StopSaving, which fixes fileSeqLimit_ as the border between the file's rows and new ones. Inside
 * a Transaction the Remember methods must run before each change in memory, because Undo restores
 * only what they noted.
 */
#include "engine/KeyValueStore.h"

#include <algorithm>

#include "engine/Log.h"

// ---- values ----

KeyValueStore::ValueKind KeyValueStore::KindOf(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return ValueKind::Missing;
    return std::holds_alternative<int64_t>(it->second) ? ValueKind::Int : ValueKind::Text;
}

int64_t KeyValueStore::GetInt(const std::string& key, int64_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<int64_t>(&it->second)) return *v;
    return defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void KeyValueStore::SetInt(const std::string& key, int64_t value) { SetValue(key, value); }
void KeyValueStore::SetString(const std::string& key, const std::string& value) { SetValue(key, value); }

void KeyValueStore::SetValue(const std::string& key, Value value) {
    RememberValue(key);
    values_[key] = value;
    // When the file refuses it outside a Transaction the value stays in memory: the run plays on.
    if (Saving()) WriteToFile([&] { return FileSetValue(key, value); });
}

void KeyValueStore::DeleteKey(const std::string& key) {
    RememberValue(key);
    values_.erase(key);
    if (Saving()) WriteToFile([&] { return FileDeleteValue(key); });
}

void KeyValueStore::DeleteAll() {
    // Each key is noted before the clear, so that a refused Transaction can bring the whole map
    // back.
    for (const auto& [key, value] : values_) RememberValue(key);
    values_.clear();
    if (Saving()) WriteToFile([&] { return FileDeleteAll(); });
}

// ---- records ----
// While saving, a file store's rows go to the file. Otherwise (and always in the in-memory store) they are
// kept in rows_. A write the file refuses outside a Transaction is then made in memory, as a value's is.

int64_t KeyValueStore::AppendRecord(const std::string& table, const std::string& data) {
    if (Saving()) {
        int64_t seq = 0;
        // With no file the lambda answers true without writing, so the in-memory store still
        // passes through the failure count in WriteToFile. A file append that answers 0 counts as
        // refused.
        const bool written = WriteToFile([&] { return !HasFile() || (seq = FileAppend(table, data)) > 0; });
        if (written && HasFile()) {
            lastSeq_ = std::max(lastSeq_, seq);
            return seq;
        }
        // Inside a Transaction the body will be undone, so no row is made. Outside one the code
        // falls through, and StopSaving has by then raised lastSeq_ past the file's rows.
        if (!written && depth_ > 0) return 0;
    }
    const int64_t seq = ++lastSeq_;
    RememberRow(seq);
    rows_[seq] = MemoryRow{table, data, false};
    return seq;
}

bool KeyValueStore::UpdateRecord(const std::string& table, int64_t seq, const std::string& data) {
    if (Saving()) {
        bool found = false;
        // The flag found is kept apart from the write's own answer: a missing row is not a refusal
        // and need not stop the saving.
        const bool written = WriteToFile([&] { return !HasFile() || FileUpdate(table, seq, data, found); });
        if (written && HasFile()) return found;
        if (!written && depth_ > 0) return false;
    }
    if (!RowInMemory(table, seq)) return false;
    RememberRow(seq);
    rows_[seq] = MemoryRow{table, data, false};
    return true;
}

bool KeyValueStore::DeleteRecord(const std::string& table, int64_t seq) {
    if (Saving()) {
        bool found = false;
        const bool written = WriteToFile([&] { return !HasFile() || FileDelete(table, seq, found); });
        if (written && HasFile()) return found;
        if (!written && depth_ > 0) return false;
    }
    if (!RowInMemory(table, seq)) return false;
    DeleteRowInMemory(table, seq);
    return true;
}

void KeyValueStore::TrimRecords(const std::string& table, int64_t keepLast) {
    if (keepLast < 0) {
        Debug::LogError("TrimRecords " + table + ": cannot keep " + std::to_string(keepLast) + " rows; nothing trimmed");
        return;
    }
    if (Saving()) {
        const bool written = WriteToFile([&] { return !HasFile() || FileTrim(table, keepLast); });
        if (written && HasFile()) return;
        if (!written && depth_ > 0) return;
    }
    const int64_t excess = CountRecords(table) - keepLast;
    // This also guards the call below. With 8 rows and keepLast 10, excess is -2, which
    // ReadRecords would take as no limit, and the whole table would go. With 12 rows excess is 2
    // and the two oldest go.
    if (excess <= 0) return;
    for (const StoredRecord& row : ReadRecords(table, 0, excess)) DeleteRowInMemory(table, row.seq);
}

std::vector<StoredRecord> KeyValueStore::ReadRecords(const std::string& table, int64_t afterSeq, int64_t limit) const {
    std::vector<StoredRecord> out;
    auto full = [&] { return limit >= 0 && int64_t(out.size()) >= limit; };
    if (full()) return out;
    // File rows come first, each replaced or skipped when rows_ has an entry for its seq. With
    // fileSeqLimit_ 10, row 4 gone and row 11 added in memory, the scan leaves out 4 and the loop
    // below adds 11, so the order stays ascending.
    FileScan(table, afterSeq, fileSeqLimit_, [&](int64_t seq, std::string&& data) {
        auto changed = rows_.find(seq);
        if (changed == rows_.end())
            out.push_back({seq, std::move(data)});
        else if (!changed->second.gone)
            out.push_back({seq, changed->second.data});
        return !full();
    });
    for (auto it = rows_.upper_bound(std::max(afterSeq, fileSeqLimit_)); it != rows_.end() && !full(); ++it)
        if (!it->second.gone && it->second.tbl == table) out.push_back({it->first, it->second.data});
    return out;
}

int64_t KeyValueStore::CountRecords(const std::string& table) const {
    int64_t count = FileCount(table, fileSeqLimit_);
    for (const auto& [seq, row] : rows_) {
        if (row.tbl != table) continue;
        // Up to the limit an entry stands for a row FileCount has already counted, so only a
        // deletion changes the sum; above it the row exists in memory alone. 10 file rows, one
        // gone and one new give 10 - 1 + 1 = 10.
        if (seq <= fileSeqLimit_)
            count -= row.gone ? 1 : 0;
        else
            count += row.gone ? 0 : 1;
    }
    return count;
}

bool KeyValueStore::RowInMemory(const std::string& table, int64_t seq) const {
    auto it = rows_.find(seq);
    // An entry in memory overrides the file, so a row marked gone is not looked up there again.
    if (it != rows_.end()) return !it->second.gone && it->second.tbl == table;
    return seq > 0 && seq <= fileSeqLimit_ && FileHas(table, seq);
}

void KeyValueStore::DeleteRowInMemory(const std::string& table, int64_t seq) {
    RememberRow(seq);
    if (seq > fileSeqLimit_)
        rows_.erase(seq);
    else
        rows_[seq] = MemoryRow{table, "", true};  // a row of the file: marked, so that reads skip it
}

// ---- all or nothing ----

bool KeyValueStore::Transaction(const std::function<void()>& body) {
    // A nested call has no undo of its own: its writes stand or fall with the outermost call.
    // Leave lowers depth_ even when the body throws. The answer covers failures so far; the outer
    // call can still fail later.
    if (depth_ > 0) {
        ++depth_;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{depth_};
        body();
        return !failed_;
    }
    depth_ = 1;
    failed_ = false;
    if (Saving()) {
        // depth_ and failed_ are set before this, so a refused begin marks the Transaction as
        // failed. The body still runs, and its changes are undone at the end.
        if (FileBegin())
            fileTransaction_ = true;
        else
            Refused(LastFault());
    }
    try {
        body();
    } catch (...) {
        // Not the file's fault: the store keeps saving, and nothing of the body stays.
        if (fileTransaction_) FileRollback();
        fileTransaction_ = false;
        Undo();
        depth_ = 0;
        throw;
    }
    if (fileTransaction_) {
        // A refused commit sets failed_ through StopSaving, which is why the result is read only
        // after this step.
        WriteToFile([&] { return FileCommit(); });
        fileTransaction_ = false;
    }
    const bool stored = !failed_;
    if (!stored) Undo();
    valueUndo_.clear();
    rowUndo_.clear();
    depth_ = 0;
    failed_ = false;
    return stored;
}

void KeyValueStore::RememberValue(const std::string& key) {
    if (depth_ == 0) return;
    // Only the first state counts: a value going from 5 to 7 to 9 in one Transaction is noted as
    // 5. An empty optional means the key was absent, and Undo then erases it.
    if (valueUndo_.count(key)) return;
    auto it = values_.find(key);
    valueUndo_[key] = it == values_.end() ? std::nullopt : std::optional<Value>(it->second);
}

void KeyValueStore::RememberRow(int64_t seq) {
    if (depth_ == 0) return;
    if (rowUndo_.count(seq)) return;
    auto it = rows_.find(seq);
    rowUndo_[seq] = it == rows_.end() ? std::nullopt : std::optional<MemoryRow>(it->second);
}

void KeyValueStore::Undo() {
    for (auto& [key, before] : valueUndo_) {
        if (before)
            values_[key] = std::move(*before);
        else
            values_.erase(key);
    }
    for (auto& [seq, before] : rowUndo_) {
        if (before)
            rows_[seq] = std::move(*before);
        else
            rows_.erase(seq);
    }
    valueUndo_.clear();
    rowUndo_.clear();
}

// ---- health ----

bool KeyValueStore::WriteToFile(const std::function<bool()>& write) {
    // The test hook refuses before the write runs, so nothing reaches the file. FileBegin does not
    // come through here and uses up none of the count.
    if (failNext_ > 0) {
        --failNext_;
        Refused({failReason_, "a refusal asked for by the test hook"});
        return false;
    }
    if (write()) return true;
    Refused(LastFault());
    return false;
}

void KeyValueStore::Refused(const Fault& fault) {
    Debug::LogError("Progress cannot be saved to " + Where() + ": " + fault.reason +
                    (fault.detail.empty() ? "" : " (" + fault.detail + ")"));
    StopSaving(fault.reason);
}

void KeyValueStore::StopSaving(const std::string& reason) {
    // Later calls end here, so the first reason stays and the player gets one notice.
    if (!Saving()) return;
    if (depth_ > 0) failed_ = true;
    // The rollback comes before FileLastSeq is asked below, so that the border is taken from the
    // file without the Transaction's rows.
    if (fileTransaction_) {
        FileRollback();
        fileTransaction_ = false;
    }
    health_ = StoreHealth::NotSaving;
    problem_ = reason;
    notices_.push_back("Your progress cannot be saved: " + reason);
    // From here the file's rows are read as they are now, and new rows are numbered after every seq the
    // file or this run ever handed out.
    const int64_t last = HasFile() ? FileLastSeq() : 0;
    // If the file ends at 40 after a rollback and this run has reached 42, the limit is 40 and the
    // next row gets 43. When the file cannot tell (-1), the run's own highest number serves as the
    // limit.
    fileSeqLimit_ = last >= 0 ? last : lastSeq_;
    lastSeq_ = std::max(lastSeq_, fileSeqLimit_);
}

void KeyValueStore::SetHealth(StoreHealth health, std::string problem) {
    health_ = health;
    problem_ = std::move(problem);
}

void KeyValueStore::SetFileRows(int64_t readUpTo, int64_t lastSeq) {
    fileSeqLimit_ = readUpTo;
    // The counter only moves up, so opening a file cannot bring back a number already used in this
    // run.
    lastSeq_ = std::max(lastSeq_, lastSeq);
}

std::vector<std::string> KeyValueStore::TakeNotices() {
    std::vector<std::string> out = std::move(notices_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    notices_.clear();
    return out;
}

void KeyValueStore::FailNextWrites(int count, std::string reason) {
    failNext_ = std::max(0, count);
    failReason_ = std::move(reason);
}
