/*
 * Turns the clock, the player's first play and the stored show-again moments into two answers: the
 * sale the store pays for and the sale whose popup may appear. GetTimeState works out both, once
 * in Awake and then every second, and passes the store its bonus rate. A completed purchase moves
 * the matching show-again moment forward, which the next recomputation picks up. Awake also
 * registers what each offer product grants, and OnDestroy withdraws those grants. The advert
 * cool-down stands apart and shares only the stored preferences.
 */
#include "offers/Time_Manager.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "economy/StoreValues.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/StateReport.h"
#include "offers/PopupsControl.h"
#include "offers/RewardTime.h"
#include "profile/DataManager.h"
#include "services/AnimTool.h"
#include "store/IAPManager.h"
#include "store/UIShopPanel.h"

Time_Manager* Time_Manager::Instance = nullptr;

namespace {
// Awake registers a grant for each of these and OnDestroy clears the same list, so an offer added
// here also needs a position in OfferPosition, or it grants 0 coins.
constexpr ProductId kOfferProducts[] = {ProductId::zel_welcome_4p9, ProductId::zel_happyhour_2p9,
                                        ProductId::zel_limited_1p9, ProductId::zel_dealofthemonth_9p9};
}  // namespace

DateTime Time_Manager::ReadShowTime(const char* key) const {
    // Missing or unreadable: a day ago, so the offer is free to show.
    return RewardTime::ReadDateTime(key, CalendarNow().AddDays(-1));
}

DateTime Time_Manager::WelcomeShowTime() const { return ReadShowTime(kWelcomeShowTimeKey); }
void Time_Manager::SetWelcomeShowTime(const DateTime& t) { RewardTime::WriteDateTime(kWelcomeShowTimeKey, t); }
DateTime Time_Manager::LimitShowTime() const { return ReadShowTime(kLimitShowTimeKey); }
void Time_Manager::SetLimitShowTime(const DateTime& t) { RewardTime::WriteDateTime(kLimitShowTimeKey, t); }
DateTime Time_Manager::DealOfTheMonthShowTime() const { return ReadShowTime(kDealOfTheMonthShowTimeKey); }
void Time_Manager::SetDealOfTheMonthShowTime(const DateTime& t) {
    RewardTime::WriteDateTime(kDealOfTheMonthShowTimeKey, t);
}
DateTime Time_Manager::HappyHourShowTime() const {
    // Happy hour goes by the plain clock, without the developer's day offset.
    return RewardTime::ReadDateTime(kHappyHourShowTimeKey, DateTime::Now().AddDays(-1));
}
void Time_Manager::SetHappyHourShowTime(const DateTime& t) { RewardTime::WriteDateTime(kHappyHourShowTimeKey, t); }

DateTime Time_Manager::CalendarNow() const { return DateTime::Now().AddDays(day); }

DateTime Time_Manager::FirstPlay() {
    DataManager* data = DataManager::Instance();
    if (!data) return DateTime::Now();
    const std::string text = data->FirstPlayDateTime();
    if (std::optional<DateTime> first = DateTime::Parse(text)) return *first;
    Debug::LogError("\"FirstPlayDateTime\" is not a date and time (\"" + text + "\"): taken as now");
    return DateTime::Now();
}

void Time_Manager::GetTimeState() {
    // One reading of the calendar serves both results, so the store's sale and the popup's sale
    // cannot fall on different sides of midnight.
    const DateTime t = CalendarNow();
    const bool welcome = SaleCalendar::InWelcomePeriod(t, FirstPlay());
    const SaleCalendar::ShowTimes shows{LimitShowTime(), DealOfTheMonthShowTime(), WelcomeShowTime()};
    // A closed offer hides its popup until its moment; the store's sale stays with the date.
    NowSaleType = SaleCalendar::SaleAt(t, welcome);
    // A limited-time offer bought at 10:00 moves its moment to 10:00 tomorrow: until then it is
    // held back here, while NowSaleType above still pays for it.
    PopupSaleType = SaleCalendar::SaleAt(t, welcome, &shows);
    UIShopPanel::extraRate = PopupsControl::GetShopExtraRate();
}

bool Time_Manager::IsHappyHour() const { return SaleCalendar::IsHappyHour(DateTime::Now(), HappyHourShowTime()); }

// Permission and bookkeeping are one step: a true answer stores the new mark at once, so call this
// only when an advert is about to be shown. A refusal leaves a valid mark alone, so repeated
// asking does not prolong the wait.
bool Time_Manager::ADCD() {
    const int64_t now = RewardTime::SecondsNow();
    int64_t last = RewardTime::ReadInt(kSecondsKey, 0, 0, std::numeric_limits<int64_t>::max());
    if (last > now) {
        // The clock was set back: the mark is re-dated to now, so adverts wait one margin, not until then.
        PlayerPrefs::SetInt(kSecondsKey, now);
        last = now;
    }
    // The margin itself is still refused: with the mark at 100, second 109 gives 9 and is refused,
    // second 110 gives 10 and passes. A mark just re-dated gives 0, so that call is refused too.
    if (now - last <= kAdvertMargin) {
        Debug::Log("NOAD");
        return false;
    }
    PlayerPrefs::SetInt(kSecondsKey, now);
    Debug::Log("AD");
    return true;
}

