// The daily bonus panel: seven day cards under a banner, today's amount and the collect button.
#include "scenes/DailyBonusScene.h"

#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "lobby/LobbyManager.h"
#include "offers/UIDailyBonusPanel.h"
#include "scenes/SceneKit.h"

namespace {
using SceneKit::kGold;
const Color kCaption = Color::Hex(0xd9c8ff);
// The top bar's strip stays clear of the backdrop, so the coin counter is seen counting up.
constexpr float kBarHeight = 62;
constexpr float kCardWidth = 140;
constexpr float kCardPitch = 152;
constexpr float kCardsY = 44;

float CardX(int k) { return (k - 3) * kCardPitch; }

Text* Words(GameObject* parent, const std::string& name, const std::string& text, Vector2 at, float size, Vector2 box,
            Color color = Color::white()) {
    Text* t = SceneKit::SizedLabel(parent, name, text, at, size, box, color);
    t->outline = true;
    return t;
}

// One day's card: its plate, "DAY n" and the coin (a bag of coins on the seventh day, the one that repeats).
void BuildCard(GameObject* cards, int k) {
    const bool last = k == UIDailyBonusPanel::kRungs - 1;
    GameObject* card = SceneKit::Node(cards, "Day" + std::to_string(k + 1), {CardX(k), kCardsY}, {kCardWidth, 196});
    SceneKit::Picture(card, "Plate", last ? "Art/Plate/140x196/8a4b12" : "Art/Plate/140x196/4a2190", {0, 0},
                      {kCardWidth, 196});
    Words(card, "Caption", "DAY " + std::to_string(k + 1), {0, 70}, 26, {130, 34}, last ? Color::white() : kGold);
    SceneKit::Picture(card, "Coin", last ? "Art/Emoji/1F4B0/84" : "Art/Coin/72", {0, 10}, last ? Vector2{84, 84} : Vector2{68, 68});
}
}  // namespace

