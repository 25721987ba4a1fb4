// The piggy bank: a plump pig on a pink glow over a gold-framed plate, the balance in large gold digits,
// a bar of the balance against its cap, and the break button with its price. The diamond chest: a chest
// glowing on ice blue with its top prize, the open button with the diamond it costs, and the prize panel.
#include "scenes/PiggyChestScene.h"

#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "hud/UITopController.h"
#include "offers/CoinsProgressController.h"
#include "offers/UIDiamondPanel.h"
#include "scenes/SceneKit.h"

namespace {

using SceneKit::Node;
using SceneKit::Picture;
using SceneKit::PushButton;
using SceneKit::SizedLabel;

constexpr Color kGold = SceneKit::kWarmGold;
const Color kCream = Color::Hex(0xfff3d6);
const Color kIce = Color::Hex(0xbff1ff);
// What the test driver's state lists among the open panels.
constexpr const char* kPanelTag = "Panel";

std::string Size(Vector2 s) { return std::to_string(int(s.x)) + "x" + std::to_string(int(s.y)); }

Button* WordButton(GameObject* parent, const std::string& name, const std::string& words, const char* colour,
                   Vector2 position, Vector2 size) {
    return PushButton(parent, name, "Art/TextButton/" + Size(size) + "/" + colour + "/Normal/" + words, position, size);
}

// A panel over a dimmed backdrop: the backdrop first (named "mask", so the toolkit's show fades it in and
// out with the panel), then the gold-framed plate and its banner title. The panel object itself draws
// nothing, so the backdrop stays under the plate.
GameObject* FramedPanel(GameObject* parent, const std::string& name, Vector2 position, Vector2 size,
                        const char* colour, const std::string& title, float dim) {
    GameObject* panel = Node(parent, name, position, size);
    panel->tag = kPanelTag;
    Image* backdrop = SceneKit::Plate(panel, "mask", Color(0, 0, 0, dim), {-position.x, -position.y}, {1400, 900});
    backdrop->raycastTarget = true;
    Picture(panel, "Plate", "Art/Panel/" + Size(size) + "/" + colour, {0, 0}, size);
    Image* glow = Picture(panel, "TitleGlow", "Art/Glow/300/ffe9a8", {0, size.y * 0.5f - 8}, {460, 110});
    glow->color.a = 0.55f;
    // The banner keeps its own proportions, scaled to the plate's rim.
    Image* banner = Picture(panel, "Title", "Art/Banner/" + title, {0, size.y * 0.5f - 8});
    banner->gameObject->localScale = Vector3::one() * 0.5f;
    return panel;
}

}  // namespace

void BuildPiggyPanel(GameObject* root, UITopController* top) {
    ERR_FAIL_NULL(root);
    ERR_FAIL_NULL(top);
    GameObject* holder = Node(root, "PiggyBank", {0, 0}, kCanvasSize);
    auto* piggy = holder->AddComponent<CoinsProgressController>();

    const Vector2 size{660, 540};
    GameObject* panel = FramedPanel(holder, "PiggyUI", {0, 0}, size, "3b1a6e", "PIGGY BANK", 0.6f);
    Picture(panel, "PigGlow", "Art/Glow/300/ff9ad5", {0, 108}, {300, 240})->color.a = 0.8f;
    Picture(panel, "Pig", "Art/Emoji/1F437/192", {0, 108}, {170, 170});
    Picture(panel, "SparkleLeft", "Art/Sparkle/64", {-120, 160}, {48, 48});
    Picture(panel, "SparkleRight", "Art/Sparkle/64", {124, 70}, {40, 40});

    // The balance.
    GameObject* pot = Node(panel, "Balance", {0, -18}, {420, 76});
    pot->AddComponent<Image>()->SetSprite("Art/Plate/420x76/1d0c3a");
    Picture(pot, "Coin", "Art/Coin/64", {-166, 0}, {58, 58});
    piggy->SaveCoinsNow = SizedLabel(pot, "SaveCoinsNow", "0", {24, 0}, 52, {330, 68}, kGold);

    // The bar of the balance against the cap, the cap beneath it.
    const Vector2 bar{460, 26};
    SceneKit::Plate(panel, "BarBack", Color::Hex(0x12071f), {0, -84}, bar + Vector2{6, 6});
    Image* fill = Picture(panel, "imgProgress", "Art/Gradient/" + Size(bar) + "/ffb3e0/e0458f", {0, -84}, bar);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    piggy->imgProgress = fill;
    Picture(panel, "BarFrame", "Art/Frame/" + Size(bar + Vector2{14, 14}) + "/Gold", {0, -84}, bar + Vector2{14, 14});
    piggy->txtMaxCoins = SizedLabel(panel, "txtMaxCoins", "MAX: 0", {0, -122}, 26, {460, 34}, kCream);

    Text* hint = SizedLabel(panel, "Hint", "Every spin drops coins in. Break it to take them all!", {0, -156}, 20,
                            {560, 28}, Color::Hex(0xd9c8ff));
    hint->bold = false;
    piggy->btnBreak = WordButton(panel, "btnBreak", "BREAK  $2.99", "2fb344", {0, -214}, {300, 80});
    piggy->btnClose = PushButton(panel, "btnClosePiggy", "Art/Button/Close", {size.x * 0.5f - 34, size.y * 0.5f - 34}, {56, 56});

    piggy->objPanel = panel;
    piggy->objBtnFull = top->objBtnPiggyFull;
    top->PiggyUI = panel;
    panel->SetActive(false);
}

