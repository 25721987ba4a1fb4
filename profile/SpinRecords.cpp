/*
 * Keeps decided spins as JSON rows of one table in the profile store, with no copy held in memory.
 * Open appends a row, MarkPaid rewrites the same row as paid and trims old ones, and the readers
 * rebuild records through FromJson. Whether a spin still has to be paid rests on the paid flag in
 * its row alone.
 */
#include "profile/SpinRecords.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

nlohmann::json SpinRecord::ToJson() const {
    return {{"machine", machine}, {"time", time},   {"bet", bet},         {"win", win},
            {"free", free},       {"daily", daily}, {"window", window},   {"series", series},
            {"paid", paid},       {"coinsAfter", coinsAfter}};
}

// The id comes from the row, since the JSON text does not carry it. Machine, bet, win and paid
// must be present; the other fields fall back to defaults when absent. A field of the wrong type
// throws whether required or not, and the whole record is then refused.
std::optional<SpinRecord> SpinRecord::FromJson(int64_t id, const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    SpinRecord r;
    r.id = id;
    try {
        r.machine = j.at("machine").get<std::string>();
        r.time = j.value("time", std::string());
        r.bet = j.at("bet").get<int64_t>();
        r.win = j.at("win").get<int64_t>();
        r.free = j.value("free", false);
        r.daily = j.value("daily", false);
        r.window = j.value("window", std::string());
        r.series = j.value("series", nlohmann::json());
        // Required, so that a row with no word on its payment is never taken for an open spin and
        // paid.
        r.paid = j.at("paid").get<bool>();
        r.coinsAfter = j.value("coinsAfter", int64_t{0});
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    // A win or a bet below zero is no spin the game decided.
    if (r.bet < 0 || r.win < 0 || r.machine.empty()) return std::nullopt;
    return r;
}

nlohmann::json SpinRecord::HistoryJson() const {
    return {{"machine", machine}, {"bet", bet},       {"win", win},  {"coinsAfter", coinsAfter},
            {"free", free},       {"window", window}, {"time", time}};
}

// The id inside the given record is not stored; the row number answered here becomes the spin's
// id.
int64_t SpinRecords::Open(const SpinRecord& record) {
    return PlayerPrefs::Store().AppendRecord(kTable, record.ToJson().dump());
}

std::optional<SpinRecord> SpinRecords::Find(int64_t id) {
    // Reading one row after id - 1 gives the first row from id onwards. If spin 7 has been
    // deleted, row 8 may come back, so the seq is compared before the row is accepted.
    for (const StoredRecord& row : PlayerPrefs::Store().ReadRecords(kTable, id - 1, 1))
        if (row.seq == id) return SpinRecord::FromJson(row.seq, row.data);
    return std::nullopt;
}

// Takes its own copy of the record, so the caller's stays unpaid. It does not look at whether the
// spin was already paid; that is for the caller to settle first.
bool SpinRecords::MarkPaid(SpinRecord record, int64_t coinsAfter) {
    KeyValueStore& store = PlayerPrefs::Store();
    record.paid = true;
    record.coinsAfter = coinsAfter;
    if (!store.UpdateRecord(kTable, record.id, record.ToJson().dump())) return false;
    std::vector<int64_t> finished;
    for (const StoredRecord& row : store.ReadRecords(kTable)) {
        auto r = SpinRecord::FromJson(row.seq, row.data);
        if (r && r->paid && r->machine == record.machine) finished.push_back(r->id);
    }
    // With 12 finished spins, indexes 0 and 1 go and ten stay. Adding to i instead of subtracting
    // from size() keeps the unsigned arithmetic from wrapping when there are fewer than ten.
    for (size_t i = 0; i + kKeptPerMachine < finished.size(); ++i) store.DeleteRecord(kTable, finished[i]);
    return true;
}

std::vector<SpinRecord> SpinRecords::OpenRecords(std::vector<std::string>* unreadable) {
    KeyValueStore& store = PlayerPrefs::Store();
    std::vector<SpinRecord> open;
    for (const StoredRecord& row : store.ReadRecords(kTable)) {
        auto r = SpinRecord::FromJson(row.seq, row.data);
        if (!r) {
            // Kept aside where nothing pays it by mistake, never deleted: a person can look at it.
            Debug::LogError("Spin record " + std::to_string(row.seq) + " cannot be read; it is kept aside");
            // The copy and the delete belong in one transaction, so that a stop between them
            // leaves the row neither lost nor in both tables.
            store.Transaction([&] {
                store.AppendRecord(kUnreadableTable, row.data);
                store.DeleteRecord(kTable, row.seq);
            });
            if (unreadable) unreadable->push_back("spin record " + std::to_string(row.seq));
            continue;
        }
        if (!r->paid) open.push_back(*r);
    }
    return open;
}

std::vector<SpinRecord> SpinRecords::History(const std::string& machine) { return History(PlayerPrefs::Store(), machine); }

// Taking the store as a parameter lets ProfileReports read a profile other than the one in play.
// Open spins are left out, as their wallet after the win is not yet known.
std::vector<SpinRecord> SpinRecords::History(const KeyValueStore& store, const std::string& machine) {
    std::vector<SpinRecord> out;
    for (const StoredRecord& row : store.ReadRecords(kTable)) {
        auto r = SpinRecord::FromJson(row.seq, row.data);
        if (r && r->paid && (machine.empty() || r->machine == machine)) out.push_back(*r);
    }
    return out;
}
