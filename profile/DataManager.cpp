/*
 * Loads the player's coins, diamonds, experience, level and piggy bank from the key-value profile
 * into fields, and writes changes to them back. Coin and diamond changes pass through Move, which
 * updates the field, its stored text and a journal row inside one Atomically call, then announces
 * the new balance. Rewards earned ahead of their payout wait as rows in the due table; PayDue
 * credits one and deletes its row together. Experience leads to a stored level-up first, and
 * PlayerLevelUp shows it later from a queue. Awake has to run before the rest: it fills the
 * fields, sets the piggy bank's cap and settles what an earlier run left open.
 */
#include "profile/DataManager.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "services/GameManager.h"
#include "services/MyExtension.h"
#include "profile/SpinRecords.h"
#include "profile/PiggyBankCap.h"
#include "services/AudioManager.h"
#include "economy/StoreValues.h"

DataManager* DataManager::instance = nullptr;

namespace {

constexpr int32_t kDailyFreespinLevel = 10;
constexpr int32_t kDailyFreespinGrant = 20;
constexpr int32_t kTestLevelUpLevels = 10;
constexpr int32_t kTestLevelUpReward = 50;

// Signed overflow is undefined in C++, so the builtin detects it. The sign of b alone picks the
// limit, because a sum can overflow only when both operands have the same sign: the largest value
// plus 1 stays the largest value.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

}  // namespace

// Awake sets the pointer. Before that, the component is looked up on the game manager's object, or
// added there. With no manager the result is null, so callers have to check it.
DataManager* DataManager::Instance() {
    if (instance) return instance;
    GameObject* manager = GameManager::Find();
    if (!manager) return nullptr;
    return manager->GetOrAddComponent<DataManager>();
}