void BuildDiamondChest(GameObject* overlay) {
    ERR_FAIL_NULL(overlay);
    // The holder stands on the canvas origin wherever the overlay stands.
    const Vector3 origin = overlay->localPosition;
    GameObject* holder = Node(overlay, "DiamondChest", {-origin.x, -origin.y}, kCanvasSize);
    auto* chest = holder->AddComponent<UIDiamondPanel>();

    const Vector2 size{640, 500};
    GameObject* panel = FramedPanel(holder, "objDiamondPanel", {0, 0}, size, "23307a", "DIAMOND CHEST", 0.0f);
    Picture(panel, "ChestGlow", "Art/Glow/300/8fe3ff", {0, 62}, {340, 260})->color.a = 0.9f;
    Picture(panel, "Rays", "Art/Radial/420x260/fff6c0/ffffff00", {0, 62}, {420, 260})->color.a = 0.35f;
    Picture(panel, "Chest", "Art/Chest/Closed", {0, 58}, {220, 198});
    Picture(panel, "GemLeft", "Art/Diamond/64", {-190, 90}, {56, 56});
    Picture(panel, "GemRight", "Art/Diamond/64", {190, 40}, {48, 48});
    Picture(panel, "Sparkle", "Art/Sparkle/64", {120, 140}, {44, 44});
    chest->txtMaxReward = SizedLabel(panel, "txtMaxReward", "WIN UP TO 0", {0, -74}, 30, {580, 42}, kGold);

    Button* open = PushButton(panel, "btnOpenBox", "Art/Button/Blue", {-128, -164}, {270, 86});
    chest->txtCost = SizedLabel(open->gameObject, "txtCost", "OPEN FOR 2", {-32, 0}, 28, {190, 44}, Color::white());
    Picture(open->gameObject, "Diamond", "Art/Diamond/48", {98, 2}, {42, 42});
    chest->btnOpenBox = open;
    chest->btnGoOn = WordButton(panel, "btnGoOn", "NO THANKS", "78909c", {150, -164}, {230, 86});
    chest->objPanel = panel;

    // The prize, over the chest.
    const Vector2 prizeSize{560, 440};
    GameObject* prize = FramedPanel(holder, "objRewardPanel", {0, 0}, prizeSize, "5a2d82", "YOU WON!", 0.0f);
    Picture(prize, "PrizeGlow", "Art/Glow/300/ffe08a", {0, 54}, {320, 240})->color.a = 0.9f;
    Picture(prize, "OpenChest", "Art/Chest/Open", {0, 50}, {200, 180});
    GameObject* amount = Node(prize, "Amount", {0, -70}, {460, 76});
    amount->AddComponent<Image>()->SetSprite("Art/Plate/460x76/2a0f4d");
    Picture(amount, "Coin", "Art/Coin/64", {-186, 0}, {58, 58});
    chest->txtReward = SizedLabel(amount, "txtReward", "0", {24, 0}, 50, {370, 68}, kGold);
    chest->btnCollect = PushButton(prize, "btnChestCollect", "Art/Button/Collect", {0, -160}, {240, 80});
    chest->objRewardPanel = prize;

    panel->SetActive(false);
    prize->SetActive(false);
}
