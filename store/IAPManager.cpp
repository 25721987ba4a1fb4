/*
 * Sells products through a purchase service and keeps every step of a purchase in the journal, so
 * that a restart or a repeated delivery neither loses it nor pays it twice. BuyProducts records
 * the amount on offer, the service's answers move the record to approved or failed, and Grant
 * credits the wallet and marks the record granted in one atomic step. Packs are paid directly,
 * while other products need a grant that their owner registers in a table shared by the whole
 * program. An approved purchase without its owner waits in the journal. The service's transaction
 * is finished only after the grant is stored or the purchase is refused.
 */
#include "store/IAPManager.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "economy/LevelTables.h"
#include "economy/StoreValues.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "hud/StorePanel.h"
#include "hud/UITopController.h"
#include "profile/DataManager.h"
#include "services/AnimTool.h"
#include "services/GameManager.h"
#include "services/MyExtension.h"
#include "store/UIDiamondShop.h"
#include "store/UIShopPanel.h"

IAPManager* IAPManager::instance = nullptr;

namespace {
constexpr int kCoinsInFlight = 10;
constexpr const char* kCoins = "coins";
constexpr const char* kDiamonds = "diamonds";

// The table is built on first use, so an owner can register before the manager exists. It is
// indexed by the number of the product id, which must be checked against kProductIdCount or come
// from a registered product.
std::array<std::optional<IAPManager::ProductGrant>, kProductIdCount>& Grants() {
    static std::array<std::optional<IAPManager::ProductGrant>, kProductIdCount> grants;
    return grants;
}

bool IsPack(ProductId id) { return IsCoinPack(id) || IsDiamondPack(id); }

bool Registered(ProductId id) {
    return std::find(IAPManager::ProductsIDs.begin(), IAPManager::ProductsIDs.end(), id) != IAPManager::ProductsIDs.end();
}

// The product of a name the service reported, when the game sells it.
std::optional<ProductId> SoldProduct(const std::string& name) {
    const std::optional<ProductId> id = ParseProductId(name);
    // A name that parses is still turned down when the product is not in the registered list.
    return id && Registered(*id) ? id : std::nullopt;
}

// The price in a product's name: "zel_coin_14p9" costs $14.99.
std::string PriceOf(ProductId id) {
    const std::string name(ProductIdName(id));
    // Both searches run from the end because a name may hold earlier underscores and p's. In
    // "zel_piggybank_2p9" the last underscore is at 13 and the last p at 15, so the dollars are
    // the one character "2", and "9" plus the added "9" gives "$2.99". A name whose last p stands
    // before the last underscore has no price and yields an empty text.
    const size_t last = name.rfind('_');
    const size_t p = name.rfind('p');
    if (last == std::string::npos || p == std::string::npos || p < last) return "";
    return "$" + name.substr(last + 1, p - last - 1) + "." + name.substr(p + 1) + "9";
}

const char* OfferTitle(ProductId id) {
    switch (id) {
        case ProductId::zel_welcome_4p9: return "WELCOME OFFER";
        case ProductId::zel_piggybank_2p9: return "PIGGY BANK";
        case ProductId::zel_happyhour_2p9: return "HAPPY HOUR OFFER";
        case ProductId::zel_limited_1p9: return "LIMITED OFFER";
        case ProductId::zel_hotweekend_9p9: return "HOT WEEKEND OFFER";
        case ProductId::zel_luckycard_1p9: return "LUCKY CARD SECOND CHANCE";
        case ProductId::zel_dealofthemonth_9p9: return "DEAL OF THE MONTH";
        default: return "";
    }
}

// Level 1 stands in while there is no profile, so amounts and pack visibility can still be worked
// out.
int PlayerLevel() {
    DataManager* data = DataManager::instance;
    return data ? data->PlayerLevel() : 1;
}
}  // namespace

// The pointer is set by Awake and not here. The answer is null when there is no manager object to
// carry the component, so callers must check it.
IAPManager* IAPManager::Instance() {
    if (instance) return instance;
    GameObject* manager = GameManager::Find();
    if (!manager) return nullptr;
    return manager->GetOrAddComponent<IAPManager>();
}

IAPManager::~IAPManager() = default;

