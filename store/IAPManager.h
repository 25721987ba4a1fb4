#pragma once
// The purchase bridge: the game's side of the purchase service. It registers every product, starts a
// purchase when a buy control is pressed and, when the service reports one completed, grants what the
// product stands for through the money door, exactly once per transaction, and tells the interested parts.
//
// The products the stores do not own (the piggy bank, the offers, the lucky card's second chance) are
// granted by the part that owns them: it registers its ProductGrant here when it is created.
//
// Every purchase has a row in the profile's purchase journal (PurchaseJournal) from the moment it starts.
// A coin or diamond pack's amount is fixed there as the store showed it (the sale bonus included), so a
// level-up before the purchase completes changes nothing; what a part's own product grants is asked of
// that part when it is granted. The grant is one step of the profile: the wallet, the owner's changes and
// the row marked granted. A completion of a transaction already granted, of a product the game does not
// sell or with an amount out of all measure is refused, logged and grants nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "economy/ProductId.h"
#include "store/PurchaseJournal.h"
#include "store/PurchaseService.h"

class IAPManager : public Component, public PurchaseService::Listener {
public:
    COMPONENT(IAPManager)
    IAPManager() = default;
    // A copy has no service of its own: it starts one when it wakes.
    IAPManager(const IAPManager& o) : Component(o), PurchaseService::Listener() {}
    ~IAPManager() override;

    // Every product, in the order they are registered with the service.
    static constexpr std::array<ProductId, kProductIdCount> ProductsIDs = {
        ProductId::zel_coin2_2p9,   ProductId::zel_gem_2p9,       ProductId::zel_coin_4p9,
        ProductId::zel_gem_4p9,     ProductId::zel_coin_5p9,      ProductId::zel_gem_5p9,
        ProductId::zel_coin3_9p9,   ProductId::zel_gem_9p9,       ProductId::zel_coin_14p9,
        ProductId::zel_gem_14p9,    ProductId::zel_coin4_19p9,    ProductId::zel_gem_19p9,
        ProductId::zel_coin_29p9,   ProductId::zel_gem_29p9,      ProductId::zel_coin5_49p9,
        ProductId::zel_gem_49p9,    ProductId::zel_coin6_99p9,    ProductId::zel_gem_99p9,
        ProductId::zel_piggybank_2p9, ProductId::zel_luckycard_1p9, ProductId::zel_happyhour_2p9,
        ProductId::zel_limited_1p9, ProductId::zel_hotweekend_9p9, ProductId::zel_welcome_4p9,
        ProductId::zel_dealofthemonth_9p9};
    // Amounts no purchase can grant: a completion asking for more is refused as a fault.
    static constexpr int64_t kMaxPurchaseDiamonds = 10000;
    static int64_t MaxPurchaseCoins();

    // What a completed purchase of a product owned outside the stores grants.
    struct ProductGrant {
        // The coins the product grants now (0: it grants nothing now, so it is not sold).
        std::function<int64_t()> coins;
        // Changes of the profile that belong to the grant and must be stored with it (the piggy bank empties
        // in the same step as its balance is paid). Runs inside the grant's atomic step.
        std::function<void()> apply;
        // The show after the grant has been stored (messages, coin flights, closing a panel).
        std::function<void()> after;
    };

    static IAPManager* instance;
    // The bridge of the persistent object "GameManager", attached on first use (none without that object).
    static IAPManager* Instance();

    // Raised with the product of every completed and granted purchase, after its grant.
    Event<ProductId> Dele_OnPurchaseComplete;

    // Start the purchase of a product (every buy control of the game calls this). Nothing starts before
    // the service is ready, nor for a product that grants nothing now.
    void BuyProducts(ProductId id);
    // The service is ready to sell.
    bool IsInitialized() const { return service_ && service_->IsReady(); }
    // The desktop's store is our own sandbox: neither Google Play nor the Amazon app store.
    static bool IsGoogleIAP() { return false; }
    static bool IsAmzIAP() { return false; }
    PurchaseService* Service() const { return service_.get(); }
    // What a purchase of the product would grant now and in which wallet ("coins" or "diamonds"): a
    // pack's coins with the sale bonus, a pack's diamonds, or the owner's coins (0 without an owner).
    static int64_t AmountNow(ProductId id, std::string* wallet = nullptr);
    // The dialog's words for a product: its amount and its price.
    static PurchaseService::Description Describe(ProductId id);
    // Whether a product would grant something if bought now; the buy controls of a product that would not
    // are not offered.
    static bool IsSellable(ProductId id);
    // The owner of a product registers what it grants; Clear when it goes away.
    static void SetProductGrant(ProductId id, ProductGrant grant);
    static void ClearProductGrant(ProductId id);

    // ---- the service's callbacks ----
    void OnInitialized() override;
    void OnInitializeFailed(const std::string& reason) override;
    void OnPurchaseCompleted(const std::string& transaction, const std::string& product) override;
    void OnPurchaseFailed(const std::string& transaction, const std::string& product,
                          const std::string& reason) override;
    void OnPurchaseDeferred(const std::string& transaction, const std::string& product) override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Grants an approved purchase once: wallet, owner's changes and the row's state in one step, then the
    // show and Dele_OnPurchaseComplete. A product whose owner is not there waits, approved.
    void Grant(PurchaseRecord record);
    // Approved purchases left by an earlier run (or waiting for their owner) are granted now.
    void GrantApproved(std::optional<ProductId> only = std::nullopt);
    void Refuse(PurchaseRecord* record, const std::string& transaction, const std::string& why);
    void Show(ProductId id, bool ownerShows);

    std::unique_ptr<PurchaseService> service_;
};
