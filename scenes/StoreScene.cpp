// The coin store: six packs of the player's level in a three-by-two grid, each card with a coin pile that
// grows with the pack, the amount in large gold digits, the price on a green button and, during a sale,
// the old amount crossed out beside a "+200%" badge; a banner across the top names the sale. When the
// player has nothing to spin with, a strip at the bottom says so and offers the free ways to more coins.
// The diamond store: the same look, nine packs in a three-by-three grid.
#include "scenes/StoreScene.h"

#include <algorithm>
#include <string>

#include "economy/StoreValues.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "scenes/SceneKit.h"
#include "store/BuyScript.h"
#include "store/UIDiamondShop.h"
#include "store/UIShopPanel.h"

namespace {

using SceneKit::Node;
using SceneKit::Picture;
using SceneKit::PlatePath;
using SceneKit::PushButton;
using SceneKit::SizedLabel;
using SceneKit::Size;
using SceneKit::WordButton;

constexpr Color kGold = SceneKit::kWarmGold;
const Color kCream = Color::Hex(0xfff3d6);
const Color kIce = Color::Hex(0x9fe8ff);
const Color kFaded = Color::Hex(0xc9b8e8);

constexpr Vector2 kPanelSize{1100, 640};
constexpr float kPanelY = -18;
constexpr float kColumnX = 345;
constexpr float kSaleBannerY = 236;

Text* Words(GameObject* parent, const std::string& name, const std::string& text, Vector2 position, float fontSize,
            Vector2 size, Color color, bool bold = true) {
    Text* t = SizedLabel(parent, name, text, position, fontSize, size, color);
    t->bold = bold;
    return t;
}

// The store's object: the dimmed backdrop first (named "mask": the toolkit's show fades it with the
// panel), the gold-framed plate, the banner title and the close button.
GameObject* StoreFrame(GameObject* root, const std::string& name, const std::string& title, const std::string& close,
                       Button** closeButton) {
    GameObject* store = Node(root, name, {0, 0}, kCanvasSize);
    store->tag = SceneKit::kPanelTag;
    SceneKit::Shade(store, "mask", Color(0, 0, 0, 0.75f), {0, 0}, {1400, 900}, true);
    Picture(store, "Plate", SceneKit::PanelPath(kPanelSize, "3b1a6e"), {0, kPanelY}, kPanelSize);
    Image* glow = Picture(store, "TitleGlow", "Art/Glow/300/ffe9a8", {0, kPanelY + kPanelSize.y * 0.5f - 6}, {520, 120});
    glow->color.a = 0.55f;
    Image* banner = Picture(store, "Title", "Art/Banner/" + title, {0, kPanelY + kPanelSize.y * 0.5f - 6});
    banner->gameObject->localScale = Vector3::one() * 0.5f;
    *closeButton = PushButton(store, close, "Art/Button/Close", {kPanelSize.x * 0.5f - 26, kPanelY + kPanelSize.y * 0.5f - 26},
                              {64, 64});
    return store;
}

// A ribbon across a card's top edge.
void Ribbon(GameObject* card, const char* words, const char* colour, Vector2 position) {
    Picture(card, "Ribbon", std::string("Art/Text/180x34/") + colour + "/" + words, position, {180, 34});
}

// A pile of pictures, wider and taller for the bigger packs: rows of four, three, two and one from the
// bottom up, filled in that order.
void Pile(GameObject* card, const std::string& path, int count, float size, Vector2 centre) {
    GameObject* pile = Node(card, "Pile", centre, {160, 120});
    const int widths[] = {4, 3, 2, 1};
    int left = count, row = 0;
    while (left > 0 && row < 4) {
        const int n = std::min(left, widths[row]);
        for (int k = 0; k < n; ++k)
            Picture(pile, "Piece", path, {(k - (n - 1) * 0.5f) * size * 0.5f, -22 + row * size * 0.4f}, {size, size});
        left -= n;
        ++row;
    }
}

// The four texts every buy control has, the price on its green button.
BuyScript* BuyControl(GameObject* card, Button* button, Vector2 amountAt, float amountSize, Color amountColour,
                      const char* unit, Vector2 priceAt, Vector2 priceSize) {
    auto* buy = card->AddComponent<BuyScript>();
    buy->btnBuy = button;
    // During a sale: the old amount, crossed out, above the new.
    buy->txtOldValue = Words(card, "txtOldValue", "", amountAt + Vector2{0, 38}, 22, {200, 28}, kFaded, false);
    SceneKit::Plate(card, "SaleStrike", Color::Hex(0xff5252), amountAt + Vector2{0, 38}, {118, 3})
        ->gameObject->SetActive(false);
    buy->txtNewValue = Words(card, "txtNewValue", "0", amountAt, amountSize, {210, amountSize + 10}, amountColour);
    buy->txtNewValue->outline = true;
    Words(card, "Unit", unit, amountAt + Vector2{0, -32}, 18, {200, 24}, kCream, false);
    GameObject* price = Picture(card, "PriceButton", PlatePath(priceSize, "2fb344"), priceAt, priceSize)->gameObject;
    buy->txtUsd = Words(price, "txtUsd", "$0", {0, 0}, 28, priceSize, Color::white());
    buy->txtUsd->outline = true;
    return buy;
}

}  // namespace