int64_t IAPManager::MaxPurchaseCoins() {
    // Ten times the biggest pack of the last level during a sale: beyond anything the game sells.
    const int64_t biggest = StoreValues::WithSaleBonus(
        StoreValues::GetNewCoinValue(LevelTables::kMaxLevel, ProductId::zel_coin6_99p9), 2.0f);
    // Saturation keeps the cap from wrapping to a small or negative number, which would make Grant
    // refuse ordinary purchases.
    return LevelTables::MultiplySaturated(biggest, 10);
}

// ---- what is sold -------------------------------------------------------------------------------

bool IAPManager::IsSellable(ProductId id) {
    const int index = static_cast<int>(id);
    // The id may be a cast number, so it is checked before anything uses it as an index.
    if (index < 0 || index >= kProductIdCount) return false;
    // A pack the coin store hides at this level only has the placeholder amount: it is not sold.
    if (IsCoinPack(id))
        return StoreValues::IsPackShown(PlayerLevel(), StoreValues::GetGoodsIndex(StoreValues::kCoinProducts, id));
    if (IsDiamondPack(id)) return true;
    // An offer can be bought only while its registered owner reports an amount above zero. With no
    // owner AmountNow gives 0, so the offer is not sold.
    return AmountNow(id) > 0;
}

int64_t IAPManager::AmountNow(ProductId id, std::string* wallet) {
    // The wallet is written before any return, so the caller gets a value even when the amount
    // turns out to be 0. The sale bonus below applies to coin packs alone.
    if (wallet) *wallet = IsDiamondPack(id) ? kDiamonds : kCoins;
    if (IsCoinPack(id)) return StoreValues::WithSaleBonus(UIShopPanel::GetNewCoinValue(id), UIShopPanel::extraRate);
    if (IsDiamondPack(id)) return StoreValues::GetDiamondPackDiamonds(id);
    const int index = static_cast<int>(id);
    if (index < 0 || index >= kProductIdCount) return 0;
    const auto& grant = Grants()[index];
    return grant && grant->coins ? grant->coins() : 0;
}

PurchaseService::Description IAPManager::Describe(ProductId id) {
    std::string wallet;
    const int64_t amount = AmountNow(id, &wallet);
    const std::string amountText = MyExtension::ToStringN0(amount) + (wallet == kDiamonds ? " DIAMONDS" : " COINS");
    const std::string picture = wallet == kDiamonds                        ? "Art/Diamond/96"
                                : id == ProductId::zel_piggybank_2p9       ? "Art/Emoji/1F437/96"
                                : id == ProductId::zel_luckycard_1p9       ? "Art/Card/Back"
                                                                           : "Art/Coin/96";
    // A pack is described by its amount alone, such as "5,000 COINS". An offer puts its title
    // first, as in "WELCOME OFFER: 5,000 COINS", and shows only the title when the amount is 0.
    if (IsPack(id)) return {amountText, PriceOf(id), picture};
    return {std::string(OfferTitle(id)) + (amount > 0 ? ": " + amountText : ""), PriceOf(id), picture};
}

void IAPManager::SetProductGrant(ProductId id, ProductGrant grant) {
    const int index = static_cast<int>(id);
    if (index < 0 || index >= kProductIdCount) return;
    Grants()[index] = std::move(grant);
    // A purchase of this product that waited for its owner is granted once the owner has finished waking.
    if (instance && instance->IsInitialized() && !IsPack(id))
        instance->Invoke("GrantWaiting" + std::to_string(index), 0, [id] {
            if (instance) instance->GrantApproved(id);
        });
}

// After this an approved purchase of the product stays in the journal until a grant is registered
// again.
void IAPManager::ClearProductGrant(ProductId id) {
    const int index = static_cast<int>(id);
    if (index >= 0 && index < kProductIdCount) Grants()[index].reset();
}

// ---- life ---------------------------------------------------------------------------------------

