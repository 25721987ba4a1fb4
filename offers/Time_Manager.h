#pragma once
// The sale calendar, on the persistent object "GameManager": which sale is current by the local date and
// time, whether the weekend's happy hour is on, when each offer popup may show again, the advert
// cool-down, and the grants of the four offer products.
//
// The sale follows the clock: it is recomputed every second of game time, so a sale that starts at
// midnight starts in a running game and one that ends, ends; the coin store's bonus (UIShopPanel::extraRate)
// follows it. Which sale is current is a matter of dates only; the stored show-again moments decide only
// whether an offer's popup may be shown.
#include <cstdint>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "economy/ProductId.h"
#include "offers/SaleCalendar.h"
#include "offers/SaleTime.h"

class Time_Manager : public Component {
public:
    COMPONENT(Time_Manager)

    static constexpr const char* kWelcomeShowTimeKey = "WelcomeShowTime";
    static constexpr const char* kLimitShowTimeKey = "LimitShowTime";
    static constexpr const char* kDealOfTheMonthShowTimeKey = "DealOfTheMonthShowTime";
    static constexpr const char* kHappyHourShowTimeKey = "HappyHourShowTime";
    static constexpr const char* kSecondsKey = "Seconds";
    // An interstitial is refused while the last one permitted is this many seconds old or less.
    static constexpr int64_t kAdvertMargin = 9;

    static Time_Manager* Instance;

    static constexpr DateTime BaseTime{2019, 1, 1, 0, 0, 0};
    // The current sale (what the store pays for), Null when none.
    SaleTime NowSaleType = SaleTime::Null;
    // The sale whose popup may be shown now (a closed offer waits for its moment), Null when none.
    SaleTime PopupSaleType = SaleTime::Null;
    // Days added to the date by the developer key M; 0 in a player's game.
    int32_t day = 0;

    // The stored show-again moments (a missing one: a day ago, so the offer may show; an unreadable one:
    // the same, logged).
    DateTime WelcomeShowTime() const;
    void SetWelcomeShowTime(const DateTime& t);
    DateTime LimitShowTime() const;
    void SetLimitShowTime(const DateTime& t);
    DateTime DealOfTheMonthShowTime() const;
    void SetDealOfTheMonthShowTime(const DateTime& t);
    DateTime HappyHourShowTime() const;
    void SetHappyHourShowTime(const DateTime& t);

    // The calendar's moment: the local date and time plus `day` days.
    DateTime CalendarNow() const;
    // The player's first play (now when the profile has none or it cannot be read).
    static DateTime FirstPlay();

    // Recompute NowSaleType and PopupSaleType, and the coin store's sale bonus.
    void GetTimeState();
    // Weekend evening, and the happy hour's moment has come.
    bool IsHappyHour() const;
    // Whether an interstitial advert may be shown now (and if so, the mark of this one is stored).
    bool ADCD();
    // The show-again moments after a completed purchase of an offer.
    void OnPurchaseComplete(ProductId id);

    // The coins an offer product grants at a level (the store's packs at that level); 0 for any other.
    static int64_t OfferCoins(ProductId id, int level);
    // The store position whose coins and price an offer takes at a level, -1 for a product that is no offer.
    static int OfferPosition(ProductId id, int level);

    void Awake() override;
    // Developer keys: M a day on the calendar, H the store's opening (happy hour's popup in happy hour).
    void Update() override;
    void OnDestroy() override;

private:
    DateTime ReadShowTime(const char* key) const;
};