UIShopPanel* BuildCoinStore(GameObject* root, bool machine) {
    ERR_FAIL_NULL_V(root, nullptr);
    Button* close = nullptr;
    GameObject* store = StoreFrame(root, "ShopPanel", "COIN STORE", "btnCloseShop", &close);

    // The sale banners across the top: one per holiday, and one whose words name the other sales.
    struct Holiday { const char* sale; const char* emoji; const char* colour; GameObject* UIShopPanel::*field; };
    const Holiday holidays[] = {
        {"MerryChristmas", "1F384", "1b5e20", &UIShopPanel::objChristmas},
        {"NewYear", "1F389", "283593", &UIShopPanel::objNewYear},
        {"EasterDay", "1F430", "6a1b9a", &UIShopPanel::objEasterDay},
        {"ThanksgivingDay", "1F983", "8d4b16", &UIShopPanel::objThanksgivingDay},
        {"Halloween", "1F383", "e65100", &UIShopPanel::objHalloween},
        {"StPatricksDay", "1F340", "2e7d32", &UIShopPanel::objStPatricksDay},
        {"ValentinesDay", "2764", "ad1457", &UIShopPanel::objValentinesDay},
    };
    const Vector2 bannerSize{720, 42};
    auto makeBanner = [&](const std::string& name, const std::string& words, const char* emoji, const char* colour,
                          Text** text) {
        GameObject* banner = Node(store, name, {0, kSaleBannerY}, bannerSize);
        banner->AddComponent<Image>()->SetSprite(PlatePath(bannerSize, colour));
        Picture(banner, "EmojiLeft", std::string("Art/Emoji/") + emoji + "/40", {-bannerSize.x * 0.5f + 30, 0}, {36, 36});
        Picture(banner, "EmojiRight", std::string("Art/Emoji/") + emoji + "/40", {bannerSize.x * 0.5f - 30, 0}, {36, 36});
        Text* t = Words(banner, "txtSale", words, {0, 0}, 26, {bannerSize.x - 100, 38}, kGold);
        t->outline = true;
        if (text) *text = t;
        banner->SetActive(false);
        return banner;
    };

    // The packs: each card is its buy control's button. The two ribbons name the favourite and the
    // biggest shown pack (the $29.99 pack below level 40, the $99.99 pack from it).
    const Vector2 cardSize{330, 210};
    std::vector<BuyScript*> controls;
    for (int i = 0; i < StoreValues::kPackCount; ++i) {
        const std::string product = ProductIdText(StoreValues::kCoinProducts[size_t(i)]);
        const Vector2 at{(i % 3 - 1) * kColumnX, i / 3 == 0 ? 95.0f : -125.0f};
        Button* button = PushButton(store, "btnBuy_" + product, PlatePath(cardSize, "4a2380"), at, cardSize);
        GameObject* card = button->gameObject;
        Image* glow = Picture(card, "Glow", "Art/Glow/160/ffd54a", {-92, -6}, {170, 150});
        glow->color.a = 0.45f;
        Pile(card, "Art/Coin/96", std::min(i + 1, 7), 48 + i * 2.5f, {-92, -8});
        // The bonus badge sits under its text, on the card's top left.
        Picture(card, "SaleBadge", PlatePath({110, 40}, "e53935"), {-100, 80}, {110, 40})->gameObject->SetActive(false);
        BuyScript* buy = BuyControl(card, button, {66, 22}, 35, kGold, "COINS", {66, -62}, {176, 54});
        buy->txtMultiple = Words(card, "txtMultiple", "", {-100, 80}, 24, {110, 40}, Color::white());
        buy->txtMultiple->outline = true;
        if (i == 3) Ribbon(card, "MOST POPULAR", "e53935", {66, 96});
        if (i == 6 || i == 8) Ribbon(card, "BEST VALUE", "ff8f00", {66, 96});
        controls.push_back(buy);
    }

    // The player out of coins is told so, with the free ways to more coins beside the message.
    const Vector2 stripSize{1040, 60};
    GameObject* strip = Node(store, "objOutOfCoins", {0, -270}, stripSize);
    strip->AddComponent<Image>()->SetSprite(PlatePath(stripSize, "b0185e"));
    Picture(strip, "Coin", "Art/Coin/48", {-490, 0}, {40, 40});
    Text* message = Words(strip, "txtOutOfCoins", UIShopPanel::kOutOfCoinsMessage, {-250, 0}, 19, {440, 56}, Color::white());
    message->wrap = true;
    Button* freeCoins = WordButton(strip, "btnFreeCoins", "FREE COINS", "1e88e5", {72, 0}, {170, 50});
    Button* freeBonuses =
        machine ? WordButton(strip, "btnFreeBonuses", "FREE BONUSES IN THE LOBBY", "ff8f00", {338, 0}, {344, 50}) : nullptr;

    // The banners after the cards, so the ribbons of the top row pass under them.
    Text* saleWords = nullptr;
    GameObject* general = makeBanner("objSaleBanner", "", "1F4B0", "b71c1c", &saleWords);
    std::vector<std::pair<GameObject*, const Holiday*>> made;
    for (const Holiday& h : holidays)
        made.push_back({makeBanner(std::string("obj") + h.sale, UIShopPanel::SaleBannerText(h.sale), h.emoji, h.colour, nullptr), &h});
    close->gameObject->SetAsLastSibling();

    auto* shop = store->AddComponent<UIShopPanel>();
    for (auto& [banner, h] : made) shop->*(h->field) = banner;
    shop->objSaleBanner = general;
    shop->txtSaleBanner = saleWords;
    shop->objOutOfCoins = strip;
    shop->txtOutOfCoins = message;
    shop->btnFreeCoins = freeCoins;
    shop->btnFreeBonuses = freeBonuses;
    shop->btnClose = close;
    for (int k = 0; k < 6; ++k) shop->packSlots.push_back({(k % 3 - 1) * kColumnX, k / 3 == 0 ? 95.0f : -125.0f});
    return shop;
}

