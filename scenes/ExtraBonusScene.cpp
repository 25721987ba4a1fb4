// The treasure map: an old parchment map in a gold frame with a compass and ten fragment slots, the fragment
// that glows as it flies onto its slot, the box game of treasure chests on a dark wooden board, the result
// with the counted win, the first-time tip and the confirmation for leaving a machine. The count "n/10"
// stands beside the reels, between the frame and the screen's edge.
#include "scenes/ExtraBonusScene.h"

#include <string>

#include "bonus/ExtraBonus.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "scenes/MachineSceneParts.h"
#include "scenes/SceneKit.h"

namespace {

using SceneKit::kPanelTag;
using SceneKit::Node;
using SceneKit::Picture;
using SceneKit::Size;
using SceneKit::WordButton;

constexpr Color kGold = SceneKit::kWarmGold;
const Color kInk = Color::Hex(0x4a2a0c);      // brown ink on the parchment
const Color kCream = Color::Hex(0xfff3d6);
constexpr Vector2 kMapSize{900, 560};
constexpr Vector2 kSlotSize{136, 124};
constexpr int kBoxes = 5;
// Beside the reels on the right, clear of the frame and of the spin button (overlay units).
constexpr Vector2 kTipAt{532, 96};

Text* Words(GameObject* parent, const std::string& name, const std::string& text, Vector2 at, float fontSize,
            Vector2 size, Color color, Color outline = Color::black()) {
    Text* t = SceneKit::SizedLabel(parent, name, text, at, fontSize, size, color);
    t->outlineColor = outline;
    return t;
}

// A full-canvas dark backdrop that takes every press meant for what lies under it.
Image* Backdrop(GameObject* parent, const std::string& name, float alpha) {
    return SceneKit::Shade(parent, name, Color(0, 0, 0, alpha), {0, 0}, {1320, 760}, true);
}

// Parchment in a gold frame: the paper's gradient, its browned edges and the frame.
void Parchment(GameObject* panel, Vector2 size) {
    const Vector2 paper = size - Vector2{36, 36};
    Picture(panel, "Glow", "Art/Glow/600/ffe7a0", {0, 0}, size + Vector2{220, 200})->color.a = 0.45f;
    Picture(panel, "Paper", "Art/Gradient/" + Size(paper) + "/f6e6b8/cfa662", {0, 0}, paper);
    Picture(panel, "Edges", "Art/Radial/" + Size(paper) + "/ffffff00/7a4a1a", {0, 0}, paper)->color.a = 0.55f;
    Picture(panel, "Frame", "Art/Frame/" + Size(size) + "/Gold", {0, 0}, size);
}

// The map with its slots, the count and the hint; the fragments (hidden) stand on the slots.
GameObject* BuildMap(GameObject* root, ExtraBonus* map) {
    GameObject* panel = Node(root, "mapPanel", {0, 0}, kMapSize);
    panel->tag = kPanelTag;
    Parchment(panel, kMapSize);
    const float top = kMapSize.y * 0.5f;
    Image* title = Picture(panel, "Title", "Art/Banner/TREASURE MAP", {0, top - 6});
    title->gameObject->localScale = Vector3::one() * 0.5f;
    Picture(panel, "Compass", "Art/Emoji/1F9ED/128", {-360, top - 78}, {96, 96});
    Picture(panel, "MapSign", "Art/Emoji/1F5FA/128", {360, top - 78}, {96, 96});
    // X marks the spot, between the compass and the slots.
    Picture(panel, "Spot", "Art/Emoji/274C/64", {-288, 170}, {36, 36})->color.a = 0.75f;

    for (int i = 0; i < ExtraBonus::MAX_MAP_COUNT; ++i) {
        const Vector2 at{-300.0f + 150.0f * float(i % 5), 60.0f - 142.0f * float(i / 5)};
        Image* slot = Picture(panel, "Slot" + std::to_string(i + 1), "Art/Plate/" + Size(kSlotSize) + "/9c7a46", at,
                              kSlotSize);
        slot->color.a = 0.55f;
        Words(slot->gameObject, "Number", std::to_string(i + 1), {0, 0}, 40, {100, 56}, Color(0.36f, 0.22f, 0.08f, 0.7f),
              Color(1, 0.95f, 0.8f, 0.4f));
        GameObject* piece = Node(panel, "Fragment" + std::to_string(i + 1), at, kSlotSize);
        Image* paper = piece->AddComponent<Image>();
        paper->SetSprite("Art/Plate/" + Size(kSlotSize) + "/e8c67a");
        paper->raycastTarget = false;
        Picture(piece, "Piece", "Art/Emoji/1F5FA/128", {0, 0}, {104, 104});
        piece->SetActive(false);
        map->listMaps.push_back(paper);
    }
    Words(panel, "Hint", "Collect 10 map pieces to open a treasure box!", {0, -200}, 26, {700, 40}, kInk,
          Color(1, 0.95f, 0.8f, 0.6f))
        ->outline = false;
    map->txtMapRate = Words(panel, "txtMapRate", "0/10", {0, -238}, 40, {240, 50}, kGold, kInk);
    return panel;
}

// The box game over the map: the board, the bet, multiplier and win, and the boxes with their numbers.
GameObject* BuildBoxGame(GameObject* mapPanel, ExtraBonus* map) {
    GameObject* game = Node(mapPanel, "gamePanel", {0, 0}, kMapSize);
    const Vector2 board = kMapSize - Vector2{36, 36};
    Picture(game, "Board", "Art/Gradient/" + Size(board) + "/6a3e17/2a1606", {0, 0}, board);
    Picture(game, "Light", "Art/Radial/" + Size(board) + "/ffcf6a66/00000000", {0, -40}, board);
    Picture(game, "Frame", "Art/Frame/" + Size(kMapSize) + "/Gold", {0, 0}, kMapSize);
    const float top = kMapSize.y * 0.5f;
    Image* title = Picture(game, "Title", "Art/Banner/PICK A TREASURE", {0, top - 6});
    title->gameObject->localScale = Vector3::one() * 0.46f;

    struct Info {
        const char* caption;
        const char* name;
        float x;
        Text** field;
    };
    const Info infos[] = {{"TOTAL BET", "txtTotalBet", -270, &map->txtTotalBet},
                          {"MULTIPLIER", "txtMultiplay", 0, &map->txtMultiplay},
                          {"WIN", "txtBetCredits", 270, &map->txtBetCredits}};
    for (const Info& info : infos) {
        GameObject* plate = Node(game, std::string(info.name) + "Plate", {info.x, 150}, {240, 84});
        plate->AddComponent<Image>()->SetSprite("Art/Plate/240x84/3a1f0b");
        Words(plate, "Caption", info.caption, {0, 22}, 20, {220, 28}, Color::Hex(0xe8c98a));
        *info.field = Words(plate, info.name, "0", {0, -12}, 36, {220, 44}, kGold);
    }
    // The spin's own win is not part of this game: the field is kept and never shown.
    map->txtWin = Words(game, "txtWin", "0", {0, 0}, 20, {100, 30}, kGold);
    map->txtWin->gameObject->SetActive(false);

    map->sprBox = Resources::LoadSprite("Art/Chest/Closed");
    map->sprBoxOpen = Resources::LoadSprite("Art/Chest/Open");
    Picture(game, "BoxLight", "Art/Glow/600/ffcf6a", {0, -30}, {900, 300})->color.a = 0.35f;
    GameObject* boxes = Node(game, "btnBoxParent", {0, -40}, {800, 170});
    map->btnBoxParent = boxes;
    for (int i = 0; i < kBoxes; ++i) {
        const Vector2 at{-320.0f + 160.0f * float(i), 0};
        Picture(boxes, "Shadow" + std::to_string(i + 1), "Art/Glow/160/000000", at + Vector2{0, -58}, {150, 40})
            ->color.a = 0.5f;
        Button* box = SceneKit::PushButton(boxes, "btnBox" + std::to_string(i + 1), "Art/Chest/Closed", at, {150, 135});
        box->pressedColor = Color(0.85f, 0.85f, 0.85f, 1);
        Words(box->gameObject, "txtNumber", "", {0, 6}, 54, {130, 64}, kGold, Color::Hex(0x3a1400));
        map->btnBox.push_back(box);
    }
    Words(game, "Hint", "Open one box: its number times your total bet is yours!", {0, -180}, 26, {760, 40}, kCream,
          Color::Hex(0x2a1606));
    return game;
}

// The result over the box game: the win counted up and COLLECT.
GameObject* BuildResult(GameObject* mapPanel, ExtraBonus* map) {
    GameObject* panel = Node(mapPanel, "resultPanel", {0, 0}, {640, 420});
    panel->tag = kPanelTag;
    Backdrop(panel, "Dim", 0.45f);
    Picture(panel, "Rays", "Art/Glow/600/ffe28a", {0, 30}, {820, 620})->color.a = 0.5f;
    Picture(panel, "Plate", "Art/Panel/640x420/4a2a0c", {0, 0}, {640, 420});
    Image* title = Picture(panel, "Title", "Art/Banner/TREASURE!", {0, 200});
    title->gameObject->localScale = Vector3::one() * 0.55f;
    Picture(panel, "Chest", "Art/Chest/Open", {0, 70}, {170, 153});
    Words(panel, "Caption", "YOU WIN", {0, -30}, 28, {300, 36}, Color::Hex(0xe8c98a));
    Picture(panel, "Coin", "Art/Coin/64", {-170, -84}, {60, 60});
    map->txtWinCredits = Words(panel, "txtWinCredits", "0", {20, -84}, 58, {360, 70}, kGold, Color::Hex(0x3a1400));
    map->btnCollect = SceneKit::PushButton(panel, "btnMapCollect", "Art/Button/Collect", {0, -160}, {250, 84});
    auto* coins = Node(panel, "psCoin", {0, -84}, {100, 100})->AddComponent<ParticleEffect>();
    coins->sprite = Resources::LoadSprite("Art/Coin/48");
    coins->burst = 14;
    coins->duration = 0.1f;
    coins->rate = 0;
    coins->speed = 380;
    coins->spread = 120;
    coins->gravity = -900;
    coins->lifetime = 0.9f;
    coins->startSize = 34;
    map->psCoin = coins;
    panel->SetActive(false);
    return panel;
}

// The glowing fragment that flies from the middle of the screen onto its slot, with its sparks.
Image* BuildFlyingFragment(GameObject* root, ExtraBonus* map) {
    GameObject* flier = Node(root, "imgMapAnim", {0, 0}, {220, 220});
    Image* glow = flier->AddComponent<Image>();
    glow->SetSprite("Art/Glow/256/fff0a0");
    glow->raycastTarget = false;
    Picture(flier, "Piece", "Art/Plate/" + Size(kSlotSize) + "/e8c67a", {0, 0}, kSlotSize);
    Picture(flier, "Map", "Art/Emoji/1F5FA/128", {0, 0}, {110, 110});
    auto* sparks = Node(flier, "Sparks", {0, 0}, {160, 160})->AddComponent<ParticleEffect>();
    sparks->sprite = Resources::LoadSprite("Art/Particle/Star");
    sparks->loop = true;
    sparks->rate = 30;
    sparks->speed = 160;
    sparks->gravity = 0;
    sparks->lifetime = 0.8f;
    sparks->startSize = 26;
    sparks->startColor = kGold;
    flier->SetActive(false);
    map->mapEffects.push_back(sparks);
    return glow;
}

// The first fragment's tip: what the map is, and the button that starts collecting.
GameObject* BuildFirstTip(GameObject* root, ExtraBonus* map) {
    GameObject* tip = Node(root, "firstMapTipPanel", {0, 0}, kCanvasSize);
    tip->tag = kPanelTag;
    Backdrop(tip, "Mask", 0.7f);
    const Vector2 size{720, 460};
    GameObject* panel = Node(tip, "Panel", {0, 0}, size);
    Parchment(panel, size);
    Image* title = Picture(panel, "Title", "Art/Banner/TREASURE MAP", {0, size.y * 0.5f - 6});
    title->gameObject->localScale = Vector3::one() * 0.46f;
    Picture(panel, "MapGlow", "Art/Glow/300/fff0a0", {0, 100}, {260, 220})->color.a = 0.8f;
    Picture(panel, "Map", "Art/Emoji/1F5FA/128", {0, 100}, {140, 140});
    Picture(panel, "Compass", "Art/Emoji/1F9ED/128", {-270, 120}, {90, 90});
    Picture(panel, "Chest", "Art/Chest/Closed", {270, 112}, {120, 108});
    Text* words = Words(panel, "Text",
                        "You found a piece of a treasure map!\nCollect 10 pieces to open a treasure box\n"
                        "and win up to 30 times your total bet.",
                        {0, -40}, 28, {620, 130}, kInk);
    words->outline = false;
    map->btnStartCollectMap = WordButton(panel, "btnStartCollectMap", "START", "2fb344", {0, -160}, {260, 80});
    tip->SetActive(false);
    return tip;
}

// The confirmation before leaving a machine with fragments collected.
GameObject* BuildExitTip(GameObject* root, ExtraBonus* map) {
    GameObject* tip = Node(root, "exitLevelTipPanel", {0, 0}, kCanvasSize);
    tip->tag = kPanelTag;
    Backdrop(tip, "Mask", 0.7f);
    const Vector2 size{620, 380};
    GameObject* panel = Node(tip, "Panel", {0, 0}, size);
    Parchment(panel, size);
    Picture(panel, "Map", "Art/Emoji/1F5FA/128", {0, 110}, {100, 100});
    Text* words = Words(panel, "txtExitTip", "", {0, 0}, 28, {540, 120}, kInk);
    words->outline = false;
    Button* leave = WordButton(panel, "btnMapExit", "LEAVE", "d84a3a", {-130, -125}, {220, 76});
    Button* stay = WordButton(panel, "btnMapCancel", "STAY", "2fb344", {130, -125}, {220, 76});
    BindClick(leave, map, [map] { map->OnBtnExit(); });
    BindClick(stay, map, [map] { map->OnBtnCancel(); });
    map->txtExitTip = words;
    tip->SetActive(false);
    return tip;
}

// "n/10" beside the reels, on the machine's own overlay.
Text* BuildMapTip(GameObject* overlay) {
    GameObject* tip = Node(overlay, "MapTip", kTipAt, {150, 124});
    Image* plate = tip->AddComponent<Image>();
    plate->SetSprite("Art/Plate/150x124/4a2a0c");
    plate->raycastTarget = false;
    Picture(tip, "Glow", "Art/Glow/160/ffe7a0", {0, 20}, {120, 100})->color.a = 0.45f;
    Picture(tip, "Map", "Art/Emoji/1F5FA/128", {0, 20}, {66, 66});
    return Words(tip, "txtMapTip", "0/10", {0, -36}, 30, {140, 40}, kGold, Color::Hex(0x2a1200));
}

}  // namespace

