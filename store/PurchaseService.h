#pragma once
// The purchase service the game sells through: products are registered by their identifiers, a purchase
// is started by name and answered later, on the main loop, by callbacks. The desktop game has no platform
// store, so the service is our own sandbox store running in the game's process: it takes no payment and
// asks the player to confirm each purchase in a dialog (SandboxPurchaseService), or answers by itself for
// scripted and automatic runs (ScriptedPurchaseService).
//
// The store keeps its own books in the profile ("purchaseStore" rows), as a real store keeps them on its
// server: a purchase paid and not yet finished by the game is delivered again when the service next
// starts, so a game that stops between the payment and the grant still grants it. Only the game's answer
// FinishTransaction ends a paid transaction.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct StoredRecord;

class PurchaseService {
public:
    // What the service tells the game. Every call comes from Update, on the main loop.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnInitialized() = 0;
        virtual void OnInitializeFailed(const std::string& reason) = 0;
        // The purchase is paid: the game grants it and answers FinishTransaction.
        virtual void OnPurchaseCompleted(const std::string& transaction, const std::string& product) = 0;
        virtual void OnPurchaseFailed(const std::string& transaction, const std::string& product,
                                      const std::string& reason) = 0;
        // Waits for an answer that comes later (it may still complete).
        virtual void OnPurchaseDeferred(const std::string& transaction, const std::string& product) = 0;
    };

    // A transaction as the store keeps it.
    enum class State { Asked, Deferred, Paid, Finished, Failed };
    struct Transaction {
        int64_t seq = 0;  // its row in the store's books
        std::string id;
        std::string product;
        State state = State::Asked;
        std::string reason;  // why it failed
    };
    // What the dialog shows of a product: its title ("20,000 COINS"), price ("$2.99") and picture.
    struct Description {
        std::string title;
        std::string price;
        std::string picture;
    };

    static constexpr const char* kTable = "purchaseStore";
    static constexpr const char* kDeclined = "declined";

    virtual ~PurchaseService() = default;
    PurchaseService(const PurchaseService&) = delete;
    PurchaseService& operator=(const PurchaseService&) = delete;

    // "sandbox", or the scripted answer ("approve", "decline", "defer", "fail", "duplicate").
    virtual std::string Mode() const = 0;

    // Registers the products and starts; OnInitialized (or OnInitializeFailed) follows from Update after
    // readySeconds.
    void Initialize(const std::vector<std::string>& products, Listener* listener);
    bool IsReady() const { return ready_; }
    // The products registered, in their order.
    const std::vector<std::string>& Products() const { return products_; }
    // Registered with the service.
    bool IsAvailable(const std::string& product) const;
    // Starts a purchase; answers its transaction id ("" when the service cannot start one: not ready, an
    // unregistered product, or the store's books refused the row).
    std::string BuyProduct(const std::string& product);
    // The game has granted a paid purchase (or refused it for good): the transaction ends.
    void FinishTransaction(const std::string& id);
    // Delivers what is due (the service's clock runs on game seconds).
    void Update(float seconds);

    // The answers to a purchase waiting for one (the dialog's buttons, the scripted answers, tests). Approve
    // takes the payment and delivers the completion deliverSeconds later; a deferred purchase can still be
    // approved or declined.
    void Approve(const std::string& id);
    void Decline(const std::string& id) { Fail(id, kDeclined); }
    void Defer(const std::string& id);
    void Fail(const std::string& id, const std::string& reason);
    // Delivers the completion of a paid transaction once more, as a store does after a lost connection.
    void DeliverAgain(const std::string& id);

    std::optional<Transaction> Find(const std::string& id) const;
    // Purchases waiting for an answer (asked or deferred), oldest first.
    std::vector<Transaction> Waiting() const;

    // How a product is shown in the dialog (the bridge sets it).
    std::function<Description(const std::string& product)> describe;
    // Seconds from Initialize to the ready callback, and from a payment to its completion.
    float readySeconds = 0;
    float deliverSeconds = 1.0f;
    // Set: initialisation fails with this reason.
    std::string initFailure;

    // The service the next bridge starts with (the sandbox unless a mode was installed).
    static std::unique_ptr<PurchaseService> Make();
    using Factory = std::function<std::unique_ptr<PurchaseService>()>;
    static void Install(Factory factory);
    // The --purchases option: "approve", "decline", "defer", "fail" or "duplicate" installs the scripted
    // service with that answer; anything else is refused with a message naming the values.
    static bool InstallMode(const std::string& mode, std::string* error);
    static constexpr const char* kModes = "approve, decline, defer, fail, duplicate";

protected:
    PurchaseService() = default;
    // A purchase was started and waits for its answer (the dialog opens, or the scripted answer is set).
    virtual void Ask(const Transaction& transaction) = 0;
    // The service is ready: what it had waiting from before.
    virtual void OnReady(const std::vector<Transaction>& waiting) {}
    // Something to do after a number of seconds of the service's clock.
    void After(float seconds, std::function<void()> call);

private:
    bool Store(Transaction& t);
    void Deliver(const std::string& id);
    static std::string StateName(State state);
    static std::optional<State> ParseState(const std::string& name);
    // One row of the books, or nothing (with an error) when it cannot be read.
    static std::optional<Transaction> Parse(const StoredRecord& row);
    std::vector<Transaction> All() const;

    struct Pending {
        double at;
        std::function<void()> call;
    };
    std::vector<std::string> products_;
    Listener* listener_ = nullptr;
    bool ready_ = false;
    bool started_ = false;
    double clock_ = 0;
    std::vector<Pending> pending_;
};
