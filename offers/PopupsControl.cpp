/*
 * Opens, fills, counts down and closes the sale popups, keeping one open at a time. Awake builds
 * the table from sale kind to popup and binds the two buttons of each; Start then asks the
 * calendar which popup may show, so Awake must have run. ShowSalePopups records the popup in
 * open_, and OnBuy and OnClose answer for that one alone. Closing a money offer can write a new
 * show time to Time_Manager, while buying goes to IAPManager or the coin store and leaves the show
 * times as they are.
 */
#include "offers/PopupsControl.h"

#include "economy/StoreValues.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "hud/StorePanel.h"
#include "offers/SaleCalendar.h"
#include "offers/Time_Manager.h"
#include "services/AnimTool.h"
#include "services/MyExtension.h"
#include "store/IAPManager.h"
#include "store/UIShopPanel.h"

PopupsControl* PopupsControl::instance = nullptr;

namespace {
void SetText(Text* text, const std::string& value) {
    if (text) text->text = value;
}
// The popups share the child names of their controls, so one search by name serves them all; a
// null popup or a missing child gives null.
Button* ButtonIn(GameObject* popup, const char* name) {
    GameObject* found = popup ? popup->FindDeep(name) : nullptr;
    return found ? found->GetComponent<Button>() : nullptr;
}
}  // namespace

// Depends on NowSaleType, the sale itself, and not on the PopupSaleType that ShowSalePopups reads:
// the bonus does not need a popup to be due.
float PopupsControl::GetShopExtraRate() {
    return Time_Manager::Instance && Time_Manager::Instance->NowSaleType != SaleTime::Null ? 2.0f : 0.0f;
}

// An empty result steers both users: FillOffer leaves the texts alone, and OnBuy opens the coin
// store instead of starting a purchase.
std::optional<ProductId> PopupsControl::ProductOf(SaleTime st) {
    switch (st) {
        case SaleTime::HappyHour: return ProductId::zel_happyhour_2p9;
        case SaleTime::LimitedTimeOffer: return ProductId::zel_limited_1p9;
        case SaleTime::HotWeekend: return ProductId::zel_hotweekend_9p9;
        case SaleTime::WelcomeOffer: return ProductId::zel_welcome_4p9;
        case SaleTime::DealOfTheMonth: return ProductId::zel_dealofthemonth_9p9;
        default: return std::nullopt;
    }
}

GameObject* PopupsControl::OpenPopup() const { return open_; }

// Null is a request rather than a sale: it is replaced by PopupSaleType, read after GetTimeState.
// Another value is shown as given, without asking here whether it is due.
void PopupsControl::ShowSalePopups(SaleTime st) {
    if (st == SaleTime::Null) {
        if (!Time_Manager::Instance) return;
        Time_Manager::Instance->GetTimeState();
        st = Time_Manager::Instance->PopupSaleType;
        // An ordinary day, or an offer closed until later: nothing to show.
        if (st == SaleTime::Null) return;
    }
    const int index = static_cast<int>(st);
    GameObject* popup = index >= 0 && index < kSaleTimeCount ? SalePopups[index] : nullptr;
    // Without a popup the banner callback still runs, and a popup that is already open stays as it
    // is.
    if (!popup) {
        Debug::LogError("cur saletime " + std::string(SaleTimeName(st)));
        if (ShowSaleTimeObj) ShowSaleTimeObj(st);
        return;
    }
    // The earlier popup is hidden directly rather than through ClosePopup, so the mask stays up
    // for the new one and no show time moves.
    if (open_ && open_ != popup) {
        open_->SetActive(false);
        open_ = nullptr;
    }
    if (Mask) Mask->SetActive(true);
    open_ = popup;
    popup->localPosition = Vector3::zero();
    if (AnimTool::instance) AnimTool::instance->ScaleOpen(popup);
    else popup->SetActive(true);
    // OnBuy and OnClose leave the pressed button disabled, so a popup opened a second time needs
    // both switched on again, or it would not respond.
    for (const char* name : {"btnCommonBuy", "btnCommonClose"})
        if (Button* b = ButtonIn(popup, name)) b->interactable = true;
    UIShopPanel::UpdateNewValues(UIShopPanel::CurrentLevel());
    FillOffer(st);
    if (ShowSaleTimeObj) ShowSaleTimeObj(st);
}