void IAPManager::Awake() {
    instance = this;
    Dele_OnPurchaseComplete.Add(this, [](ProductId) {});
    // The report is worked out from the journal each time it is asked for. Started and approved
    // records count as pending, since neither has been paid or refused.
    StateReport::Add("purchases", this, [this] {
        nlohmann::json pending = nlohmann::json::array();
        nlohmann::json last;
        int64_t granted = 0;
        for (const PurchaseRecord& r : PurchaseJournal::All()) {
            if (r.state == PurchaseJournal::kStarted || r.state == PurchaseJournal::kApproved)
                pending.push_back({{"id", r.id}, {"product", r.product}, {"state", r.state}, {"amount", r.amount},
                                   {"deferred", r.deferred}});
            granted += r.state == PurchaseJournal::kGranted;
            // Overwritten on every pass, so the final record of the journal remains. It stays null
            // when the journal is empty.
            last = {{"id", r.id}, {"product", r.product}, {"state", r.state}, {"amount", r.amount}, {"wallet", r.wallet}};
        }
        return nlohmann::json{{"mode", service_ ? service_->Mode() : ""},
                              {"ready", IsInitialized()},
                              {"pending", pending},
                              {"granted", granted},
                              {"last", last},
                              {"saleBonus", UIShopPanel::extraRate}};
    });
    service_ = PurchaseService::Make();
    service_->describe = [](const std::string& name) {
        const std::optional<ProductId> id = ParseProductId(name);
        // A name that is not a known product is shown as it is, without price or picture.
        return id ? Describe(*id) : PurchaseService::Description{name, "", ""};
    };
    std::vector<std::string> names;
    for (ProductId id : ProductsIDs) names.emplace_back(ProductIdName(id));
    // This comes last because OnInitialized uses service_ and may grant at once. The describe
    // function and the list of names must be in place before the service can answer.
    service_->Initialize(names, this);
}

void IAPManager::Update() {
    if (service_) service_->Update(Time::deltaTime);
}

void IAPManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    // The service was given this component to report to, so it is dropped together with it.
    service_.reset();
}

// ---- buying -------------------------------------------------------------------------------------

void IAPManager::BuyProducts(ProductId id) {
    if (!IsInitialized()) {
        Debug::Log("Purchase is fail, no initialize. (" + ProductIdText(id) + ")");
        return;
    }
    const std::string name(ProductIdName(id));
    // The service is asked about the name, not the id, so an id without a name is stopped first.
    if (name.empty() || !service_->IsAvailable(name)) {
        Debug::Log("Purchase is fail: Id is wrong");
        return;
    }
    if (!IsSellable(id)) {
        Debug::Log("Purchase is fail: " + name + " grants nothing now");
        return;
    }
    PurchaseRecord record;
    record.product = name;
    // The amount is fixed before the store is asked. A coin pack bought during a sale therefore
    // pays its bonus even if the sale ends before the payment is approved.
    record.amount = AmountNow(id, &record.wallet);
    record.level = PlayerLevel();
    record.saleBonus = IsCoinPack(id) ? UIShopPanel::extraRate : 0.0f;
    record.time = DateTime::Now().ToString();
    // The service's transaction id becomes the key under which its later answers find the record.
    // An empty id means nothing was started, so nothing is written.
    record.id = service_->BuyProduct(name);
    if (record.id.empty()) {
        Debug::Log("Purchase is fail: the store did not start " + name);
        return;
    }
    // A failed write does not stop the purchase: OnPurchaseCompleted builds a new record for a
    // transaction the journal does not know.
    if (!PurchaseJournal::Add(record))
        Debug::LogError("Purchase " + record.id + " could not be written to the journal");
    Debug::Log("Purchase started: " + record.id + " " + name + " " + std::to_string(record.amount) + " " + record.wallet);
}

// ---- the service's answers ----------------------------------------------------------------------

void IAPManager::OnInitialized() {
    Debug::Log("Purchase service ready (" + service_->Mode() + ")");
    // Picks up purchases that were approved but not paid in an earlier run.
    GrantApproved();
}

void IAPManager::OnInitializeFailed(const std::string& reason) { Debug::Log("Initializ failed: " + reason); }

// The record may be null when the journal does not know the transaction. A granted record keeps
// its state, because its money has been paid. The transaction is finished in either case, so that
// a refused purchase does not stay open with the service.
void IAPManager::Refuse(PurchaseRecord* record, const std::string& transaction, const std::string& why) {
    Debug::LogError("Purchase refused (" + transaction + "): " + why + "; nothing granted");
    if (record && record->state != PurchaseJournal::kGranted) {
        record->state = PurchaseJournal::kFailed;
        record->reason = why;
        PurchaseJournal::Update(*record);
    }
    if (service_) service_->FinishTransaction(transaction);
}