void DataManager::Awake() {
    instance = this;
    KeyValueStore& store = PlayerPrefs::Store();
    for (std::string& notice : store.TakeNotices()) Notify(notice);

    // The fields are filled directly: loading is not a change and announces nothing. A value that cannot
    // be read is not taken as missing: the stored one stays as it is, and this run is not saved.
    std::vector<std::string> problems;
    // Gives the fallback when a key cannot be read and notes the problem, without stopping at the
    // first one, so the message further down names them all. A missing key also gives the
    // fallback, but is no problem: that is how a new profile gets its 1000 coins and 10 diamonds.
    auto read = [&](const char* key, int64_t fallback) {
        std::string problem;
        if (auto v = ReadDecimal(key, fallback, &problem)) return *v;
        problems.push_back(problem);
        return fallback;
    };
    tatalCoins = read(kTotalCoinsKey, 1000);
    diamond = read(kDiamondKey, 10);
    playerExp = read(kPlayerExpKey, 0);
    piggyBankCoins = read(kPiggyBankCoinsKey, 0);
    // The level is stored as an integer, while the four values above are stored as decimal text.
    // Text is therefore the wrong kind here, just as an integer is for them.
    if (store.KindOf(kPlayerLevelKey) == KeyValueStore::ValueKind::Text) problems.push_back("PlayerLevel is not a number");
    const int64_t level = PlayerPrefs::GetInt(kPlayerLevelKey, 1);
    // Clamped while still 64 bits wide and narrowed afterwards, so a huge stored level becomes the
    // last level instead of wrapping round in the cast.
    playerLevel = static_cast<int32_t>(std::clamp<int64_t>(level, 1, LevelTables::kMaxLevel));
    if (playerLevel != level) {
        // Far beyond the tables no bet, experience or reward can be paid: the last level they pay stands.
        Debug::LogError("PlayerLevel error " + std::to_string(level) + ", read as " + std::to_string(playerLevel));
    }
    // Both wallets stay at zero or above in Move, so a negative one counts as damage. The zero put
    // in its place lives in memory, and the noted problem stops this run from being saved.
    for (auto* value : {&tatalCoins, &diamond})
        if (*value < 0) {
            problems.push_back("a wallet below zero");
            *value = 0;
        }
    if (!problems.empty()) {
        std::string reason;
        for (const std::string& p : problems) reason += (reason.empty() ? "" : ", ") + p;
        Debug::LogError("DataManager: the profile cannot be read: " + reason);
        store.StopSaving("the profile cannot be read: " + reason);
        // Discards whatever notices the store holds at this point, so the message below stands in
        // their place.
        store.TakeNotices();
        Notify("Your profile cannot be read: " + reason + ". This run will not be saved.");
    } else if (playerLevel != level) {
        // Writes the clamped level back. This happens only when everything else could be read;
        // otherwise the stored profile has to stay as it was found.
        SetPlayerLevel(playerLevel);
    }

    // The player's sound and music switches: on exactly when stored as 1.
    AudioManager* audio = AudioManager::Instance();
    audio->SetSoundSwitch(PlayerPrefs::GetInt(AudioManager::kSoundKey, 1) == 1);
    audio->SetMusicSwitch(PlayerPrefs::GetInt(AudioManager::kMusicKey, 1) == 1);

    // Written once, at the first start; later starts find the key and keep the original moment.
    if (!PlayerPrefs::HasKey(kFirstPlayDateTimeKey)) SetFirstPlayDateTime(DateTime::Now().ToString());

    // One empty handler on each notification, so raising one never meets an empty list.
    Dele_PlayerLevelUp.Add(this, [] {});
    Dele_UpdateTotalCoins.Add(this, [](int64_t) {});
    Dele_UpdateDiamond.Add(this, [](int64_t) {});

    // The piggy bank's cap follows the loaded level from the very first spin.
    UpdatePiggyBankCap();

    // Another game holds this profile: what it left open is its own to pay.
    if (Saving()) SettleOpenRecords();

    CheckDailyFreeSpin();
    // A session that runs past midnight gets the new day's spins at its next scene change, without
    // a restart.
    SceneManager::activeSceneChanged().Add(this,
                                           [this](const std::string&, const std::string&) { CheckDailyFreeSpin(); });
    Log("start: coins " + std::to_string(tatalCoins) + ", diamonds " + std::to_string(diamond) + ", level " +
        std::to_string(playerLevel) + ", exp " + std::to_string(playerExp) + ", piggy " +
        std::to_string(piggyBankCoins));
}

void DataManager::OnDestroy() {
    // Awake of a second manager takes over the pointer, so the older one must not clear it when it
    // is destroyed later.
    if (instance == this) instance = nullptr;
}

void DataManager::Update() {
    // Moves what the store reports during play into this class's own queue, where TakeNotice hands
    // it out.
    for (std::string& notice : PlayerPrefs::Store().TakeNotices()) Notify(notice);
    if (Application::developerMode && Input::GetKeyDown(KeyCode::V)) TestLVUP();
}

void DataManager::Log(const std::string& line) const {
    if (IsLog) Debug::Log("DataManager -> " + line);
}

// Three outcomes: a missing key gives the default, a whole number in text gives its value, and
// everything else gives nullopt with the reason in problem. The caller must pass a valid problem
// pointer, since it is written without a check.
std::optional<int64_t> DataManager::ReadDecimal(const char* key, int64_t defaultValue, std::string* problem) const {
    const KeyValueStore::ValueKind kind = PlayerPrefs::Store().KindOf(key);
    if (kind == KeyValueStore::ValueKind::Missing) return defaultValue;
    if (kind == KeyValueStore::ValueKind::Int) {
        *problem = std::string(key) + " is stored as an integer, not as its decimal text";
        return std::nullopt;
    }
    const std::string text = PlayerPrefs::GetString(key, "");
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be the number. "12a" stops at the a, so ptr falls short of end; an
    // empty text or one beyond 64 bits sets ec. Leading spaces and a plus sign are refused too.
    if (ec != std::errc() || ptr != end || text.empty()) {
        // Only the setters write these keys, so this is a damaged profile: the stored text is left as it is.
        std::string shown;
        // The damaged text goes into the log and a player notice, so it is cut to 24 bytes and
        // each byte outside printable ASCII becomes a question mark.
        for (char c : text.substr(0, 24)) shown += (c >= 0x20 && c < 0x7f) ? c : '?';
        *problem = std::string(key) + " is not a whole number (\"" + shown + (text.size() > 24 ? "...\")" : "\")");
        return std::nullopt;
    }
    return value;
}

