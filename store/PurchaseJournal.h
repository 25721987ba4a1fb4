#pragma once
// The game's record of its purchases, one row per transaction in the profile ("purchases"): the service's
// transaction id, the product, the amount it grants and in which wallet, and how far it got:
//   started   the purchase was asked of the service; a pack's amount is fixed here, as the store showed it
//   approved  the service reported it paid; the grant is still to come (it comes at the next start when
//             this run ends first)
//   granted   paid into the wallet, in the same step of the profile as this state
//   failed    declined, failed or refused; nothing was granted
// A transaction id has one row, so a completion that arrives a second time finds its row granted and
// grants nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PurchaseRecord {
    int64_t seq = 0;  // the row (0: not stored)
    std::string id;   // the service's transaction id
    std::string product;
    int64_t amount = 0;
    std::string wallet = "coins";  // "coins" or "diamonds"
    std::string state = "started";
    bool deferred = false;         // the service said the answer comes later
    std::string reason;            // why it failed
    int32_t level = 0;             // the player's level when it started
    float saleBonus = 0;           // the coin store's sale bonus when it started
    std::string time;              // when it started
};

class PurchaseJournal {
public:
    static constexpr const char* kTable = "purchases";
    static constexpr const char* kStarted = "started";
    static constexpr const char* kApproved = "approved";
    static constexpr const char* kGranted = "granted";
    static constexpr const char* kFailed = "failed";

    // Stores a new row (record.seq is set); false when the profile refused it.
    static bool Add(PurchaseRecord& record);
    // Writes the row's fields again; false when the profile refused it.
    static bool Update(const PurchaseRecord& record);
    static std::optional<PurchaseRecord> Find(const std::string& id);
    // Every readable row, oldest first (an unreadable one is logged and skipped).
    static std::vector<PurchaseRecord> All();
    static std::vector<PurchaseRecord> InState(const std::string& state);

    static std::string ToText(const PurchaseRecord& record);
    static std::optional<PurchaseRecord> FromText(const std::string& text);
};