// Coins and price follow from the product and the player's current level. A negative position has
// no price to look up, so the price text is emptied.
void PopupsControl::FillOffer(SaleTime st) {
    const std::optional<ProductId> product = ProductOf(st);
    if (!product) return;
    const int level = UIShopPanel::CurrentLevel();
    const int64_t coins = Time_Manager::OfferCoins(*product, level);
    const int position = Time_Manager::OfferPosition(*product, level);
    const std::string price = position >= 0 ? StoreValues::GetUsdText(position) : "";
    auto fill = [&](int64_t& field, Text* coinText, Text* priceText) {
        field = coins;
        SetText(coinText, MyExtension::ToStringN0(coins));
        SetText(priceText, price);
    };
    // HotWeekend has a product but no case here, so its coin count and texts keep their values.
    switch (st) {
        case SaleTime::HappyHour: fill(HappyHourCoins, txtHappyHourCoins, txtHappyHourOriPrice); break;
        case SaleTime::LimitedTimeOffer: fill(LimitedCoins, txtLimitedCoins, txtLimitedOriPrice); break;
        case SaleTime::DealOfTheMonth: fill(DealOfTheMonthCoins, txtDealOfTheMonthCoins, txtDealOfTheMonthOriPrice); break;
        case SaleTime::WelcomeOffer: fill(WelcomeCoins, txtWelcomeCoins, txtWelcomeOriPrice); break;
        default: break;
    }
}

// Clearing open_ first makes OnBuy and OnClose ignore taps while the popup is still closing. The
// popup must not be null; both callers check that before the call.
void PopupsControl::ClosePopup(GameObject* popup) {
    if (open_ == popup) open_ = nullptr;
    if (AnimTool::instance) AnimTool::instance->ScaleClose(popup);
    else popup->SetActive(false);
    if (Mask) Mask->SetActive(false);
}

void PopupsControl::OnBuy(SaleTime st) {
    GameObject* popup = st == SaleTime::HotWeekend ? HotWeekend : SalePopups[static_cast<int>(st)];
    // Only the open popup answers, once: a second tap during the closing does nothing.
    if (!popup || popup != open_) return;
    // Disabled before the purchase starts, so another tap cannot start a second one; the refusal
    // below turns it on again and leaves the popup open.
    if (Button* b = ButtonIn(popup, "btnCommonBuy")) b->interactable = false;
    if (std::optional<ProductId> product = ProductOf(st)) {
        if (!IAPManager::IsSellable(*product)) {
            // A product that grants nothing now is not sold: the tap does nothing.
            if (Button* b = ButtonIn(popup, "btnCommonBuy")) b->interactable = true;
            return;
        }
        if (IAPManager* iap = IAPManager::Instance()) iap->BuyProducts(*product);
    } else if (StorePanel::coinStore) {
        StorePanel::coinStore->ShowPanel(true);
    }
    // The popup closes once the request is made, without looking at its outcome, and no show time
    // is pushed, unlike in OnClose.
    ClosePopup(popup);
}

void PopupsControl::OnClose(SaleTime st) {
    GameObject* popup = st == SaleTime::HotWeekend ? HotWeekend : SalePopups[static_cast<int>(st)];
    if (!popup || popup != open_) return;
    if (Button* b = ButtonIn(popup, "btnCommonClose")) b->interactable = false;
    if (Time_Manager* calendar = Time_Manager::Instance) {
        const DateTime now = calendar->CalendarNow();
        switch (st) {
            case SaleTime::LimitedTimeOffer:
                // The old show time tells whether the offer was already put off today. Closed at
                // 10:00 on the 15th with a show time from last month, it may return at 10:30;
                // closed again at 11:00, it finds today's date stored and waits until 11:00 on the
                // 16th, when the day of the sale is over.
                calendar->SetLimitShowTime(SaleCalendar::PushMonthly(calendar->LimitShowTime(), now));
                break;
            case SaleTime::DealOfTheMonth:
                calendar->SetDealOfTheMonthShowTime(SaleCalendar::PushMonthly(calendar->DealOfTheMonthShowTime(), now));
                break;
            case SaleTime::WelcomeOffer: {
                const DateTime next = SaleCalendar::PushWelcome(calendar->WelcomeShowTime(), now, Time_Manager::FirstPlay());
                if (next == now.AddSeconds(60 * 60)) Debug::LogError("WelcomeShowTime60");
                calendar->SetWelcomeShowTime(next);
                break;
            }
            default: break;  // happy hour shows again at the next opening of the store in happy hour
        }
    }
    ClosePopup(popup);
    // Runs after the new show time is stored, so that the calendar can take it into account.
    if (Time_Manager::Instance) Time_Manager::Instance->GetTimeState();
}

