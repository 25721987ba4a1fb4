// The emperor's garden of New2FishmanTheNightingale: a jade night over the reels, a gold-framed board with
// three red lanterns across it, and nine treasure boxes that drop into three rows on its right once a lantern
// has told how many may be opened.
#include <string>

#include "bonus/New2NightingaleBonus.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "scenes/BonusScenes.h"
#include "scenes/PickSceneKit.h"
#include "scenes/SceneKit.h"

namespace {

using PickSceneKit::Emoji;
using PickSceneKit::Node;
using PickSceneKit::Turned;

using SceneKit::kGold;
const Color kJadeText = Color::Hex(0xc9f2dc);
constexpr Vector2 kLantern{160, 160};
constexpr Vector2 kBox{140, 126};
// The boxes' holder stands high enough that each box, recorded 1160 above its row, waits off the screen
// until it drops (New2NightingaleBonus::BoxDownY).
constexpr Vector2 kBoxesHolder{180, 960};
constexpr float kBoxColumn = 200;
constexpr float kBoxDrop = 1160;

}  // namespace

GameObject* BuildNew2NightingaleBonus(GameObject* parent, Image* fade) {
    auto* game = PickSceneKit::AddGame<New2NightingaleBonus>(parent, "New2NightingaleBonus", fade);

    // The parent's origin is the middle of the reel window; the backdrop covers the whole canvas.
    const Vector2 screen = parent ? parent->anchoredPosition() * -1.0f : Vector2{0, 0};
    GameObject* content = PickSceneKit::AddContent(game);

    PickSceneKit::AddPickBackdrop(content, screen, "Art/Gradient/1280x720/0e5a43/031a13", "Moonlight",
                                  "Art/Radial/1280x720/3fbf8a66/00000000");
    Turned(content, "BlossomLeft", Emoji("1F338", 128), screen + Vector2{-590, 300}, {110, 110}, 12);
    Turned(content, "BlossomRight", Emoji("1F338", 128), screen + Vector2{590, 300}, {110, 110}, -18);
    Turned(content, "BambooLeft", Emoji("1F38D", 128), screen + Vector2{-600, -290}, {120, 120});
    Turned(content, "BambooRight", Emoji("1F38D", 128), screen + Vector2{600, -290}, {120, 120});

    // The board: a jade plate in a gold frame.
    PickSceneKit::AddPickBoard(content, "Art/Glow/1024/7ee2b8", "Art/Plate/1200x600/0b3d2e");
    SceneKit::Picture(content, "RowsGlow", "Art/Radial/620x580/ffe08a30/00000000", {kBoxesHolder.x, 0}, {620, 580});
    PickSceneKit::AddPickHeading(content, {.title = "Art/Banner/THE NIGHTINGALE",
                                           .titleY = 222,
                                           .titleScale = 0.42f,
                                           .emblemName = "Nightingale",
                                           .emblem = Emoji("1F426", 128),
                                           .emblemSize = {84, 84},
                                           .emblemTurn = -10,
                                           .hint = "A LANTERN TELLS HOW MANY TREASURES YOU MAY OPEN",
                                           .hintColor = kJadeText});

    // First stage: three lanterns hiding 2, 3 and 4; the one picked moves aside (to -320 in their holder).
    GameObject* lanterns = Node(content, "RewardNumberChests", {0, 0}, {900, 300});
    SceneKit::Picture(lanterns, "Pedestal", "Art/Glow/256/ff9a3c", {-320, -10}, {300, 300});
    PickSceneKit::AddNumberItems(game, lanterns, "Lantern", Emoji("1F3EE", 160), kLantern, kGold);

    // Second stage: nine boxes in three rows of three (row 0 lowest), waiting above the screen.
    game->ClosedBox = Resources::LoadSprite("Art/Chest/Closed");
    game->OpenedBox = Resources::LoadSprite("Art/Chest/Open");
    GameObject* boxes = Node(content, "Chests", kBoxesHolder, {620, 600});
    for (int i = 0; i < MultiPickRules::kBoxes; ++i) {
        // kBoxDrop above its row: BoxDown brings it down into the row.
        const Vector2 at{(float(i % 3) - 1.0f) * kBoxColumn, New2NightingaleBonus::BoxDownY(i) + kBoxDrop};
        game->Chests.push_back(PickSceneKit::AddPrizeItem(game, boxes, "Chest" + std::to_string(i + 1),
                                                          "Art/Chest/Closed", at, kBox, {0, -18}, 34, {170, 46}));
    }

    // The flash on an opened box (a template, never shown itself).
    GameObject* templates = Node(game->gameObject, "Templates", {0, 0});
    templates->SetActive(false);
    game->openBoxFlashAnim = SceneKit::Picture(templates, "OpenBoxFlash", "Art/Glow/256/ffe08a", {0, 0}, {230, 230})
                                 ->gameObject;

    content->SetActive(false);
    return game->gameObject;
}
