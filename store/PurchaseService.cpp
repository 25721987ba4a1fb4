/*
 * Carries transactions through their states in the profile's rows and reports to the listener
 * through a queue of timed calls. BuyProduct stores a row as asked and passes it to Ask; Approve,
 * Defer and Fail move it on, and FinishTransaction closes a paid one. These four read the row
 * afresh by its id and check its state first, so an answer to a purchase already settled changes
 * nothing. What the listener hears is queued with After and runs from Update, not inside the call
 * that caused it.
 */
#include "store/PurchaseService.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "store/SandboxPurchaseService.h"
#include "store/ScriptedPurchaseService.h"

namespace {
constexpr const char* kIdPrefix = "tx-";

// A static inside the function is built on first use, so Install works however early it is called.
// While the factory is empty, Make falls back to the sandbox.
PurchaseService::Factory& InstalledFactory() {
    static PurchaseService::Factory factory;
    return factory;
}

// A transaction's id is its row in the store's books, so it is never handed out twice.
std::string IdOf(int64_t seq) { return kIdPrefix + std::to_string(seq); }
// The reverse of IdOf: "tx-12" gives 12. A wrong prefix, no digits, trailing characters as in
// "tx-12a", a number too large for int64_t or one below 1 gives 0, which stands for no row.
int64_t SeqOf(const std::string& id) {
    if (id.rfind(kIdPrefix, 0) != 0) return 0;
    int64_t seq = 0;
    const char* begin = id.data() + std::string_view(kIdPrefix).size();
    const char* end = id.data() + id.size();
    auto [ptr, ec] = std::from_chars(begin, end, seq);
    return ec == std::errc() && ptr == end && seq > 0 ? seq : 0;
}
}  // namespace

std::unique_ptr<PurchaseService> PurchaseService::Make() {
    if (InstalledFactory()) return InstalledFactory()();
    return std::make_unique<SandboxPurchaseService>();
}

void PurchaseService::Install(Factory factory) { InstalledFactory() = std::move(factory); }

// An unknown mode returns before Install, so the factory set earlier stays in place.
bool PurchaseService::InstallMode(const std::string& mode, std::string* error) {
    const std::optional<ScriptedPurchaseService::Answer> answer = ScriptedPurchaseService::ParseAnswer(mode);
    if (!answer) {
        if (error) *error = "--purchases " + mode + " is not a purchase mode; the modes are " + kModes;
        return false;
    }
    Install([a = *answer] { return std::make_unique<ScriptedPurchaseService>(a); });
    return true;
}

// These names are written into the rows; changing one makes the rows already stored with it
// unreadable to ParseState.
std::string PurchaseService::StateName(State state) {
    switch (state) {
        case State::Asked: return "asked";
        case State::Deferred: return "deferred";
        case State::Paid: return "paid";
        case State::Finished: return "finished";
        case State::Failed: return "failed";
    }
    return "asked";
}

// Compares against StateName, so the two directions cannot disagree, but a new state must be added
// to this list as well.
std::optional<PurchaseService::State> PurchaseService::ParseState(const std::string& name) {
    for (State s : {State::Asked, State::Deferred, State::Paid, State::Finished, State::Failed})
        if (StateName(s) == name) return s;
    return std::nullopt;
}

void PurchaseService::Initialize(const std::vector<std::string>& products, Listener* listener) {
    products_ = products;
    listener_ = listener;
    // A second call replaces the products and the listener without queuing another start. The
    // queued call reads listener_ when it runs, so it reaches the latest one.
    if (started_) return;
    started_ = true;
    After(readySeconds, [this] {
        // After a failure ready_ stays false, and BuyProduct keeps answering "".
        if (!initFailure.empty()) {
            if (listener_) listener_->OnInitializeFailed(initFailure);
            return;
        }
        // Set before the callback, so IsReady already answers true inside OnInitialized.
        ready_ = true;
        if (listener_) listener_->OnInitialized();
        // What was paid and never finished (the game stopped before it granted) is delivered again.
        for (const Transaction& t : All())
            if (t.state == State::Paid) Deliver(t.id);
        OnReady(Waiting());
    });
}

bool PurchaseService::IsAvailable(const std::string& product) const {
    return std::find(products_.begin(), products_.end(), product) != products_.end();
}

std::string PurchaseService::BuyProduct(const std::string& product) {
    if (!ready_ || !IsAvailable(product)) return "";
    Transaction t;
    t.product = product;
    // Must come before Ask: the id is made from the row number, which exists only once the row is
    // stored.
    if (!Store(t)) return "";
    Ask(t);
    return t.id;
}

bool PurchaseService::Store(Transaction& t) {
    nlohmann::json row = {{"product", t.product}, {"state", StateName(t.state)}, {"reason", t.reason}};
    KeyValueStore& store = PlayerPrefs::Store();
    // seq 0 marks a transaction without a row: it is appended and gets its id here. With a seq,
    // the same row is rewritten.
    if (t.seq == 0) {
        t.seq = store.AppendRecord(kTable, row.dump());
        t.id = t.seq > 0 ? IdOf(t.seq) : "";
        return t.seq > 0;
    }
    return store.UpdateRecord(kTable, t.seq, row.dump());
}