void BuildDailyBonusPanel(GameObject* canvas, LobbyManager* lobby) {
    ERR_FAIL_NULL(canvas);
    GameObject* holder = SceneKit::Node(canvas, "DailyBonus", {0, 0}, kCanvasSize);
    auto* bonus = holder->AddComponent<UIDailyBonusPanel>();
    // Over the lobby and its buttons, under the message panels and the flying coins: a notice and the coins
    // of the collection show over the panel.
    for (const char* over : {"TipPanel", "AnimTool"})
        for (int i = 0; i < canvas->childCount(); ++i)
            if (canvas->GetChild(i)->name == over) {
                canvas->GetChild(i)->SetAsLastSibling();
                break;
            }

    GameObject* panel = SceneKit::Node(holder, "DailyBonusPanel", {0, 0}, kCanvasSize);
    panel->tag = "Panel";
    bonus->objPanel = panel;
    const float below = kCanvasSize.y - kBarHeight;
    SceneKit::Plate(panel, "Backdrop", Color(0, 0, 0, 0.45f), {0, -kBarHeight / 2}, {kCanvasSize.x, below})->raycastTarget = true;
    SceneKit::Picture(panel, "Rays", "Art/Radial/1100x520/5a2fa0/00000000", {0, 20}, {1100, 520});
    SceneKit::Picture(panel, "Plate", "Art/Panel/1160x500/3b1a6e", {0, -40}, {1160, 500});
    SceneKit::Picture(panel, "BannerGlow", "Art/Glow/300/ffd54a", {0, 216}, {560, 150});
    SceneKit::Picture(panel, "Banner", "Art/Banner/DAILY BONUS", {0, 214}, {520, 124});
    SceneKit::Picture(panel, "StarLeft", "Art/Star/64", {-296, 222}, {56, 56});
    SceneKit::Picture(panel, "StarRight", "Art/Star/64", {296, 222}, {56, 56});
    Words(panel, "Hint", "COME BACK EVERY DAY FOR BIGGER BONUSES!", {0, 160}, 22, {900, 30}, kCaption)->outline = false;

    // Behind the cards, the glow of the one to collect next; over them the amounts and the ticks.
    GameObject* glows = SceneKit::Node(panel, "Glows", {0, 0}, kCanvasSize);
    for (int k = 0; k < UIDailyBonusPanel::kRungs; ++k) {
        Image* glow = SceneKit::Picture(glows, "Glow" + std::to_string(k + 1), "Art/Glow/256/ffd54a", {CardX(k), kCardsY}, {250, 310});
        SceneKit::Picture(glow->gameObject, "Rim", "Art/Frame/152x208/Gold", {0, 0}, {152, 208});
    }
    bonus->glowParent = glows;
    GameObject* cards = SceneKit::Node(panel, "Days", {0, 0}, kCanvasSize);
    for (int k = 0; k < UIDailyBonusPanel::kRungs; ++k) BuildCard(cards, k);
    GameObject* amounts = SceneKit::Node(panel, "txtParent", {0, 0}, kCanvasSize);
    for (int k = 0; k < UIDailyBonusPanel::kRungs; ++k)
        Words(amounts, "Amount" + std::to_string(k + 1), "0", {CardX(k), kCardsY - 60}, 28, {134, 36}, kGold);
    bonus->txtParent = amounts;
    GameObject* hooks = SceneKit::Node(panel, "hookParent", {0, 0}, kCanvasSize);
    for (int k = 0; k < UIDailyBonusPanel::kRungs; ++k) {
        Image* hook = SceneKit::Picture(hooks, "imgHook" + std::to_string(k + 1), "Art/Plate/140x196/0a0514b0",
                                        {CardX(k), kCardsY}, {kCardWidth, 196});
        SceneKit::Picture(hook->gameObject, "Tick", "Art/Emoji/2705/80", {0, 6}, {80, 80});
        Words(hook->gameObject, "Caption", "COLLECTED", {0, -64}, 18, {130, 26}, Color::Hex(0xa5f28a));
    }
    bonus->hookParent = hooks;

    // Today: the caption (or the wait for the next bonus), the amount with its coin and the button.
    bonus->txtStatus = Words(panel, "txtStatus", "TODAY'S BONUS", {0, -104}, 28, {900, 36}, kCaption);
    bonus->objTodayCoin = SceneKit::Picture(panel, "TodayCoin", "Art/Coin/64", {-80, -152}, {60, 60})->gameObject;
    bonus->txtDailyBonus = Words(panel, "txtDailyBonus", "", {120, -152}, 56, {320, 64}, kGold);
    bonus->txtDailyBonus->alignment = Text::Alignment::Left;
    bonus->txtTomorrow = Words(panel, "txtTomorrow", "", {0, -160}, 26, {900, 34}, kGold);
    bonus->btnCollect = SceneKit::PushButton(panel, "btnCollect", "Art/Button/Collect", {0, -236}, {280, 92});
    bonus->btnClose = SceneKit::PushButton(panel, "btnCloseDailyBonus", "Art/Button/Close", {548, 176}, {64, 64});

    if (lobby) {
        bonus->onBonusChanged = [lobby] { lobby->UpdateDailyBonusBtn(); };
        LobbyManager::IsCanGetBonus = &UIDailyBonusPanel::IsCanGetBonus;
        if (GameObject* button = canvas->FindDeep("btnDailyBonus")) {
            button->GetComponent<Button>()->onClick.Add([bonus] { bonus->ShowDailyBonusPanel(true); }, bonus);
            // The button itself stays shown in both looks: the lit look is its glow, the quiet look a clock
            // badge (hiding the button when a bonus is ready would hide the way to it).
            if (lobby->dailyBonusImg == button)
                lobby->dailyBonusImg = SceneKit::Picture(button, "dailyBonusImg", "Art/Emoji/23F0/32", {28, -28}, {32, 32})->gameObject;
        } else {
            Debug::LogError("BuildDailyBonusPanel: the lobby has no \"btnDailyBonus\"");
        }
    }
}