void IAPManager::OnPurchaseCompleted(const std::string& transaction, const std::string& product) {
    std::optional<PurchaseRecord> record = PurchaseJournal::Find(transaction);
    // A view into record, null when the journal has no entry. It stays null after the emplace
    // further down, so the code from there on must use record.
    PurchaseRecord* row = record ? &*record : nullptr;
    const std::optional<ProductId> id = SoldProduct(product);
    if (!id) return Refuse(row, transaction, "unknown product '" + product + "'");
    // The product paid for must be the one the record was started for, or a cheap purchase could
    // be paid out as a dear one.
    if (row && row->product != product)
        return Refuse(row, transaction, "started for " + row->product + ", completed for " + product);
    if (row && row->state == PurchaseJournal::kGranted) {
        // Delivered again (a lost connection, a restart): it was granted once and is only finished now.
        Debug::LogError("Purchase refused (" + transaction + "): the transaction was seen before and granted");
        if (service_) service_->FinishTransaction(transaction);
        return;
    }
    if (row && row->state == PurchaseJournal::kFailed) {
        Debug::LogError("Purchase refused (" + transaction + "): the transaction was seen before and ended (" +
                        row->reason + ")");
        if (service_) service_->FinishTransaction(transaction);
        return;
    }
    if (!row) {
        // The store has a paid purchase this profile never saw start: it is granted at today's amount.
        record.emplace();
        record->id = transaction;
        record->product = product;
        record->amount = AmountNow(*id, &record->wallet);
        record->level = PlayerLevel();
        record->time = DateTime::Now().ToString();
        PurchaseJournal::Add(*record);
    }
    // Approval is written before Grant runs. If the program stops between the two, the record is
    // found as approved at the next start. A record already approved skips the write and simply
    // tries the grant again, which suits a purchase that was waiting for its owner.
    if (record->state != PurchaseJournal::kApproved) {
        record->state = PurchaseJournal::kApproved;
        record->deferred = false;
        PurchaseJournal::Update(*record);
    }
    Grant(*record);
}

void IAPManager::OnPurchaseFailed(const std::string& transaction, const std::string& product, const std::string& reason) {
    Debug::Log("'" + product + "' Purchase is fail: " + reason);
    std::optional<PurchaseRecord> record = PurchaseJournal::Find(transaction);
    // Only a started purchase can fail. A late failure report must not undo one that is approved
    // or granted.
    if (record && record->state == PurchaseJournal::kStarted) {
        record->state = PurchaseJournal::kFailed;
        record->reason = reason;
        PurchaseJournal::Update(*record);
    }
}

void IAPManager::OnPurchaseDeferred(const std::string& transaction, const std::string& product) {
    Debug::Log("Purchase deferred: " + product);
    std::optional<PurchaseRecord> record = PurchaseJournal::Find(transaction);
    // Deferral is a flag beside the started state, so the purchase can still complete or fail
    // later. A repeated report writes nothing.
    if (record && record->state == PurchaseJournal::kStarted && !record->deferred) {
        record->deferred = true;
        PurchaseJournal::Update(*record);
    }
}

// ---- granting -----------------------------------------------------------------------------------

void IAPManager::GrantApproved(std::optional<ProductId> only) {
    for (const PurchaseRecord& record : PurchaseJournal::InState(PurchaseJournal::kApproved))
        if (!only || record.product == ProductIdName(*only)) Grant(record);
}

