#include "scenes/OfferPopupsScene.h"

#include <string>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "offers/PopupsControl.h"
#include "offers/Time_Manager.h"
#include "scenes/SceneKit.h"

using SceneKit::Node;
using SceneKit::Picture;
using SceneKit::Plate;

namespace {
using SceneKit::kGold;
const Color kCream = Color::Hex(0xfff3d6);
const Color kWasGrey = Color::Hex(0xd0c4e4);
constexpr Vector2 kPanelSize{720, 500};

struct Look {
    const char* name;      // the popup's object name
    const char* emoji;     // the emblem's codepoint
    const char* title;     // the banner's lettering
    const char* colour;    // the panel's colour
    const char* glow;      // the emblem's light
};

Text* Words(GameObject* parent, const std::string& name, const std::string& text, Vector2 at, float size, Vector2 box,
            Color color, bool outline = false) {
    Text* t = SceneKit::SizedLabel(parent, name, text, at, size, box, color);
    t->bold = true;
    t->outline = outline;
    return t;
}

// The frame every popup shares: the plate, the emblem over its top edge with its light, the banner and the
// close button in the corner.
GameObject* Frame(GameObject* root, const Look& look) {
    GameObject* popup = Node(root, look.name, {0, 0}, kPanelSize);
    popup->tag = SceneKit::kPanelTag;  // an open panel: the keys and the state see it, a tap on it skips nothing
    Picture(popup, "Rays", std::string("Art/Radial/900x640/") + look.glow + "55/00000000", {0, 0}, {900, 640});
    Picture(popup, "Plate", std::string("Art/Panel/720x500/") + look.colour, {0, 0}, kPanelSize);
    Picture(popup, "EmblemGlow", std::string("Art/Glow/240/") + look.glow, {0, 236}, {240, 240});
    Picture(popup, "Emblem", std::string("Art/Emoji/") + look.emoji + "/128", {0, 250}, {120, 120});
    Picture(popup, "Title", std::string("Art/Banner/") + look.title, {0, 158}, {600, 96});
    SceneKit::PushButton(popup, "btnCommonClose", "Art/Button/Close", {336, 226}, {64, 64});
    return popup;
}

struct OfferTexts {
    Text* endTime;
    Text* coins;
    Text* oriPrice;
};

// A money offer: the big coin amount, the crossed-out price it is worth, the price on the buy button and
// the countdown.
OfferTexts Offer(GameObject* root, const Look& look, const std::string& price, bool sold) {
    GameObject* popup = Frame(root, look);
    Picture(popup, "CoinGlow", "Art/Glow/260/ffd54a", {-190, 62}, {200, 200});
    Picture(popup, "Coin", "Art/Coin/128", {-190, 62}, {110, 110});
    Text* coins = Words(popup, "txtCoins", "0", {50, 68}, 76, {400, 96}, kGold, true);
    Words(popup, "Caption", "COINS", {50, 8}, 26, {300, 32}, kCream);

    Words(popup, "Was", "WORTH", {-78, -38}, 26, {120, 34}, kWasGrey);
    Text* was = Words(popup, "txtOriPrice", "$0.00", {62, -38}, 34, {140, 40}, kWasGrey);
    Plate(popup, "Strike", Color::Hex(0xff5252), {62, -38}, {128, 5});

    Button* buy = SceneKit::PushButton(popup, "btnCommonBuy", "Art/Button/Green", {0, -116}, {300, 96}, price, 44);
    buy->gameObject->SetActive(sold);

    Picture(popup, "TimerPlate", "Art/Plate/330x52/1a0b2e", {0, -200}, {330, 52});
    Picture(popup, "Clock", "Art/Emoji/23F0/48", {-128, -200}, {40, 40});
    Text* end = Words(popup, "txtEndTime", "00:00:00", {22, -200}, 32, {240, 44}, kCream);
    return {end, coins, was};
}

// A holiday sale: every pack of the coin store pays three times; the button opens the store.
GameObject* Holiday(GameObject* root, const Look& look) {
    GameObject* popup = Frame(root, look);
    Picture(popup, "CoinGlow", "Art/Glow/260/ffd54a", {0, 58}, {260, 180});
    Words(popup, "Triple", "TRIPLE COINS", {0, 62}, 72, {600, 90}, kGold, true);
    Words(popup, "Caption", "on every pack in the coin store", {0, 4}, 30, {600, 40}, kCream);
    Picture(popup, "CoinLeft", "Art/Coin/128", {-280, -40}, {64, 64});
    Picture(popup, "CoinRight", "Art/Coin/128", {280, -40}, {64, 64});
    Words(popup, "Bonus", "+200% BONUS", {0, -44}, 36, {400, 44}, Color::Hex(0x9cff8f), true);
    SceneKit::PushButton(popup, "btnCommonBuy", "Art/TextButton/300x96/2fb344/Normal/SHOP NOW", {0, -130},
                         {300, 96});
    Words(popup, "Footer", "Holiday sale, for a limited time", {0, -204}, 24, {500, 32}, kWasGrey);
    return popup;
}
}  // namespace