void Time_Manager::OnPurchaseComplete(ProductId id) {
    const DateTime now = CalendarNow();
    switch (id) {
        case ProductId::zel_welcome_4p9: SetWelcomeShowTime(SaleCalendar::AddYear(now)); break;
        case ProductId::zel_happyhour_2p9:
            // Three days clear the rest of the weekend but not the next one: bought on Friday at
            // 21:00, the offer returns on Monday at 21:00, and bought on Sunday, on Wednesday. The
            // plain clock is used because IsHappyHour compares against it.
            SetHappyHourShowTime(DateTime::Now().AddDays(3));
            GetTimeState();
            break;
        case ProductId::zel_limited_1p9: SetLimitShowTime(now.AddDays(1)); break;
        case ProductId::zel_dealofthemonth_9p9: SetDealOfTheMonthShowTime(now.AddDays(1)); break;
        default: break;
    }
}

// The result indexes the pack list in OfferCoins, so it has to stay a valid position for that
// level. Below kBigPackLevel the limited offer takes 6 and the welcome and monthly deals 5; from
// that level on they take 8 and 7.
int Time_Manager::OfferPosition(ProductId id, int level) {
    const bool big = level >= StoreValues::kBigPackLevel;
    switch (id) {
        case ProductId::zel_limited_1p9: return big ? 8 : 6;  // the biggest pack shown
        case ProductId::zel_welcome_4p9:
        case ProductId::zel_dealofthemonth_9p9: return big ? 7 : 5;  // the one before it
        case ProductId::zel_happyhour_2p9:
            // Position 1 is hidden from level 40 (its amount a placeholder): the pack shown in its place.
            for (int position = 1; position < StoreValues::kPackCount; ++position)
                if (StoreValues::IsPackShown(level, position)) return position;
            return 0;
        default: return -1;
    }
}

int64_t Time_Manager::OfferCoins(ProductId id, int level) {
    const int position = OfferPosition(id, level);
    // The -1 of a product that is no offer must be caught before it is used as an index.
    return position < 0 ? 0 : StoreValues::UpdateNewValues(level)[position];
}

void Time_Manager::Awake() {
    Instance = this;
    // Each offer grants what its pack is worth at the moment of the grant, whether or not its popup was
    // shown in this run.
    for (ProductId id : kOfferProducts) {
        IAPManager::ProductGrant grant;
        // The level is read when the grant runs, not here, so a player who levels up after Awake
        // receives the coins of the new level. Only the id is captured, so the grant does not
        // depend on this object.
        grant.coins = [id] { return OfferCoins(id, UIShopPanel::CurrentLevel()); };
        grant.after = [] {
            if (AnimTool::instance) AnimTool::instance->CoinCollect(Vector3::zero(), Vector3::zero(), 10);
        };
        IAPManager::SetProductGrant(id, std::move(grant));
    }
    if (IAPManager* iap = IAPManager::Instance())
        iap->Dele_OnPurchaseComplete.Add(this, [this](ProductId id) { OnPurchaseComplete(id); });
    // The sale follows the clock.
    InvokeRepeating("GetTimeState", 1.0f, 1.0f, [this] { GetTimeState(); });
    StateReport::Add("sale", this, [this] {
        // Stays JSON null when no popup is open.
        nlohmann::json popup = nullptr;
        if (PopupsControl::instance)
            if (GameObject* open = PopupsControl::instance->OpenPopup()) popup = open->name;
        const int level = UIShopPanel::CurrentLevel();
        return nlohmann::json{{"kind", SaleTimeName(NowSaleType)},
                              {"popupKind", SaleTimeName(PopupSaleType)},
                              {"storeExtraRate", UIShopPanel::extraRate},
                              {"happyHour", IsHappyHour()},
                              {"popup", popup},
                              {"day", day},
                              {"limitedCoins", OfferCoins(ProductId::zel_limited_1p9, level)},
                              {"happyHourCoins", OfferCoins(ProductId::zel_happyhour_2p9, level)},
                              {"dealOfTheMonthCoins", OfferCoins(ProductId::zel_dealofthemonth_9p9, level)},
                              {"welcomeCoins", OfferCoins(ProductId::zel_welcome_4p9, level)}};
    });
    // The repeating call first fires after a second; this one makes the sale and the store's rate
    // right from the start.
    GetTimeState();
}

void Time_Manager::Update() {
    // Developer aid: a day on, to walk the calendar.
    if (Application::developerMode && !InputField::AnyFocused() && Input::GetKeyDown(KeyCode::M)) {
        // Moves only what goes by CalendarNow; happy hour and the advert mark keep to the real
        // clock.
        ++day;
        GetTimeState();
        Debug::Log("Time_Manager -> day " + std::to_string(day) + ": " + std::string(SaleTimeName(NowSaleType)));
    }
    // Developer aid: what the coin store's opening does (the happy-hour offer in happy hour).
    if (Application::developerMode && !InputField::AnyFocused() && Input::GetKeyDown(KeyCode::H))
        UIShopPanel::Dele_OnStoreOpen.Raise();
}

void Time_Manager::OnDestroy() {
    // The statics and grants belong to the latest instance to wake. An older one destroyed
    // afterwards must leave them alone, or it would strip the offers from its successor.
    if (Instance != this) return;
    Instance = nullptr;
    for (ProductId id : kOfferProducts) IAPManager::ClearProductGrant(id);
    // With no manager left to recompute it, the last sale's bonus would otherwise stay in force.
    UIShopPanel::extraRate = 0.0f;
}
