#pragma once
// The offer popups of a lobby page. When the page starts, the popup of the current sale opens over a dim
// mask: the money offers (limited-time, deal of the month, welcome, happy hour) sell a big coin amount
// for a small price through their own products, the holiday popups send the player to the coin store.
// The happy-hour popup opens when the coin store opens on a weekend evening.
//
// Closing an offer only decides when its popup may show again (the calendar keeps those moments); the
// store's sale goes on as long as the date says.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/Component.h"
#include "economy/ProductId.h"
#include "offers/SaleTime.h"

class Button;
class GameObject;
class Text;

class PopupsControl : public Component {
public:
    COMPONENT(PopupsControl)

    static PopupsControl* instance;
    static PopupsControl* Instance() { return instance; }

    // Shows the coin store's holiday banner of a sale. The coin store sets it when it is built (its
    // banners and holiday music are its own); unset, there is no banner to show.
    static inline std::function<void(SaleTime)> ShowSaleTimeObj;

    // The money offers: popup, countdown, coin text, crossed-out price, and the coins last shown.
    GameObject* Limited = nullptr;
    Text* LimitedEndTime = nullptr;
    Text* txtLimitedCoins = nullptr;
    Text* txtLimitedOriPrice = nullptr;
    int64_t LimitedCoins = 0;
    GameObject* HappyHour = nullptr;
    Text* HappyHourEndTime = nullptr;
    Text* txtHappyHourCoins = nullptr;
    Text* txtHappyHourOriPrice = nullptr;
    int64_t HappyHourCoins = 0;
    GameObject* DealOfTheMonth = nullptr;
    Text* DealOfTheMonthEndTime = nullptr;
    Text* txtDealOfTheMonthCoins = nullptr;
    Text* txtDealOfTheMonthOriPrice = nullptr;
    int64_t DealOfTheMonthCoins = 0;
    GameObject* Welcome = nullptr;
    Text* WelcomeEndTime = nullptr;
    Text* txtWelcomeCoins = nullptr;
    Text* txtWelcomeOriPrice = nullptr;
    int64_t WelcomeCoins = 0;
    // A weekend offer whose product grants nothing: it is never opened and has no buy button.
    GameObject* HotWeekend = nullptr;
    Text* HotWeekendEndTime = nullptr;
    Text* txtHotWeekendCoins = nullptr;
    Text* txtHotWeekendOriPrice = nullptr;
    int64_t HotWeekendCoins = 0;

    // The holiday popups.
    GameObject* Christmas = nullptr;
    GameObject* EasterDay = nullptr;
    GameObject* NewYear = nullptr;
    GameObject* Halloween = nullptr;
    GameObject* StPatricksDay = nullptr;
    GameObject* ValentinesDay = nullptr;
    GameObject* ThanksgivingDay = nullptr;

    // Sale kind -> its popup (none for Null and HotWeekend).
    std::array<GameObject*, kSaleTimeCount> SalePopups{};
    // The dim mask behind an open popup.
    GameObject* Mask = nullptr;

    // Open the popup of a sale (Null: the one the calendar says may show now).
    void ShowSalePopups(SaleTime st = SaleTime::Null);
    // The coin store's sale bonus: 2 while a sale is current, else 0.
    static float GetShopExtraRate();
    // The popup shown now, if any.
    GameObject* OpenPopup() const;
    // The product an offer popup sells (none for a holiday popup).
    static std::optional<ProductId> ProductOf(SaleTime st);

    // The controls (public so tests and scripts can press them as a tap would).
    void OnBuy(SaleTime st);
    void OnClose(SaleTime st);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    void ClosePopup(GameObject* popup);
    void FillOffer(SaleTime st);
    void UpdateCountdowns();

    GameObject* open_ = nullptr;  // the popup opened last and not yet closed
};