void BuildOfferPopups(GameObject* canvas) {
    GameObject* root = Node(canvas, "OfferPopups", {0, 0}, kCanvasSize);
    root->SetActive(false);  // the controller wakes with its fields set
    auto* popups = root->AddComponent<PopupsControl>();

    Image* mask = Plate(root, "Mask", Color(0, 0, 0, 0.72f), {0, 0}, kCanvasSize);
    mask->raycastTarget = true;  // the page below does not answer while an offer is open
    popups->Mask = mask->gameObject;

    auto offer = [&](const Look& look, const char* price, bool sold, GameObject*& popup, Text*& end, Text*& coins,
                     Text*& was) {
        const OfferTexts texts = Offer(root, look, price, sold);
        popup = root->FindChild(look.name);
        end = texts.endTime;
        coins = texts.coins;
        was = texts.oriPrice;
    };
    offer({"Limited", "1F4B0", "LIMITED TIME OFFER", "8e1b3a", "ff8a65"}, "$1.99", true, popups->Limited,
          popups->LimitedEndTime, popups->txtLimitedCoins, popups->txtLimitedOriPrice);
    offer({"HappyHour", "1F378", "HAPPY HOUR", "4a148c", "ea80fc"}, "$2.99", true, popups->HappyHour,
          popups->HappyHourEndTime, popups->txtHappyHourCoins, popups->txtHappyHourOriPrice);
    offer({"DealOfTheMonth", "1F3C6", "DEAL OF THE MONTH", "0d47a1", "82b1ff"}, "$9.99", true, popups->DealOfTheMonth,
          popups->DealOfTheMonthEndTime, popups->txtDealOfTheMonthCoins, popups->txtDealOfTheMonthOriPrice);
    offer({"Welcome", "1F381", "WELCOME OFFER", "00606a", "b9f6ca"}, "$4.99", true, popups->Welcome,
          popups->WelcomeEndTime, popups->txtWelcomeCoins, popups->txtWelcomeOriPrice);
    // Its product grants nothing, so it has no buy button on show.
    offer({"HotWeekend", "1F525", "HOT WEEKEND", "bf360c", "ffcc80"}, "$9.99", false, popups->HotWeekend,
          popups->HotWeekendEndTime, popups->txtHotWeekendCoins, popups->txtHotWeekendOriPrice);

    popups->Christmas = Holiday(root, {"Christmas", "1F384", "MERRY CHRISTMAS", "9a1b1b", "b9f6ca"});
    popups->EasterDay = Holiday(root, {"EasterDay", "1F430", "HAPPY EASTER", "6a1b9a", "f8bbd0"});
    popups->NewYear = Holiday(root, {"NewYear", "1F386", "HAPPY NEW YEAR", "1a237e", "ffe57f"});
    popups->Halloween = Holiday(root, {"Halloween", "1F383", "HAPPY HALLOWEEN", "3e2723", "ff9100"});
    popups->StPatricksDay = Holiday(root, {"StPatricksDay", "1F340", "ST. PATRICK'S DAY", "1b5e20", "b2ff59"});
    popups->ValentinesDay = Holiday(root, {"ValentinesDay", "2764", "HAPPY VALENTINE'S DAY", "880e4f", "ff80ab"});
    popups->ThanksgivingDay = Holiday(root, {"ThanksgivingDay", "1F983", "HAPPY THANKSGIVING", "5d4037", "ffcc80"});
    root->SetActive(true);
}

void AddSaleCalendar(GameObject* manager) {
    if (manager && !manager->GetComponent<Time_Manager>()) manager->AddComponent<Time_Manager>();
}