// Has to stay text: ReadDecimal reports an integer under one of these keys as a damaged profile.
void DataManager::StoreDecimal(const char* key, int64_t value) { PlayerPrefs::SetString(key, std::to_string(value)); }

// ---- the money door -----------------------------------------------------------------------------

bool DataManager::Saving() const { return PlayerPrefs::Store().Health() == StoreHealth::Saving; }

// Inside Atomically an announcement is held back, because the balance it carries may still be
// undone. The queue keeps the delegate's address, so the delegate has to outlive the outermost
// call.
void DataManager::Raise(MyDelegate<int64_t>& announce, int64_t value) {
    if (atomicDepth_ > 0)
        heldBack_.push_back({&announce, value});
    else
        announce.Raise(value);
}

// Runs body as one store transaction and keeps the fields in step with it: if the store refuses,
// each field saved here returns to its old value. Calls nest, as when PayDue calls Credit, which
// calls Move. A new field changed inside such a body must be added to both the copies and the
// restore.
bool DataManager::Atomically(const std::function<void()>& body) {
    // What the fields were, to put back when the profile refuses the whole.
    const int64_t coins = tatalCoins, diamonds = diamond, exp = playerExp, piggy = piggyBankCoins;
    const int32_t level = playerLevel;
    const auto totals = runTotals_;
    const auto levelUps = pendingLevelUps;
    // Remembers how many announcements were already waiting, so a failed inner call drops those it
    // added and leaves the outer call's earlier ones in place.
    const size_t held = heldBack_.size();
    ++atomicDepth_;
    const bool stored = PlayerPrefs::Store().Transaction(body);
    --atomicDepth_;
    if (!stored) {
        tatalCoins = coins;
        diamond = diamonds;
        playerExp = exp;
        piggyBankCoins = piggy;
        playerLevel = level;
        runTotals_ = totals;
        pendingLevelUps = levelUps;
        heldBack_.resize(held);
        Debug::LogError("DataManager: the profile refused a change; nothing of it was kept");
        return false;
    }
    // Listeners hear of changes once the outermost call has succeeded; an inner success leaves its
    // announcements queued, since the outer call can still fail.
    if (atomicDepth_ == 0) {
        // The list is moved out before the events go off. A listener may change a wallet itself
        // and so add to heldBack_, which would invalidate a loop running over it.
        auto announce = std::move(heldBack_);
        heldBack_.clear();
        for (auto [event, value] : announce) event->Raise(value);
    }
    return true;
}

bool DataManager::Move(int64_t& field, int64_t delta, const char* key, const char* wallet, CoinFlow flow,
                       const MoneyContext& context, MyDelegate<int64_t>& announce, bool countInLedger) {
    // The balance stays between 0 and the 64-bit maximum. The field passed in must be one of those
    // Atomically restores, or a refused change would remain in memory.
    const int64_t balance = std::max<int64_t>(0, SaturatingAdd(field, delta));
    // What was really applied, which can be less than delta: a credit of 10 onto a balance 5 below
    // the maximum moves 5. The journal and the totals record this amount.
    const int64_t moved = balance - field;
    const int64_t before = field;
    const bool stored = Atomically([&] {
        field = balance;
        StoreDecimal(key, balance);
        nlohmann::json row = {{"time", DateTime::Now().ToString()},
                              {"reason", std::string(CoinFlowName(flow))},
                              {"machine", context.machine},
                              {"amount", moved},
                              {"balance", balance},
                              {"spin", context.spin},
                              {"wallet", wallet}};
        PlayerPrefs::Store().AppendRecord(kJournalTable, row.dump());
        // Bets are totalled as positive numbers. A bet of 300 from 1000 coins gives a balance of
        // 700 and moved = -300, and adds 300 to the bet total.
        if (countInLedger) runTotals_[static_cast<size_t>(flow)] += flow == CoinFlow::Bet ? -moved : moved;
    });
    if (!stored) return false;
    Log(std::string(key) + " " + std::to_string(before) + " -> " + std::to_string(balance) + " (" +
        std::string(CoinFlowName(flow)) + ")");
    TrimJournal();
    Raise(announce, balance);
    return true;
}

