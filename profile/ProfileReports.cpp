/*
 * Prints a profile's journal and finished spins as one JSON object per line, working on a store it
 * opens for reading instead of the running game's own. Both reports start at Look, which answers
 * no store and fills in the error when the profile is unreadable. The journal is then paged
 * straight from its table, while the history goes through SpinRecords.
 */
#include "profile/ProfileReports.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/SqliteKeyValueStore.h"
#include "profile/DataManager.h"
#include "profile/SpinRecords.h"

namespace {
std::unique_ptr<SqliteKeyValueStore> Look(const std::string& profile, std::string* error) {
    auto store = SqliteKeyValueStore::OpenForReading(profile);
    if (store->Health() == StoreHealth::Unreadable) {
        if (error) *error = "the profile " + profile + " cannot be read: " + store->Problem();
        return nullptr;
    }
    return store;
}
}  // namespace

bool ProfileReports::PrintJournal(const std::string& profile, std::ostream& out, std::string* error) {
    auto store = Look(profile, error);
    if (!store) return false;
    // In pages, so a journal of a hundred thousand rows is never held at once.
    constexpr int64_t kPage = 5000;
    // The last seq printed is the cursor of the next page. With 12000 rows the reads give 5000,
    // 5000 and 2000, and the short page ends the loop.
    int64_t after = 0;
    for (;;) {
        const std::vector<StoredRecord> rows = store->ReadRecords(DataManager::kJournalTable, after, kPage);
        for (const StoredRecord& row : rows) {
            nlohmann::ordered_json line;
            line["seq"] = row.seq;
            const nlohmann::json data = nlohmann::json::parse(row.data, nullptr, false);
            // Parsing without exceptions turns bad text into a value that is no object, so one
            // damaged row is printed as unreadable and the rest still follow.
            if (data.is_object()) {
                for (const char* key : {"time", "reason", "machine", "amount", "balance", "spin", "wallet"})
                    line[key] = data.value(key, nlohmann::json());
            } else {
                line["unreadable"] = row.data.substr(0, 80);
            }
            out << line.dump() << "\n";
        }
        // This test must come before rows.back(), because an empty table, or a total that is an
        // exact multiple of the page, ends on an empty page.
        if (static_cast<int64_t>(rows.size()) < kPage) break;
        after = rows.back().seq;
    }
    return true;
}

bool ProfileReports::PrintHistory(const std::string& profile, std::ostream& out, std::string* error) {
    auto store = Look(profile, error);
    if (!store) return false;
    for (const SpinRecord& record : SpinRecords::History(*store, "")) {
        nlohmann::ordered_json line;
        const nlohmann::json h = record.HistoryJson();
        // h is const, so looking up an absent key is undefined behaviour: each name here must be
        // one that HistoryJson writes.
        for (const char* key : {"machine", "bet", "win", "coinsAfter", "free", "window", "time"}) line[key] = h[key];
        out << line.dump() << "\n";
    }
    return true;
}
