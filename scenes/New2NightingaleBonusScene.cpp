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
#include "engine/Text.h"
#include "scenes/BonusScenes.h"
#include "scenes/SceneKit.h"

namespace {

const Color kGold = Color::Hex(0xffe08a);
const Color kJadeText = Color::Hex(0xc9f2dc);
constexpr Vector2 kBoard{1200, 600};
constexpr Vector2 kLantern{160, 160};
constexpr Vector2 kBox{140, 126};
constexpr float kLanternSpacing = 300;
// The boxes' holder stands high enough that each box, recorded 1160 above its row, waits off the screen
// until it drops (New2NightingaleBonus::BoxDownY).
constexpr Vector2 kBoxesHolder{180, 960};
constexpr float kBoxColumn = 200;
constexpr float kBoxDrop = 1160;

GameObject* Node(GameObject* parent, const std::string& name, Vector2 position, Vector2 size = {100, 100}) {
    GameObject* g = GameObject::Create(name, parent);
    g->SetAnchoredPosition(position);
    g->size = size;
    return g;
}

Image* Decor(GameObject* parent, const std::string& name, const std::string& path, Vector2 position, Vector2 size,
             float turn = 0) {
    Image* img = SceneKit::Picture(parent, name, path, position, size);
    img->gameObject->localEulerAngles.z = turn;
    return img;
}

Text* Words(GameObject* parent, const std::string& name, const std::string& text, Vector2 position, float fontSize,
            Vector2 size, Color color) {
    Text* t = SceneKit::Label(parent, name, text, position, fontSize, color);
    t->gameObject->size = size;
    return t;
}

std::string Emoji(const char* codepoint, int size) {
    return std::string("Art/Emoji/") + codepoint + "/" + std::to_string(size);
}

}  // namespace

GameObject* BuildNew2NightingaleBonus(GameObject* parent, Image* fade) {
    GameObject* root = Node(parent, "New2NightingaleBonus", {0, 0}, kCanvasSize);
    root->SetActive(false);
    auto* game = root->AddComponent<New2NightingaleBonus>();
    game->RewardTransitions = fade;

    // The parent's origin is the middle of the reel window; the backdrop covers the whole canvas.
    const Vector2 screen = parent ? parent->anchoredPosition() * -1.0f : Vector2{0, 0};
    GameObject* content = Node(root, "RewardFather", {0, 0}, kCanvasSize);
    game->RewardFather = content;

    Image* night = SceneKit::Picture(content, "Backdrop", "Art/Gradient/1280x720/0e5a43/031a13", screen, kCanvasSize);
    night->raycastTarget = true;  // the reels underneath take no taps while the game is up
    SceneKit::Picture(content, "Moonlight", "Art/Radial/1280x720/3fbf8a66/00000000", screen, kCanvasSize);
    Decor(content, "BlossomLeft", Emoji("1F338", 128), screen + Vector2{-590, 300}, {110, 110}, 12);
    Decor(content, "BlossomRight", Emoji("1F338", 128), screen + Vector2{590, 300}, {110, 110}, -18);
    Decor(content, "BambooLeft", Emoji("1F38D", 128), screen + Vector2{-600, -290}, {120, 120});
    Decor(content, "BambooRight", Emoji("1F38D", 128), screen + Vector2{600, -290}, {120, 120});

    // The board: a jade plate in a gold frame.
    SceneKit::Picture(content, "BoardGlow", "Art/Glow/1024/7ee2b8", {0, 0}, {1280, 760});
    SceneKit::Picture(content, "Board", "Art/Plate/1200x600/0b3d2e", {0, 0}, kBoard);
    SceneKit::Picture(content, "BoardFrame", "Art/Frame/1200x600/Gold", {0, 0}, kBoard);
    SceneKit::Picture(content, "RowsGlow", "Art/Radial/620x580/ffe08a30/00000000", {kBoxesHolder.x, 0}, {620, 580});
    Image* title = SceneKit::Picture(content, "Title", "Art/Banner/THE NIGHTINGALE", {-360, 222});
    title->gameObject->localScale = Vector3::one() * 0.42f;
    Decor(content, "Nightingale", Emoji("1F426", 128), {-585, 222}, {84, 84}, -10);
    Words(content, "Hint", "A LANTERN TELLS HOW MANY TREASURES YOU MAY OPEN", {-360, -236}, 20, {440, 60}, kJadeText)
        ->wrap = true;

    // First stage: three lanterns hiding 2, 3 and 4; the one picked moves aside (to -320 in their holder).
    GameObject* lanterns = Node(content, "RewardNumberChests", {0, 0}, {900, 300});
    SceneKit::Picture(lanterns, "Pedestal", "Art/Glow/256/ff9a3c", {-320, -10}, {300, 300});
    for (int k = 0; k < MultiPickRules::kItems; ++k) {
        const std::string n = std::to_string(k + 1);
        const Vector2 at{(float(k) - 1.0f) * kLanternSpacing, 0};
        Button* lantern = SceneKit::PushButton(lanterns, "Lantern" + n, Emoji("1F3EE", 160), at, kLantern);
        game->RewardNumberChests.push_back(lantern);
        Text* number = Words(lantern->gameObject, "Number", "", {0, -100}, 64, {160, 80}, kGold);
        number->gameObject->SetActive(false);
        game->RewardNumberText.push_back(number);
    }

    // Second stage: nine boxes in three rows of three (row 0 lowest), waiting above the screen.
    game->ClosedBox = Resources::LoadSprite("Art/Chest/Closed");
    game->OpenedBox = Resources::LoadSprite("Art/Chest/Open");
    GameObject* boxes = Node(content, "Chests", kBoxesHolder, {620, 600});
    for (int i = 0; i < MultiPickRules::kBoxes; ++i) {
        // kBoxDrop above its row: BoxDown brings it down into the row.
        const Vector2 at{(float(i % 3) - 1.0f) * kBoxColumn, New2NightingaleBonus::BoxDownY(i) + kBoxDrop};
        Button* box = SceneKit::PushButton(boxes, "Chest" + std::to_string(i + 1), "Art/Chest/Closed", at, kBox);
        box->interactable = false;
        game->Chests.push_back(box);
        Text* prize = Words(box->gameObject, "Prize", "", {0, -18}, 34, {170, 46}, Color::grey());
        prize->gameObject->SetActive(false);
        game->RewardText.push_back(prize);
    }

    // The flash on an opened box (a template, never shown itself).
    GameObject* templates = Node(root, "Templates", {0, 0});
    templates->SetActive(false);
    game->openBoxFlashAnim = SceneKit::Picture(templates, "OpenBoxFlash", "Art/Glow/256/ffe08a", {0, 0}, {230, 230})
                                 ->gameObject;

    content->SetActive(false);
    return root;
}
