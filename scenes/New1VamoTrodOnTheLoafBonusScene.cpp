// The marsh at dusk for the girl who trod on the loaf: a dark amber sky over reeds and black water, a gold-
// framed board of five loaves laid on the marsh. Each loaf is an animated picture under an invisible
// button; a picked loaf breaks open in a warm glow and a burst of crumbs.
#include <string>

#include "bonus/New1VamoTrodOnTheLoafBonus.h"
#include "engine/AnimatedPicture.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "scenes/BonusScenes.h"
#include "scenes/PickSceneKit.h"
#include "scenes/SceneKit.h"

namespace {

using PickSceneKit::Decor;
using PickSceneKit::Moving;
using PickSceneKit::Node;

const Color kAmber = Color::Hex(0xffcf6e);
const Color kWheat = Color::Hex(0xf3ddb0);
const Color kOutline = Color::Hex(0x2a1604);
constexpr float kSpotSpacing = 178;
constexpr float kSpotY = -24;
const Vector2 kSpotSize{164, 164};

// The marsh behind the board, covering the whole canvas and catching every press around the board.
void BuildBackdrop(GameObject* content, Vector2 canvasCentre) {
    GameObject* back = Node(content, "Backdrop", canvasCentre, kCanvasSize);
    auto* sky = back->AddComponent<Image>();
    sky->SetSprite("Art/Gradient/1280x720/1a0f04/4a2e0c");
    Decor(back, "Dusk", "Art/Radial/1280x720/c2791e55/1a0f0400", {0, 120}, kCanvasSize);
    Decor(back, "Water", "Art/Gradient/1280x200/2b1d0a00/0c0803ee", {0, -260}, {1280, 200});
    // Reeds and rushes along both edges and the foot of the screen.
    for (int i = 0; i < 12; ++i)
        Decor(back, "Reeds" + std::to_string(i), "Art/Emoji/1F33E/96", {-610 + 111.0f * float(i), -262 + 10.0f * float(i % 3)},
              {80, 80}, 0.9f);
    Moving(back, "Frog", "Art/Emoji/1F438/96", {-430, -252}, {70, 70}, AnimatedPicture::Motion::Bob, 8, 1.6f);
    Decor(back, "Mushroom", "Art/Emoji/1F344/64", {430, -256}, {48, 48});
    Decor(back, "LampGlow", "Art/Glow/256/ffb347", {520, 250}, {220, 220}, 0.45f);
    Decor(back, "Moon", "Art/Emoji/1F318/96", {520, 250}, {82, 82});
}

// Crumbs and sparks bursting from a broken loaf, shown on the opened spot for a while.
GameObject* BuildCrumbs(GameObject* holder) {
    GameObject* cut = Node(holder, "LoafCrumbs", {0, 0}, {200, 200});
    cut->SetActive(false);
    auto* burst = cut->AddComponent<ParticleEffect>();
    burst->sprite = Resources::LoadSprite("Art/Particle/Spark");
    burst->playOnEnable = true;
    burst->burst = 36;
    burst->rate = 14;
    burst->duration = 1.5f;
    burst->lifetime = 1.1f;
    burst->speed = 260;
    burst->gravity = -420;
    burst->startSize = 20;
    burst->startColor = Color::Hex(0xffd27a);
    burst->endColor = Color::Hex(0xb5651d, 0);
    return cut;
}

}  // namespace

GameObject* BuildNew1VamoTrodOnTheLoafBonus(GameObject* parent, Image* /*fade*/) {
    ERR_FAIL_NULL_V(parent, nullptr);
    // The game opens straight onto its board: no fade.
    auto* game = PickSceneKit::AddGame<New1VamoTrodOnTheLoafBonus>(parent, "New1VamoTrodOnTheLoafBonus");
    const Vector3 origin = parent->position();
    const Vector2 canvasCentre{-origin.x, -origin.y};

    GameObject* content = PickSceneKit::AddContent(game);
    BuildBackdrop(content, canvasCentre);

    GameObject* board = PickSceneKit::AddChestBoard(content, {.glow = "Art/Glow/1024/e08a2a",
                                                              .glowAlpha = 0.3f,
                                                              .panel = "Art/Panel/940x460/3a2408",
                                                              .frame = "Art/Frame/960x480/Gold",
                                                              .title = "Art/Banner/BREAK A LOAF",
                                                              .titleWidth = 560,
                                                              .hint = "Pick one loaf and win the prize baked inside",
                                                              .hintWidth = 820,
                                                              .hintColor = kWheat,
                                                              .outline = kOutline});

    for (int i = 0; i < ChestPickRules::kChests; ++i) {
        const std::string n = std::to_string(i);
        const float x = kSpotSpacing * float(i - 2);
        GameObject* spot = Node(board, "Spot" + n, {x, kSpotY}, {kSpotSize.x, 300});
        Decor(spot, "Stone", "Art/Radial/180x70/120a03cc/120a0300", {0, -70}, {180, 70});

        // The opening: a warm glow that breathes and a sparkle turning over the broken loaf.
        GameObject* opening = Node(spot, "ChestAnim" + n, {0, 0}, kSpotSize);
        Moving(opening, "Glow", "Art/Glow/256/ffb347", {0, 0}, {250, 250}, AnimatedPicture::Motion::Pulse, 0.12f, 1.2f);
        Moving(opening, "Sparkle", "Art/Sparkle/128", {0, 10}, {150, 150}, AnimatedPicture::Motion::Spin, 90, 3.0f);
        Decor(opening, "Broken", "Art/Emoji/1F35E/128", {0, -10}, {120, 120});
        opening->SetActive(false);
        game->ChestsAnim.push_back(opening);

        // The loaf the player sees, bobbing on the marsh; its animator lights a shine behind it while it waits.
        GameObject* loaf = Node(spot, "Loaf" + n, {0, 0}, kSpotSize);
        Decor(loaf, "Shine", "Art/Glow/256/ffcf6e", {0, 0}, {210, 210}, 0.4f);
        Moving(loaf, "Bread", "Art/Emoji/1F35E/128", {0, 0}, {140, 140}, AnimatedPicture::Motion::Bob, 6,
               1.4f + 0.15f * float(i));
        auto* animator = loaf->AddComponent<Animator>();
        animator->BindChild("Waiting", "Shine");
        animator->SetBool("Waiting", true);

        // The press area over the loaf; its picture is made clear when the game wakes.
        Button* press = SceneKit::PushButton(spot, "Chest" + n, "Art/White", {0, 0}, kSpotSize);
        game->Chests.push_back(press);

        Text* prize = PickSceneKit::OutlinedWords(spot, "Reward" + n, "", {0, -6}, 44, {kSpotSpacing, 60}, kAmber,
                                                  kOutline);
        prize->gameObject->SetActive(false);
        game->Rewards.push_back(prize);
    }

    // The crumbs' template lies outside the game, so that nothing of it counts among the game's pieces.
    game->cutAnim = BuildCrumbs(parent);
    return game->gameObject;
}