void DataManager::TrimJournal() {
    KeyValueStore& store = PlayerPrefs::Store();
    // A negative count means the table has not been counted in this run. The count is taken after
    // the new row was appended, so it already includes that row and needs no increment.
    if (journalRows_ < 0) journalRows_ = store.CountRecords(kJournalTable);
    else ++journalRows_;
    // Trimmed in steps, so a long session does not count the table at every spin.
    if (journalRows_ > kJournalRows + kJournalRows / 10) {
        // The slack is a tenth: if kJournalRows were 1000, the table would grow to 1101 rows and
        // then be cut back to 1000.
        store.TrimRecords(kJournalTable, kJournalRows);
        journalRows_ = kJournalRows;
    }
}

// Refuses a negative amount, so a credit cannot take coins away. Zero is accepted and still leaves
// a journal row.
bool DataManager::Credit(int64_t amount, CoinFlow flow, const MoneyContext& context) {
    if (amount < 0) {
        Debug::LogError("Credit error " + std::to_string(amount) + " (" + std::string(CoinFlowName(flow)) + ")");
        return false;
    }
    return Move(tatalCoins, amount, kTotalCoinsKey, "coins", flow, context, Dele_UpdateTotalCoins, true);
}

bool DataManager::Debit(int64_t amount, CoinFlow flow, const MoneyContext& context) {
    // The balance is checked here because Move would clamp at zero: taking 500 from 300 would
    // otherwise succeed with just 300 paid.
    if (amount < 0 || amount > tatalCoins) {
        Debug::LogError("Debit error " + std::to_string(amount) + " of " + std::to_string(tatalCoins) + " (" +
                        std::string(CoinFlowName(flow)) + ")");
        return false;
    }
    return Move(tatalCoins, -amount, kTotalCoinsKey, "coins", flow, context, Dele_UpdateTotalCoins, true);
}

bool DataManager::CreditDiamonds(int64_t amount, CoinFlow flow, const MoneyContext& context) {
    if (amount < 0) {
        Debug::LogError("Credit error " + std::to_string(amount) + " diamonds");
        return false;
    }
    // The last argument keeps diamonds out of runTotals_, which therefore adds up coins alone.
    return Move(diamond, amount, kDiamondKey, "diamonds", flow, context, Dele_UpdateDiamond, false);
}

bool DataManager::DebitDiamonds(int64_t amount, CoinFlow flow, const MoneyContext& context) {
    if (amount < 0 || amount > diamond) {
        Debug::LogError("Debit error " + std::to_string(amount) + " of " + std::to_string(diamond) + " diamonds");
        return false;
    }
    return Move(diamond, -amount, kDiamondKey, "diamonds", flow, context, Dele_UpdateDiamond, false);
}

void DataManager::SetTotalCoins(int64_t value) {
    if (value < 0) {
        Debug::LogError("TotalCoins error " + std::to_string(value));
        value = 0;
    }
    // Setting a balance is expressed as a move by the difference, so it is journalled and
    // announced like other changes. Both values are zero or more here, so the subtraction cannot
    // overflow. It is left out of the run's totals.
    Move(tatalCoins, value - tatalCoins, kTotalCoinsKey, "coins", CoinFlow::Developer, {}, Dele_UpdateTotalCoins, false);
}