std::optional<PurchaseService::Transaction> PurchaseService::Parse(const StoredRecord& row) {
    const nlohmann::json j = nlohmann::json::parse(row.data, nullptr, false);
    const std::optional<State> state =
        j.is_object() && j.value("state", nlohmann::json()).is_string() ? ParseState(j["state"]) : std::nullopt;
    // When the row is no object, state is empty and the test stops there, before value(), which
    // would throw on anything but an object.
    if (!state || !j.value("product", nlohmann::json()).is_string()) {
        Debug::LogError("Purchase store: transaction " + IdOf(row.seq) + " cannot be read; it is left alone");
        return std::nullopt;
    }
    return Transaction{row.seq, IdOf(row.seq), j["product"], *state, j.value("reason", std::string())};
}

std::vector<PurchaseService::Transaction> PurchaseService::All() const {
    std::vector<Transaction> all;
    for (const StoredRecord& row : PlayerPrefs::Store().ReadRecords(kTable))
        if (std::optional<Transaction> t = Parse(row)) all.push_back(std::move(*t));
    return all;
}

// The id names its row, so only that row is read, however long the books grow.
std::optional<PurchaseService::Transaction> PurchaseService::Find(const std::string& id) const {
    const int64_t seq = SeqOf(id);
    if (seq == 0) return std::nullopt;
    // For "tx-12" this asks with 11 and a limit of one row. The row that comes back must itself be
    // number 12, otherwise the id counts as unknown.
    const std::vector<StoredRecord> rows = PlayerPrefs::Store().ReadRecords(kTable, seq - 1, 1);
    if (rows.empty() || rows.front().seq != seq) return std::nullopt;
    return Parse(rows.front());
}

std::vector<PurchaseService::Transaction> PurchaseService::Waiting() const {
    std::vector<Transaction> waiting;
    for (const Transaction& t : All())
        if (t.state == State::Asked || t.state == State::Deferred) waiting.push_back(t);
    return waiting;
}

void PurchaseService::Approve(const std::string& id) {
    std::optional<Transaction> t = Find(id);
    if (!t || (t->state != State::Asked && t->state != State::Deferred)) {
        Debug::Log("Purchase store: " + id + " waits for no answer");
        return;
    }
    t->state = State::Paid;
    // Only the local copy says Paid at this point. The stored row is still asked or deferred,
    // which is what lets Fail pass its own state check.
    if (!Store(*t)) {
        // The books could not take the payment: nothing was paid.
        Fail(id, "the store could not record the payment");
        return;
    }
    Debug::Log("Purchase store: paid " + id + " (" + t->product + ")");
    // Queued after the row is stored as paid: if the run ends during the delay, the queue is lost
    // but the start-up pass in Initialize finds the row.
    After(deliverSeconds, [this, id] { Deliver(id); });
}

void PurchaseService::Defer(const std::string& id) {
    std::optional<Transaction> t = Find(id);
    // A purchase already deferred passes too, and the listener is told again.
    if (!t || (t->state != State::Asked && t->state != State::Deferred)) return;
    t->state = State::Deferred;
    Store(*t);
    // The product is copied into the call because t is gone by the time Update runs it.
    After(0, [this, id, product = t->product] {
        if (listener_) listener_->OnPurchaseDeferred(id, product);
    });
}

void PurchaseService::Fail(const std::string& id, const std::string& reason) {
    std::optional<Transaction> t = Find(id);
    // A paid, finished or failed transaction cannot be failed, so a decline that comes after the
    // payment has no effect.
    if (!t || (t->state != State::Asked && t->state != State::Deferred)) return;
    t->state = State::Failed;
    t->reason = reason;
    Store(*t);
    After(0, [this, id, product = t->product, reason] {
        if (listener_) listener_->OnPurchaseFailed(id, product, reason);
    });
}

void PurchaseService::DeliverAgain(const std::string& id) {
    std::optional<Transaction> t = Find(id);
    // Unlike Deliver, this accepts a finished transaction, so the listener can be told of a
    // completion it has already granted and has to recognise the repeat by its id.
    if (!t || (t->state != State::Paid && t->state != State::Finished)) return;
    After(0, [this, id, product = t->product] {
        if (listener_) listener_->OnPurchaseCompleted(id, product);
    });
}

void PurchaseService::Deliver(const std::string& id) {
    const std::optional<Transaction> t = Find(id);
    // Finished in the meantime (delivered again after a restart and granted then).
    if (!t || t->state != State::Paid) return;
    if (listener_) listener_->OnPurchaseCompleted(t->id, t->product);
}

void PurchaseService::FinishTransaction(const std::string& id) {
    std::optional<Transaction> t = Find(id);
    // A second call finds the row finished and returns.
    if (!t || t->state != State::Paid) return;
    t->state = State::Finished;
    Store(*t);
}

void PurchaseService::After(float seconds, std::function<void()> call) {
    // Holds the due time, not the delay: at clock 10 a delay of 1 is stored as 11. A negative
    // delay counts as 0.
    pending_.push_back({clock_ + std::max(0.0f, seconds), std::move(call)});
}

void PurchaseService::Update(float seconds) {
    clock_ += std::max(0.0f, seconds);
    // Calls made by a call wait for the next update; those due run in the order they were made.
    std::vector<Pending> due;
    // Moves the calls not yet due to the front and the due ones to the back, keeping the order
    // within both. At clock 5, due times 4, 6, 5 become 6 | 4, 5: the 6 stays, then 4 and 5 run.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [this](const Pending& p) { return p.at > clock_; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    // The due calls leave pending_ before any of them runs, because a call may use After, and
    // growing the vector during a loop over it would invalidate the loop.
    pending_.erase(split, pending_.end());
    for (Pending& p : due) p.call();
}