// The chain writes one countdown at most, which is enough with one popup open at a time; holiday
// popups have none. Happy hour is timed by DateTime::Now(), the others by CalendarNow().
void PopupsControl::UpdateCountdowns() {
    Time_Manager* calendar = Time_Manager::Instance;
    if (!calendar) return;
    const DateTime now = calendar->CalendarNow();
    if (HappyHour && HappyHour->activeSelf()) {
        SetText(HappyHourEndTime, SaleCalendar::CountdownText(DateTime::Now(), SaleCalendar::HappyHourEnd(DateTime::Now())));
    } else if (Limited && Limited->activeSelf()) {
        // The limited offer and the deal of the month each belong to a single day, so both count
        // down to the next midnight: at 21:30:00 the text reads 02:30:00.
        SetText(LimitedEndTime, SaleCalendar::CountdownText(now, SaleCalendar::Tomorrow(now)));
    } else if (DealOfTheMonth && DealOfTheMonth->activeSelf()) {
        SetText(DealOfTheMonthEndTime, SaleCalendar::CountdownText(now, SaleCalendar::Tomorrow(now)));
    } else if (Welcome && Welcome->activeSelf()) {
        // The welcome offer's countdown runs to the end of its period, so it never shows a sale that is over.
        SetText(WelcomeEndTime, SaleCalendar::CountdownText(now, SaleCalendar::WelcomeEnd(Time_Manager::FirstPlay())));
    }
}

void PopupsControl::Awake() {
    instance = this;
    // The table is rebuilt from the named fields before the loop below reads it. A kind without an
    // entry stays null and is skipped there.
    SalePopups.fill(nullptr);
    SalePopups[int(SaleTime::LimitedTimeOffer)] = Limited;
    SalePopups[int(SaleTime::HappyHour)] = HappyHour;
    SalePopups[int(SaleTime::DealOfTheMonth)] = DealOfTheMonth;
    SalePopups[int(SaleTime::WelcomeOffer)] = Welcome;
    SalePopups[int(SaleTime::MerryChristmas)] = Christmas;
    SalePopups[int(SaleTime::EasterDay)] = EasterDay;
    SalePopups[int(SaleTime::NewYear)] = NewYear;
    SalePopups[int(SaleTime::Halloween)] = Halloween;
    SalePopups[int(SaleTime::StPatricksDay)] = StPatricksDay;
    SalePopups[int(SaleTime::ValentinesDay)] = ValentinesDay;
    SalePopups[int(SaleTime::ThanksgivingDay)] = ThanksgivingDay;
    // The extra turn past the end of the table handles HotWeekend, which has no slot. Each handler
    // captures its own st, so a tap is answered for the right sale.
    for (int i = 0; i <= kSaleTimeCount; ++i) {
        const SaleTime st = i == kSaleTimeCount ? SaleTime::HotWeekend : static_cast<SaleTime>(i);
        GameObject* popup = i == kSaleTimeCount ? HotWeekend : SalePopups[i];
        if (!popup) continue;
        BindClick(ButtonIn(popup, "btnCommonBuy"), this, [this, st] { OnBuy(st); });
        BindClick(ButtonIn(popup, "btnCommonClose"), this, [this, st] { OnClose(st); });
        popup->localPosition = Vector3::zero();
        popup->SetActive(false);
    }
    // The weekend offer's product grants nothing, so it is not sold.
    if (Button* buy = ButtonIn(HotWeekend, "btnCommonBuy"))
        buy->gameObject->SetActive(IAPManager::IsSellable(ProductId::zel_hotweekend_9p9));
    if (Mask) Mask->SetActive(false);
    UIShopPanel::Dele_OnStoreOpen.Add(this, [this] {
        if (Time_Manager::Instance && Time_Manager::Instance->IsHappyHour()) ShowSalePopups(SaleTime::HappyHour);
    });
}

void PopupsControl::Start() {
    gameObject->localPosition = Vector3::zero();
    ShowSalePopups(SaleTime::Null);
}

void PopupsControl::Update() { UpdateCountdowns(); }

// The comparison matters when another page has already put itself in instance: the end of the old
// page must not clear it.
void PopupsControl::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PopupsControl::References(ReferenceVisitor& v) {
    REFERENCES(v, Limited, LimitedEndTime, txtLimitedCoins, txtLimitedOriPrice, HappyHour, HappyHourEndTime,
               txtHappyHourCoins, txtHappyHourOriPrice, DealOfTheMonth, DealOfTheMonthEndTime, txtDealOfTheMonthCoins,
               txtDealOfTheMonthOriPrice, Welcome, WelcomeEndTime, txtWelcomeCoins, txtWelcomeOriPrice, HotWeekend,
               HotWeekendEndTime, txtHotWeekendCoins, txtHotWeekendOriPrice, Christmas, EasterDay, NewYear, Halloween,
               StPatricksDay, ValentinesDay, ThanksgivingDay, SalePopups, Mask, open_);
}