UIDiamondShop* BuildDiamondStore(GameObject* root) {
    ERR_FAIL_NULL_V(root, nullptr);
    Button* close = nullptr;
    GameObject* store = StoreFrame(root, "DiamondShopPanel", "DIAMOND STORE", "btnCloseDiamondShop", &close);
    const Vector2 cardSize{330, 150};
    for (int i = 0; i < StoreValues::kPackCount; ++i) {
        const std::string product = ProductIdText(StoreValues::kDiamondProducts[size_t(i)]);
        const Vector2 at{(i % 3 - 1) * kColumnX, 150.0f - (i / 3) * 168.0f};
        Button* button = PushButton(store, "btnBuy_" + product, PlatePath(cardSize, "233a7a"), at, cardSize);
        GameObject* card = button->gameObject;
        Image* glow = Picture(card, "Glow", "Art/Glow/160/7fe3ff", {-92, 0}, {160, 130});
        glow->color.a = 0.4f;
        Pile(card, "Art/Diamond/96", std::min(i + 1, 7), 40 + i * 2.0f, {-84, 10});
        BuyScript* buy = BuyControl(card, button, {62, 24}, 38, kIce, "DIAMONDS", {62, -40}, {170, 48});
        buy->txtMultiple = Words(card, "txtMultiple", "", {-100, 52}, 22, {100, 34}, Color::white());
        if (i == 3) Ribbon(card, "MOST POPULAR", "e53935", {62, 66});
        if (i == 8) Ribbon(card, "BEST VALUE", "ff8f00", {62, 66});
    }
    close->gameObject->SetAsLastSibling();
    auto* shop = store->AddComponent<UIDiamondShop>();
    shop->sprDiamond = Resources::LoadSprite("Art/Diamond");
    shop->btnClose = close;
    return shop;
}

void BuildStores(GameObject* root, bool machine) {
    BuildCoinStore(root, machine);
    BuildDiamondStore(root);
}