void DataManager::SetDiamond(int64_t value) {
    if (value < 0) {
        Debug::LogError("diamond error " + std::to_string(value));
        value = 0;
    }
    Move(diamond, value - diamond, kDiamondKey, "diamonds", CoinFlow::Developer, {}, Dele_UpdateDiamond, false);
}

// ---- dues ---------------------------------------------------------------------------------------

int64_t DataManager::AddDue(const std::string& kind, int64_t amount, CoinFlow flow, const MoneyContext& context) {
    // An id of 0 means no due was stored. PayDue, DropDue and DueAmount all treat an id of 0 or
    // less as nothing to do, so callers can pass it on unchecked.
    if (amount <= 0) return 0;
    nlohmann::json row = {{"kind", kind},       {"amount", amount},      {"flow", std::string(CoinFlowName(flow))},
                          {"machine", context.machine}, {"spin", context.spin}, {"time", DateTime::Now().ToString()}};
    // The row's sequence number serves as the due's id. The flow is stored by name, and ReadDue
    // turns the name back into the enum.
    const int64_t id = PlayerPrefs::Store().AppendRecord(kDueTable, row.dump());
    Log("due " + kind + " " + std::to_string(amount) + " as " + std::to_string(id));
    return id;
}

namespace {
struct Due {
    int64_t amount = 0;
    CoinFlow flow = CoinFlow::Reward;
    MoneyContext context;
    std::string kind;
};
// Only a whole, non-negative amount is required; other absent keys take defaults. Parsing runs
// without exceptions, so broken JSON gives a discarded value that fails the is_object test.
std::optional<Due> ReadDue(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("amount") || !j["amount"].is_number_integer()) return std::nullopt;
    Due d;
    d.amount = j["amount"].get<int64_t>();
    if (d.amount < 0) return std::nullopt;
    const std::string flow = j.value("flow", std::string("reward"));
    // Looks the flow up by comparing names. A name that matches no flow leaves the default,
    // Reward.
    for (int f = 0; f < kCoinFlowCount; ++f)
        if (CoinFlowName(CoinFlow(f)) == flow) d.flow = CoinFlow(f);
    d.context.machine = j.value("machine", std::string());
    d.context.spin = j.value("spin", int64_t{0});
    d.kind = j.value("kind", std::string());
    return d;
}
}  // namespace

// Pays a stored reward once. A second call with the same id finds no row and returns false.
bool DataManager::PayDue(int64_t id) {
    if (id <= 0) return false;
    KeyValueStore& store = PlayerPrefs::Store();
    for (const StoredRecord& row : store.ReadRecords(kDueTable, id - 1, 1)) {
        // The read asks for one row after id - 1. If row 7 is gone and row 8 exists, asking for 7
        // can bring back 8, and this check keeps the wrong reward from being paid.
        if (row.seq != id) break;
        const std::optional<Due> due = ReadDue(row.data);
        if (!due) return false;
        // Credit and deletion share one transaction: separately, a stop between them would pay the
        // reward twice or lose it. The row is deleted only after Credit has accepted the amount.
        return Atomically([&] {
            if (!Credit(due->amount, due->flow, due->context)) return;
            store.DeleteRecord(kDueTable, id);
        });
    }
    // Already paid (the plane's pay after the run's end paid it, or a second tap).
    return false;
}

