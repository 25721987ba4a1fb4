// The Thumbelina treasure game: a spring pond in a gold frame with thirteen frogs on lily pads, a treasure
// tray with five sockets beside it, over a full-screen meadow of tulips.
#include <string>

#include "bonus/New4ThumbelinaBonusA.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "scenes/BonusScenes.h"
#include "scenes/HexbreaSceneKit.h"
#include "scenes/SceneKit.h"

namespace {

using HexbreaSceneKit::Node;
using HexbreaSceneKit::SizedLabel;

using SceneKit::kGold;
const Color kPrize = Color::Hex(0xfff176);
const Color kPink = Color::Hex(0xf8bbd0);
const Color kLeaf = Color::Hex(0x1b5e20);

// Everything stands between the machine's top and bottom bars (y -265 .. 295) and right of its bet gauge.
constexpr Vector2 kPond{-65, -10};       // the pond's centre on the canvas
constexpr Vector2 kPondSize{860, 470};
constexpr Vector2 kTray{505, 40};        // the treasure tray's centre (clear of the spin button below it)
constexpr Vector2 kTraySize{220, 450};
constexpr float kSocketTop = 140;        // the first socket's height on the tray
constexpr float kSocketGap = 54;
constexpr float kTreasureTextY = -178;   // the treasure prize, one unit below the gathering point

// The thirteen places on the pond, rows of 4, 5 and 4, relative to the pond's centre.
Vector2 FrogPlace(int i) {
    if (i < 4) return {-255.0f + 170.0f * float(i), 118};
    if (i < 9) return {-340.0f + 170.0f * float(i - 4), -22};
    return {-255.0f + 170.0f * float(i - 9), -162};
}

void BuildBackdrop(GameObject* content) {
    const Vector2 tulips[] = {{-600, -300}, {-540, -325}, {600, -300}, {545, 320}, {-600, 310}, {610, 80}};
    HexbreaSceneKit::BuildMeadow(content, "Art/Gradient/1280x720/a5d6a7/f8bbd0", {-420, 260}, {700, 500}, 0.7f, tulips);
    SceneKit::Picture(content, "Title", "Art/Banner/THUMBELINA'S POND", {-65, 262}, {440, 64});
}

void BuildPond(GameObject* content, New4ThumbelinaBonusA* game) {
    GameObject* pond = Node(content, "Pond", kPond, kPondSize);
    SceneKit::Picture(pond, "Water", "Art/Radial/840x450/81d4fa/26a69a", {0, 0}, {840, 450});
    SceneKit::Picture(pond, "Frame", "Art/Frame/880x490/Gold", {0, 0}, {880, 490});
    SizedLabel(pond, "Hint", "Pick 5 frogs - find the lost treasure!", {0, 200}, 24, {700, 36}, kGold);

    // Drawn bottom-up: pads and glows, then the frogs, then the prizes over them (readable once a frog is
    // turned away, greyed or gone).
    GameObject* pads = Node(pond, "Pads", {0, 0}, kPondSize);
    GameObject* lights = Node(pond, "Lights", {0, 0}, kPondSize);
    GameObject* frogs = Node(pond, "Frogs", {0, 0}, kPondSize);
    GameObject* texts = Node(pond, "RewardTexts", {0, 0}, kPondSize);
    for (int i = 0; i < New4ThumbelinaBonusA::kFrogs; ++i) {
        const Vector2 at = FrogPlace(i);
        const std::string n = std::to_string(i);
        SceneKit::Picture(pads, "Pad" + n, "Art/Radial/160x100/66bb6a/2e7d3200", at + Vector2(0, -30), {160, 100});
        SceneKit::Picture(pads, "Blossom" + n, "Art/Emoji/1F338/40", at + Vector2(58, -48), {36, 36});

        GameObject* light = SceneKit::Picture(lights, "Light" + n, "Art/Glow/200/fff59d", at, {170, 170})->gameObject;
        light->SetActive(false);
        game->Light.push_back(light);

        Button* frog = SceneKit::PushButton(frogs, "Frog" + n, "Art/Emoji/1F438/128", at, {104, 104});
        game->Frog.push_back(frog);

        Text* prize = SizedLabel(texts, "RewardText" + n, "0", at + Vector2(0, -28), 40, {170, 56}, kPrize);
        prize->outlineColor = kLeaf;
        prize->gameObject->SetActive(false);
        game->RewardText.push_back(prize);
    }
}

void BuildTray(GameObject* content, New4ThumbelinaBonusA* game) {
    GameObject* tray = Node(content, "TreasureTray", kTray, kTraySize);
    SceneKit::Picture(tray, "Plate", "Art/Panel/220x450/ad1457", {0, 0}, kTraySize);
    SizedLabel(tray, "Caption", "TREASURE", {0, 190}, 28, {200, 40}, kGold);
    for (int k = 0; k < New4ThumbelinaBonusA::kPieces; ++k) {
        const Vector2 at{0, kSocketTop - kSocketGap * float(k)};
        SceneKit::Picture(tray, "Socket" + std::to_string(k), "Art/Radial/60x60/88004b/f8bbd000", at, {60, 60});
        game->TreasureAnimPos.push_back(Node(tray, "TreasureAnimPos" + std::to_string(k), at, {60, 60}));
    }
    SceneKit::Picture(tray, "PrizeGlow", "Art/Glow/200/ffe082", {0, kTreasureTextY}, {200, 90});
    Text* prize = SizedLabel(tray, "txtTrasureReward", "", {0, kTreasureTextY}, 40, {200, 54}, kPrize);
    game->txtTrasureReward = prize;
}

// The five pieces, siblings in piece order above everything on the pond; each start puts them on their frogs.
void BuildTreasure(GameObject* content, New4ThumbelinaBonusA* game) {
    GameObject* holder = Node(content, "Treasures", {0, 0}, kCanvasSize);
    const char* gems[] = {"Red", "Blue", "Green", "Purple", "Yellow"};
    for (int k = 0; k < New4ThumbelinaBonusA::kPieces; ++k) {
        Image* piece = SceneKit::Picture(holder, "Treasure" + std::to_string(k), std::string("Art/Gem/") + gems[k] + "/96",
                                         {0, 0}, {56, 56});
        piece->gameObject->SetActive(false);
        game->Treasure.push_back(piece->gameObject);
    }
}

// One burst of particles on g, played whenever g is shown.
ParticleEffect* Burst(GameObject* g, const std::string& sprite, Color color, int count, float lifetime, float speed,
                      float gravity, float size) {
    auto* burst = g->AddComponent<ParticleEffect>();
    burst->sprite = Resources::LoadSprite(sprite);
    burst->startColor = color;
    burst->burst = count;
    burst->rate = 0;
    burst->duration = 0.1f;
    burst->lifetime = lifetime;
    burst->speed = speed;
    burst->gravity = gravity;
    burst->startSize = size;
    burst->playOnEnable = true;
    return burst;
}

// A splash of drops and sparkles where a frog jumps off.
void BuildFrogBoom(GameObject* templates, New4ThumbelinaBonusA* game) {
    GameObject* boom = Node(templates, "animFrogBoom", {0, 0}, {160, 160});
    ParticleEffect* drops = Burst(boom, "Art/Particle/Dot", Color::Hex(0xb3e5fc), 24, 0.9f, 320, -600, 16);
    drops->endColor = Color(0.7f, 0.9f, 1.0f, 0.0f);
    drops->spread = 140;
    Burst(Node(boom, "Sparkles", {0, 0}, {160, 160}), "Art/Particle/Star", kPink, 10, 1.2f, 160, 0, 22);
    game->animFrogBoom = boom;
}

}  // namespace

GameObject* BuildNew4ThumbelinaBonusA(GameObject* parent, Image* fade) {
    ERR_FAIL_NULL_V(parent, nullptr);
    auto* game = HexbreaSceneKit::BuildHiddenGame<New4ThumbelinaBonusA>(parent, "New4ThumbelinaBonusA", fade);
    GameObject* root = game->gameObject;
    GameObject* content = game->RewardFather;
    content->SetActive(false);  // the start shows it
    BuildBackdrop(content);
    BuildPond(content, game);
    BuildTray(content, game);
    BuildTreasure(content, game);

    GameObject* templates = Node(root, "Templates", {0, 0});
    templates->SetActive(false);
    BuildFrogBoom(templates, game);

    // Five frogs of thirteen hide a piece; each start shuffles these over the frogs.
    game->TreasureTransform = {1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0};
    game->LightAC = Resources::LoadAudioClip("Sound/Clip/Scene/LightAC");
    game->DiamondAC = Resources::LoadAudioClip("Sound/Clip/Scene/DiamondAC");
    game->FrogAC = Resources::LoadAudioClip("Sound/Clip/Scene/FrogAC");
    return root;
}