void BuildExtraBonus(MachineSceneParts& parts) {
    GameObject* overlay = parts.overlay ? parts.overlay : parts.root;
    ERR_FAIL_NULL(overlay);
    // Under the dispatcher, like the bonus games: the machine's interface takes it in above its bars. The
    // scene is still hidden, so the dispatcher is found by its name.
    GameObject* dispatcher = overlay->FindDeep("SpecialRewardController");
    GameObject* root = Node(dispatcher ? dispatcher : overlay, "ExtraBonus", {0, 0}, kCanvasSize);
    if (!dispatcher) {
        // Without a dispatcher the map still lies on the canvas centre.
        const Vector3 origin = overlay->position();
        root->SetAnchoredPosition({-origin.x, -origin.y});
    }
    auto* map = root->AddComponent<ExtraBonus>();
    map->bgMask = Backdrop(root, "bgMask", 0.8f);
    map->mapPanel = BuildMap(root, map);
    map->gamePanel = BuildBoxGame(map->mapPanel, map);
    map->resultPanel = BuildResult(map->mapPanel, map);
    map->imgMapAnim = BuildFlyingFragment(root, map);
    map->firstMapTipPanel = BuildFirstTip(root, map);
    map->exitLevelTipPanel = BuildExitTip(root, map);
    map->txtMapTip = BuildMapTip(overlay);
    // Away until a fragment is found.
    map->bgMask->gameObject->SetActive(false);
    map->mapPanel->SetActive(false);
}