bool DataManager::PaySpin(int64_t spinId) {
    const std::optional<SpinRecord> record = SpinRecords::Find(spinId);
    // The paid mark stops a spin from being paid twice, both in play and when open records are
    // settled at the next start.
    if (!record || record->paid) {
        Debug::LogError("DataManager: the spin " + std::to_string(spinId) + " has no open record to pay");
        return false;
    }
    return Atomically([&] {
        Credit(record->win, CoinFlow::SpinWin, {record->machine, record->id});
        // Has to follow the credit, because it records the balance the win led to.
        SpinRecords::MarkPaid(*record, tatalCoins);
        const std::string key = SpinRecords::SeriesKey(record->machine);
        // A running series is kept under its machine's key so that it can go on. When the record
        // has none, or the spin was a daily one, a leftover under that key is removed.
        if (!record->series.is_null() && !record->daily)
            PlayerPrefs::SetString(key, record->series.dump());
        else if (PlayerPrefs::HasKey(key))
            PlayerPrefs::DeleteKey(key);
    });
}

// Removes a due without paying it. The result tells whether there was a row to remove.
bool DataManager::DropDue(int64_t id) {
    if (id <= 0) return false;
    KeyValueStore& store = PlayerPrefs::Store();
    for (const StoredRecord& row : store.ReadRecords(kDueTable, id - 1, 1)) {
        if (row.seq != id) break;
        store.DeleteRecord(kDueTable, id);
        Log("due " + std::to_string(id) + " dropped");
        return true;
    }
    return false;
}

// Looks up the amount without paying it; a due that is gone or cannot be read gives nullopt.
std::optional<int64_t> DataManager::DueAmount(int64_t id) const {
    if (id <= 0) return std::nullopt;
    for (const StoredRecord& row : PlayerPrefs::Store().ReadRecords(kDueTable, id - 1, 1)) {
        if (row.seq != id) break;
        if (const std::optional<Due> due = ReadDue(row.data)) return due->amount;
    }
    return std::nullopt;
}

int64_t DataManager::DueCount() const { return PlayerPrefs::Store().CountRecords(kDueTable); }

// Awake calls this while the store is saving. Spins are paid first, then dues; what cannot be read
// from either goes into one list and is reported in one notice at the end.
void DataManager::SettleOpenRecords() {
    KeyValueStore& store = PlayerPrefs::Store();
    std::vector<std::string> unreadable;
    // Spins decided and not paid: the decided win now, the series kept for its machine.
    for (const SpinRecord& record : SpinRecords::OpenRecords(&unreadable)) {
        // A spin that could not be paid gets no notice, and the loop goes on with the others.
        if (!PaySpin(record.id)) continue;
        Debug::Log("DataManager: the open spin " + std::to_string(record.id) + " of " + record.machine + " paid " +
                   std::to_string(record.win));
        Notify("Your last spin was restored: +" + MyExtension::ToStringN0(record.win));
    }
    // Rewards earned and not paid.
    int64_t rewards = 0;
    for (const StoredRecord& row : store.ReadRecords(kDueTable)) {
        const std::optional<Due> due = ReadDue(row.data);
        if (!due) {
            Debug::LogError("Due reward " + std::to_string(row.seq) + " cannot be read; it is kept aside");
            // Copying and deleting in one transaction keeps the row in exactly one table. Once
            // moved, it is no longer met by this loop at later starts.
            store.Transaction([&] {
                store.AppendRecord(std::string(kDueTable) + "-unreadable", row.data);
                store.DeleteRecord(kDueTable, row.seq);
            });
            unreadable.push_back("reward " + std::to_string(row.seq));
            continue;
        }
        // Adds up just the dues PayDue reports as paid, so several rewards give the player a
        // single notice with their sum.
        if (PayDue(row.seq)) rewards += due->amount;
    }
    if (rewards > 0) Notify("A reward you had earned was paid: +" + MyExtension::ToStringN0(rewards));
    if (!unreadable.empty())
        Notify("Part of your profile cannot be read and was kept aside (" + std::to_string(unreadable.size()) +
               " records); your wallet is as it was stored.");
}

// ---- notices ------------------------------------------------------------------------------------

