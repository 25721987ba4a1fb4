/*
 * Turns purchase records into JSON rows of the profile's store and back. Add and Update write
 * through ToText; All reads through FromText, and Find and InState filter what All returns, so a
 * lookup reads the whole table again and sees just the rows that parse. The row number is not in
 * the text: Add takes it from the store and All puts it back from the row.
 */
#include "store/PurchaseJournal.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace {
// FromText treats a row with a state outside these four as unreadable.
bool KnownState(const std::string& s) {
    return s == PurchaseJournal::kStarted || s == PurchaseJournal::kApproved || s == PurchaseJournal::kGranted ||
           s == PurchaseJournal::kFailed;
}
}  // namespace

std::string PurchaseJournal::ToText(const PurchaseRecord& r) {
    return nlohmann::json{{"id", r.id},           {"product", r.product}, {"amount", r.amount},
                          {"wallet", r.wallet},   {"state", r.state},     {"deferred", r.deferred},
                          {"reason", r.reason},   {"level", r.level},     {"saleBonus", r.saleBonus},
                          {"time", r.time}}
        .dump();
}

std::optional<PurchaseRecord> PurchaseJournal::FromText(const std::string& text) {
    // With exceptions turned off, text that is not JSON parses to a discarded value, which is no
    // object and so ends in nullopt here.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    auto str = [&](const char* key) { return j.contains(key) && j[key].is_string(); };
    if (!str("id") || !str("product") || !str("state") || !str("wallet") || !j.contains("amount") ||
        !j["amount"].is_number_integer())
        return std::nullopt;
    PurchaseRecord r;
    r.id = j["id"];
    r.product = j["product"];
    r.amount = j["amount"].get<int64_t>();
    r.wallet = j["wallet"];
    r.state = j["state"];
    if (!KnownState(r.state) || (r.wallet != "coins" && r.wallet != "diamonds")) return std::nullopt;
    // The keys from here on may be missing and then take a default, unlike the five checked above,
    // without which a row is refused.
    r.deferred = j.value("deferred", false);
    r.reason = j.value("reason", std::string());
    r.level = j.value("level", 0);
    r.saleBonus = j.value("saleBonus", 0.0f);
    r.time = j.value("time", std::string());
    return r;
}

bool PurchaseJournal::Add(PurchaseRecord& record) {
    record.seq = PlayerPrefs::Store().AppendRecord(kTable, ToText(record));
    return record.seq > 0;
}

// A record that was never added still has seq 0 and is turned down before the store is touched.
bool PurchaseJournal::Update(const PurchaseRecord& record) {
    return record.seq > 0 && PlayerPrefs::Store().UpdateRecord(kTable, record.seq, ToText(record));
}

std::vector<PurchaseRecord> PurchaseJournal::All() {
    std::vector<PurchaseRecord> all;
    for (const StoredRecord& row : PlayerPrefs::Store().ReadRecords(kTable)) {
        std::optional<PurchaseRecord> r = FromText(row.data);
        if (!r) {
            Debug::LogError("Purchase journal: row " + std::to_string(row.seq) + " cannot be read; it is left alone");
            continue;
        }
        r->seq = row.seq;
        all.push_back(std::move(*r));
    }
    return all;
}

std::optional<PurchaseRecord> PurchaseJournal::Find(const std::string& id) {
    for (PurchaseRecord& r : All())
        if (r.id == id) return r;
    return std::nullopt;
}

std::vector<PurchaseRecord> PurchaseJournal::InState(const std::string& state) {
    std::vector<PurchaseRecord> out;
    for (PurchaseRecord& r : All())
        if (r.state == state) out.push_back(std::move(r));
    return out;
}
