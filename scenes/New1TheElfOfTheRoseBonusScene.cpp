// The rose garden by night: a crimson night sky with a full moon over the reels, a rose-gold board with five
// chests on a bed of roses, a glow behind each chest and its prize written across it.
#include <string>

#include "bonus/New1TheElfOfTheRoseBonus.h"
#include "engine/AnimatedPicture.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "scenes/BonusScenes.h"
#include "scenes/PickSceneKit.h"
#include "scenes/SceneKit.h"

namespace {

using PickSceneKit::Decor;
using PickSceneKit::Node;

const Color kRoseGold = Color::Hex(0xffd9b0);
const Color kPetal = Color::Hex(0xffb3c7);
const Color kOutline = Color::Hex(0x3a0614);
constexpr float kChestSpacing = 178;
constexpr float kChestY = -20;
const Vector2 kChestSize{164, 148};

// A swaying decoration: a rose basket or a lone rose, each at the speed the game gives it.
AnimatedPicture* Swaying(GameObject* parent, const std::string& name, const std::string& path, Vector2 position,
                         float size, float degrees) {
    return PickSceneKit::Moving(parent, name, path, position, {size, size}, AnimatedPicture::Motion::Swing, degrees,
                                2.4f, "sway");
}

// The night garden behind the board, covering the whole canvas and catching every press around the board.
void BuildBackdrop(GameObject* content, Vector2 canvasCentre) {
    GameObject* back = Node(content, "Backdrop", canvasCentre, kCanvasSize);
    auto* sky = back->AddComponent<Image>();
    sky->SetSprite("Art/Gradient/1280x720/12040f/5a0b26");
    Decor(back, "Haze", "Art/Radial/1280x720/a3164a66/12040f00", {0, 40}, kCanvasSize);
    Decor(back, "MoonGlow", "Art/Glow/320/ffe3ef", {-470, 220}, {300, 300}, 0.55f);
    Decor(back, "Moon", "Art/Emoji/1F315/128", {-470, 220}, {110, 110});
    const Vector2 stars[] = {{-250, 290}, {-80, 250}, {150, 300}, {330, 260}, {520, 300}, {600, 180}, {-600, 90}};
    for (size_t i = 0; i < std::size(stars); ++i)
        Decor(back, "Star" + std::to_string(i), "Art/Sparkle/64", stars[i], {28 + 6.0f * float(i % 3), 28 + 6.0f * float(i % 3)}, 0.8f);
    // A hedge of roses along the foot of the screen.
    for (int i = 0; i < 11; ++i)
        Decor(back, "Rose" + std::to_string(i), "Art/Emoji/1F339/96", {-600 + 120.0f * float(i), -262 + 12.0f * float(i % 2)},
              {84, 84});
}

}  // namespace

GameObject* BuildNew1TheElfOfTheRoseBonus(GameObject* parent, Image* /*fade*/) {
    ERR_FAIL_NULL_V(parent, nullptr);
    // The game opens straight onto its board: no fade.
    auto* game = PickSceneKit::AddGame<New1TheElfOfTheRoseBonus>(parent, "New1TheElfOfTheRoseBonus");
    const Vector3 origin = parent->position();
    const Vector2 canvasCentre{-origin.x, -origin.y};

    GameObject* content = PickSceneKit::AddContent(game);
    BuildBackdrop(content, canvasCentre);

    // The board: a crimson panel in a rose-gold frame, the title above it.
    GameObject* board = PickSceneKit::AddChestBoard(content, {.glow = "Art/Glow/1024/ff5c8a",
                                                              .glowAlpha = 0.35f,
                                                              .panel = "Art/Panel/940x460/4a0a22",
                                                              .frame = "Art/Frame/960x480/RoseGold",
                                                              .title = "Art/Banner/PICK A ROSE CHEST",
                                                              .titleWidth = 620,
                                                              .hint = "Open one chest and win the prize inside",
                                                              .hintWidth = 800,
                                                              .hintColor = kPetal,
                                                              .outline = kOutline});
    game->LightOn = Resources::LoadSprite("Art/Glow/256/ffd27a");
    game->LightOff = Resources::LoadSprite("Art/Glow/256/9e1846");

    for (int i = 0; i < ChestPickRules::kChests; ++i) {
        const std::string n = std::to_string(i);
        const float x = kChestSpacing * float(i - 2);
        GameObject* slot = Node(board, "Slot" + n, {x, kChestY}, {kChestSize.x + 10, 300});
        Image* light = Decor(slot, "Light" + n, "Art/Glow/256/9e1846", {0, 6}, {280, 280});
        light->gameObject->SetActive(false);
        game->Light.push_back(light);
        Decor(slot, "Petals", "Art/Emoji/1F339/64", {-64, -78}, {46, 46});
        game->Chests.push_back(SceneKit::PushButton(slot, "Chest" + n, "Art/Chest/Closed", {0, 0}, kChestSize));
        Text* prize = PickSceneKit::OutlinedWords(slot, "Reward" + n, "", {0, -4}, 44, {kChestSpacing, 60}, kRoseGold,
                                                  kOutline);
        prize->gameObject->SetActive(false);
        game->Rewards.push_back(prize);
    }

    // Baskets of roses at the ends of the board and the rose-bush posts beside it.
    game->Basket.push_back(Swaying(board, "BasketLeft", "Art/Emoji/1F9FA/128", {-400, -196}, 96, 6));
    game->Basket.push_back(Swaying(board, "BasketRight", "Art/Emoji/1F9FA/128", {400, -196}, 96, 6));
    game->Basket.push_back(Swaying(board, "RoseLeft", "Art/Emoji/1F339/128", {-420, 190}, 80, 10));
    game->Basket.push_back(Swaying(board, "RoseRight", "Art/Emoji/1F339/128", {420, 190}, 80, 10));
    game->Basket.push_back(Swaying(board, "Tulip", "Art/Emoji/1F337/96", {0, -214}, 70, 8));

    game->OpenChestAC = Resources::LoadAudioClip("Sound/Clip/Scene/OpenChestAC");
    return game->gameObject;
}