void DataManager::Notify(const std::string& message) {
    // A message still waiting is not queued twice, which matters because Update can bring the same
    // one again. Once taken, it can be queued anew.
    if (std::find(notices_.begin(), notices_.end(), message) != notices_.end()) return;
    Debug::Log("Notice: " + message);
    notices_.push_back(message);
}

// Hands out the oldest notice and removes it, so each is shown by whoever takes it first; nullopt
// means none is waiting.
std::optional<std::string> DataManager::TakeNotice() {
    if (notices_.empty()) return std::nullopt;
    std::string first = std::move(notices_.front());
    notices_.pop_front();
    return first;
}

// ---- progression --------------------------------------------------------------------------------

void DataManager::SetPlayerExp(int64_t value) {
    playerExp = value;
    StoreDecimal(kPlayerExpKey, value);
    Log("PlayerExp " + std::to_string(value));
}

void DataManager::SetPlayerLevel(int32_t value) {
    if (value < 1 || value > LevelTables::kMaxLevel) {
        // Every table starts at level 1 and pays up to the last level.
        Debug::LogError("PlayerLevel error " + std::to_string(value));
        value = std::clamp<int32_t>(value, 1, LevelTables::kMaxLevel);
    }
    // Stores the level as an integer, the kind Awake expects. The piggy bank's cap does not follow
    // by itself: a caller that wants it to has to call UpdatePiggyBankCap.
    playerLevel = value;
    PlayerPrefs::SetInt(kPlayerLevelKey, value);
    Log("PlayerLevel " + std::to_string(value));
}

void DataManager::SetPiggyBankCoins(int64_t value) {
    // The cap applies when the balance is written. A stored balance above it is loaded as it is,
    // and is cut at the next write.
    value = std::min(value, PiggyBankCap::maxCoins);
    piggyBankCoins = value;
    StoreDecimal(kPiggyBankCoinsKey, value);
    Log("PiggyBankCoins " + std::to_string(value));
}

std::string DataManager::FirstPlayDateTime() const {
    return PlayerPrefs::GetString(kFirstPlayDateTimeKey, DateTime::Now().ToString());
}

void DataManager::SetFirstPlayDateTime(const std::string& text) { PlayerPrefs::SetString(kFirstPlayDateTimeKey, text); }

// Grants at most one level per call and keeps the surplus. With 90 points, 250 added and 100
// needed, the level rises once and 240 points remain for the next call to check.
void DataManager::AddExp(int64_t exp) {
    if (exp < 0) {
        Debug::LogError("AddExp error " + std::to_string(exp));
        return;
    }
    SetPlayerExp(SaturatingAdd(playerExp, exp));
    const int64_t need = GetExpToLevelUP(playerLevel);
    if (playerExp >= need) {
        // Uses the need read for the old level, so the subtraction comes before EarnLevelUp raises
        // the level.
        SetPlayerExp(playerExp - need);
        EarnLevelUp();
    }
}

void DataManager::EarnLevelUp() {
    if (playerLevel >= LevelTables::kMaxLevel) {
        Debug::LogError("PlayerLevelUp error " + std::to_string(playerLevel));
        return;
    }
    // Read before the level changes: going from 4 to 5 pays level 4's reward, while the queued
    // entry carries level 5.
    const int64_t reward = GetLevelUpFreeCoins();  // for the level being left
    SetPlayerLevel(playerLevel + 1);
    // Stored as a due at once, so the reward survives if the game closes before the level-up is
    // shown; the next start pays it.
    const int64_t due = AddDue("levelUp", reward, CoinFlow::Reward);
    pendingLevelUps.push_back({playerLevel, reward, due});
    UpdatePiggyBankCap();
    Log("level " + std::to_string(playerLevel) + " earned, reward " + std::to_string(reward));
}