// The record is taken by value, so the changes below touch a local copy until
// PurchaseJournal::Update writes them. Every early return without a refusal leaves the journal's
// record approved, to be tried again later.
void IAPManager::Grant(PurchaseRecord record) {
    const std::optional<ProductId> id = SoldProduct(record.product);
    if (!id) return Refuse(&record, record.id, "unknown product '" + record.product + "'");
    // The owner's grant, copied: its show may clear it.
    std::optional<ProductGrant> grant;
    if (!IsPack(*id)) {
        grant = Grants()[static_cast<int>(*id)];
        if (!grant) {
            Debug::Log("Purchase " + record.id + " of " + record.product + " waits for its owner to grant it");
            return;
        }
        // What the owner grants now (an offer's amount does not depend on its popup having been shown);
        // an owner with nothing to grant any more (a lucky-card round already over) pays what was shown.
        const int64_t now = grant->coins ? grant->coins() : 0;
        // If 5,000 was shown at the start and the owner now reports 6,000, then 6,000 is paid. If
        // the owner reports 0, the 5,000 in the record stands.
        if (now > 0) record.amount = now;
        else Debug::Log("Purchase " + record.id + ": " + record.product + " grants nothing now; the amount shown at the start is paid");
    }
    const bool diamonds = record.wallet == kDiamonds;
    const int64_t cap = diamonds ? kMaxPurchaseDiamonds : MaxPurchaseCoins();
    // The amount may come from the stored journal, so it is measured again before it reaches the
    // wallet. Zero and negative amounts are refused as well.
    if (record.amount <= 0 || record.amount > cap)
        return Refuse(&record, record.id, "the amount " + std::to_string(record.amount) + " " + record.wallet +
                                              " is out of measure");
    // The record's wallet chooses which credit call runs, so it must agree with the product. A
    // coin pack recorded with "diamonds" is refused here.
    if (diamonds != IsDiamondPack(*id)) return Refuse(&record, record.id, "the wallet " + record.wallet + " is wrong");
    DataManager* data = DataManager::Instance();
    if (!data) {
        Debug::LogError("Purchase " + record.id + ": no profile to grant it; it waits");
        return;
    }
    // Only the local copy changes here. The journal takes the new state inside the atomic step, so
    // a failed step leaves the purchase approved there.
    record.state = PurchaseJournal::kGranted;
    // The credit, the owner's own effect and the journal entry belong together. If the credit were
    // stored without the entry, the next start would pay the purchase again.
    const bool stored = data->Atomically([&] {
        if (diamonds) data->CreditDiamonds(record.amount, CoinFlow::Purchase);
        else data->Credit(record.amount, CoinFlow::Purchase);
        if (grant && grant->apply) grant->apply();
        PurchaseJournal::Update(record);
    });
    if (!stored) {
        Debug::LogError("Purchase " + record.id + " could not be granted now; it is granted at the next start");
        return;
    }
    // Finished only once the grant is stored. Finishing earlier would give up the service's repeat
    // delivery while the money could still be lost.
    if (service_) service_->FinishTransaction(record.id);
    Debug::Log("Purchase granted: " + record.id + " " + record.product + " " + std::to_string(record.amount) + " " +
               record.wallet);
    Show(*id, grant && grant->after);
    if (grant && grant->after) grant->after();
    // Raised last, so listeners find the wallet credited and the owner's show already begun.
    Dele_OnPurchaseComplete.Raise(*id);
}

// Purely the display of a grant that is already stored. Each object is optional, and a missing one
// only leaves out its part of the show.
void IAPManager::Show(ProductId id, bool ownerShows) {
    AnimTool* anim = AnimTool::instance;
    UITopController* top = UITopController::instance;
    // Goes from the store's interface to its game object and gives null if either the store or its
    // component is missing.
    auto storeObject = [](StorePanel* store) -> GameObject* {
        Component* c = store ? store->AsComponent() : nullptr;
        return c ? c->gameObject : nullptr;
    };
    GameObject* coinStore = storeObject(StorePanel::coinStore);
    GameObject* diamondStore = storeObject(StorePanel::diamondStore);
    if (IsCoinPack(id)) {
        if (anim && top) anim->CoinCollect(top->gameObject->position(), Vector3::zero(), kCoinsInFlight);
        // The store is closed only if it is open, so a purchase granted at startup does not set
        // off a closing move.
        if (coinStore && coinStore->activeSelf()) StorePanel::coinStore->ShowPanel(false);
        if (top && top->UTMask) top->UTMask->SetActive(false);
        return;
    }
    if (IsDiamondPack(id)) {
        if (anim) {
            // The diamonds fly from the store to the counter at the top. Either end falls back to
            // the origin when its object is missing.
            const Vector3 from = diamondStore ? diamondStore->position() : Vector3::zero();
            const Vector3 to = top && top->txtDiamond ? top->txtDiamond->gameObject->position() : Vector3::zero();
            anim->CoinCollect(from, to, kCoinsInFlight, nullptr, AnimTool::kWorldUnit,
                              UIDiamondShop::instance ? UIDiamondShop::instance->sprDiamond : nullptr);
        }
        if (diamondStore && diamondStore->activeSelf()) StorePanel::diamondStore->ShowPanel(false);
        return;
    }
    // The offers' coins fly from the store to the coin box unless their owner shows the grant itself.
    if (!ownerShows && anim)
        anim->CoinCollect(coinStore ? coinStore->position() : Vector3::zero(), Vector3::zero(), kCoinsInFlight);
}
