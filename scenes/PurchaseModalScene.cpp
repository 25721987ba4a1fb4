/*
 * Lays out the test-purchase dialog and, in developer mode, a grid with one buy button per
 * product, both under the manager object passed in. Each is an active holder that carries the
 * controlling component, with a full-canvas panel below it that starts hidden. The builders store
 * pointers to the texts, pictures and buttons the components work with, and leave what a press
 * does to those components.
 */
#include "scenes/PurchaseModalScene.h"

#include <string>

#include "economy/ProductId.h"
#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "scenes/SceneKit.h"
#include "store/BuyScript.h"
#include "store/IAPManager.h"
#include "store/PurchaseDesk.h"
#include "store/PurchaseModal.h"

using namespace SceneKit;

namespace {
using SceneKit::kGold;
const Color kCaption = Color::Hex(0xd9c8ff);
constexpr Vector2 kPlateSize{760, 460};
constexpr Vector2 kButtonSize{200, 84};

// The three answers share one caption size, so none reads louder than the others.
Button* AnswerButton(GameObject* parent, const std::string& name, const std::string& words, const char* colour,
                     float x) {
    Button* button = PushButton(parent, name, std::string("Art/Button/") + colour, {x, -150}, kButtonSize, words, 30);
    if (Text* caption = button->gameObject->GetComponentInChildren<Text>()) caption->outline = true;
    return button;
}

// The component sits on the holder rather than on the panel, so hiding the panel leaves the object
// with the component active.
void BuildDialog(GameObject* manager) {
    GameObject* holder = Node(manager, "PurchaseModal", {0, 0}, kCanvasSize);
    auto* modal = holder->AddComponent<PurchaseModal>();
    GameObject* panel = Node(holder, "PurchaseModalPanel", {0, 0}, kCanvasSize);
    panel->tag = kPanelTag;
    // The dialog is modal: nothing under it takes a tap.
    Shade(panel, "Backdrop", Color(0, 0, 0, 0.72f), {0, 0}, kCanvasSize, true);
    Picture(panel, "Glow", "Art/Glow/400/ffd36a", {0, 40}, {900, 560})->color.a = 0.35f;
    Picture(panel, "Plate", PanelPath(kPlateSize, "3b1a6e"), {0, 0}, kPlateSize);
    Picture(panel, "Banner", "Art/Banner/SANDBOX STORE", {0, 214}, {460, 104});
    modal->txtTitle = SizedLabel(panel, "txtTitle", PurchaseModal::kTitle, {0, 136}, 30, {680, 44}, kCaption);
    // The product on a lit strip: its picture, its amount and its price.
    Picture(panel, "Strip", "Art/Plate/620x150/241238", {0, 26}, {620, 150});
    Picture(panel, "Radial", "Art/Radial/160x160/ffe9a8/00000000", {-232, 26}, {160, 160});
    modal->imgProduct = Picture(panel, "imgProduct", "Art/Coin/96", {-232, 26}, {96, 96});
    // The text starts empty, and a box fitted to no characters would be only 20 units wide, so a
    // fixed box is given for the names put in later.
    Text* product = SizedLabel(panel, "txtProduct", "", {60, 52}, 40, {430, 56}, kGold);
    product->outline = true;
    product->bestFit = true;  // "PIGGY BANK: 19,922 COINS" and the offers' names stay in their box
    modal->txtProduct = product;
    modal->txtPrice = SizedLabel(panel, "txtPrice", "", {60, -4}, 34, {430, 48}, Color::white());
    Text* note = SizedLabel(panel, "txtNote", "This is the game's own test store. Nothing is charged.", {0, -72}, 22,
                            {660, 32}, kCaption);
    note->bold = false;
    modal->btnPurchaseApprove = AnswerButton(panel, "btnPurchaseApprove", "APPROVE", "Green", -232);
    modal->btnPurchaseDecline = AnswerButton(panel, "btnPurchaseDecline", "DECLINE", "Red", 0);
    modal->btnPurchaseLater = AnswerButton(panel, "btnPurchaseLater", "LATER", "Blue", 232);
    modal->panel = panel;
    panel->SetActive(false);
}

// Five rows of five: the nine coin packs, the nine diamond packs and the seven other products.
void BuildDesk(GameObject* manager) {
    GameObject* holder = Node(manager, "PurchaseDesk", {0, 0}, kCanvasSize);
    auto* desk = holder->AddComponent<PurchaseDesk>();
    GameObject* panel = Node(holder, "PurchaseDeskPanel", {0, 0}, kCanvasSize);
    panel->tag = kPanelTag;
    Shade(panel, "Backdrop", Color(0, 0, 0, 0.6f), {0, 0}, kCanvasSize, true);
    Picture(panel, "Plate", PanelPath({1180, 620}, "1d2a44"), {0, 0}, {1180, 620});
    SizedLabel(panel, "Title", "DEVELOPER PURCHASES (B)", {0, 262}, 30, {800, 44}, kGold);
    // Column is i % 5 and row is i / 5, from the top left. Product 7 gets column 2, row 1: x =
    // -440 + 440 = 0 and y = 170 - 92 = 78. A sixth row would be centred at -290 and reach -328,
    // past the plate's lower edge at -310.
    for (int i = 0; i < kProductIdCount; ++i) {
        const ProductId id = IAPManager::ProductsIDs[i];
        const std::string name(ProductIdName(id));
        const Vector2 at{-440.0f + 220.0f * (i % 5), 170.0f - 92.0f * (i / 5)};
        Button* button = PushButton(panel, "devBuy_" + name, "Art/Plate/208x76/3b4f7a", at, {208, 76});
        Text* caption = SizedLabel(button->gameObject, "Name", name, {0, 0}, 17, {200, 30}, Color::white());
        caption->bold = false;
        auto* buy = button->gameObject->AddComponent<BuyScript>();
        buy->Product = id;
        buy->btnBuy = button;
    }
    desk->panel = panel;
    panel->SetActive(false);
}
}  // namespace

void BuildPurchaseModal(GameObject* manager) {
    // With no manager nothing is made, the bridge included. A second call finds the dialog's
    // holder by name and leaves, so this name has to match the one in BuildDialog, or dialog and
    // desk would be built twice.
    if (!manager || manager->FindChild("PurchaseModal")) return;
    BuildDialog(manager);
    if (Application::developerMode) BuildDesk(manager);
    IAPManager::Instance();
}