// Shows one earned level-up per call, oldest first. The level itself was already raised and stored
// by EarnLevelUp, so this changes no wallet or level.
void DataManager::PlayerLevelUp() {
    if (pendingLevelUps.empty()) {
        Log("PlayerLevelUp: no level-up earned to show");
        return;
    }
    const EarnedLevelUp earned = pendingLevelUps.front();
    pendingLevelUps.pop_front();
    // May lag behind playerLevel while further level-ups wait in the queue.
    shownLevel_ = earned.level;
    Log("PlayerLevelUp " + std::to_string(earned.level) + ", reward " + std::to_string(earned.reward));
    // The plane pays the stored reward at the end of its animation.
    Dele_ShowLevelUp.Raise(earned.level, earned.reward, earned.due);
    Dele_PlayerLevelUp.Raise();
    UpdatePiggyBankCap();
}

void DataManager::UpdatePiggyBankCap() {
    // The cap is shared static state derived from the level, so it has to be refreshed after the
    // level changes and before SetPiggyBankCoins relies on it.
    PiggyBankCap::maxCoins = StoreValues::GetMaxPiggyBankCoins(playerLevel);
}

void DataManager::CheckDailyFreeSpin() {
    // Keyed by the whole date (days since 1 January 2019), so 29 February 2024 and 1 March 2023 are different
    // days. A clock set back finds a grant dated after today: that day counts as today's grant, so nothing is
    // granted twice and the next grant comes at the next midnight of the clock as it now reads.
    const int64_t today = DateTime::Now().DayNumber() - DateTime{2019, 1, 1}.DayNumber();
    // A stored day that cannot be read (text, or before 2019) is logged and taken as today: the player may
    // miss one day's spins, never get them twice.
    const int64_t last = PlayerPrefs::HasKey(kLastDailyFreespinDaysKey)
                             ? PlayerPrefs::GetCheckedInt(kLastDailyFreespinDaysKey, today, 0, std::numeric_limits<int64_t>::max())
                             : -1;
    // Returns before a date is written, so the day is not used up: a player who reaches level 10
    // later today still gets the spins at the next check.
    if (playerLevel < kDailyFreespinLevel) return;
    if (last > today) {
        Log("daily free spins dated after today (" + std::to_string(last) + " > " + std::to_string(today) +
            "): the clock was set back");
        // With a stored day of 100 and today at 98, the date becomes 98 and the next grant falls
        // on day 99 instead of 101.
        PlayerPrefs::SetInt(kLastDailyFreespinDaysKey, today);
        return;
    }
    if (last == today) {
        PlayerPrefs::SetInt(kLastDailyFreespinDaysKey, today);  // a damaged value is mended, logged once
        return;
    }
    // Set, not added to, so unused spins do not pile up from day to day. A profile with no stored
    // day has last = -1 and gets its first grant here.
    dailyFreespinCount = kDailyFreespinGrant;
    PlayerPrefs::SetInt(kLastDailyFreespinDaysKey, today);
    Log("daily free spins " + std::to_string(dailyFreespinCount));
}

void DataManager::TestLVUP() {
    if (!Application::developerMode) return;
    // Stops at the last level: three levels below it, the jump is 3 instead of 10.
    const int64_t raised = std::min<int64_t>(int64_t{playerLevel} + kTestLevelUpLevels, LevelTables::kMaxLevel);
    SetPlayerLevel(static_cast<int32_t>(raised));
    shownLevel_ = playerLevel;  // the banners that follow the level-up read the level shown
    Dele_PlayerLevelUp.Raise();
    // Shown only: this hook's reward is never credited (no due stands behind it).
    Dele_ShowLevelUp.Raise(playerLevel, kTestLevelUpReward, 0);
    Log("TestLVUP " + std::to_string(playerLevel) + ", shown reward " + std::to_string(kTestLevelUpReward));
}

void DataManager::ShowMeTheMoney() {
    if (!Application::developerMode) return;
    // Goes through the normal credit path, so unlike SetTotalCoins these coins also count in the
    // run's totals.
    Credit(100000000, CoinFlow::Developer);
    CreditDiamonds(1000, CoinFlow::Developer);
}
