// The Snow Queen's treasure game on the machine's overlay: a frozen hall over the reels, a silver-and-gold
// board of thirteen birds perched on ice plates, each with its glow and prize, five ice gems hidden among them.
#include "bonus/New4TheSnowQueenBonusA.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "scenes/BonusScenes.h"
#include "scenes/HexbreaSceneKit.h"
#include "scenes/SceneKit.h"

namespace {
const Color kFrost = Color::Hex(0xdff4ff);
const Color kSilver = Color::Hex(0xe8eef5);
using SceneKit::kGold;
}  // namespace

GameObject* BuildNew4TheSnowQueenBonusA(GameObject* parent, Image* fade) {
    using namespace SceneKit;
    using namespace HexbreaSceneKit;
    auto* game = BuildHiddenGame<New4TheSnowQueenBonusA>(parent, "New4TheSnowQueenBonusA", fade);
    // The content covers the whole canvas, wherever the reel window lies on it.
    GameObject* content = game->RewardFather;
    Image* hall = Picture(content, "Backdrop", "Art/Gradient/1280x720/0a1f44/6fb8e8", {0, 0}, kCanvasSize);
    hall->raycastTarget = true;  // the reels below take no presses while the game is open
    Picture(content, "Aurora", "Art/Radial/1280x720/bfe9ff80/0a1f4400", {0, 80}, kCanvasSize);
    for (int i = 0; i < 9; ++i) {
        const float x = -600.0f + 150.0f * float(i);
        const float y = (i % 2 ? 300.0f : 250.0f);
        Image* flake = Picture(content, "Snowflake", "Art/Emoji/2744/" + std::to_string(i % 3 ? 40 : 56), {x, y});
        flake->color = Color(1, 1, 1, 0.7f);
    }
    Picture(content, "Board", "Art/Plate/1120x520/16365f", {0, -40}, {1120, 520});
    Picture(content, "BoardFrame", "Art/Frame/1140x540/Gold", {0, -40}, {1140, 540});
    Picture(content, "Title", "Art/Banner/SNOW QUEEN TREASURE", {0, 290}, {720, 110});
    Label(content, "Hint", "OPEN 5 BIRDS - FIND THE 5 ICE GEMS", {0, 200}, 28, kFrost);

    game->LightOn = Resources::LoadSprite("Art/Glow/200/9fe8ffff");
    game->LightOff = Resources::LoadSprite("Art/Glow/200/5a6a80aa");
    for (const char* bird : {"1F426", "1F54A", "1F99C"})
        game->Birds.push_back(Resources::LoadSprite(std::string("Art/Emoji/") + bird + "/110"));

    // Seven birds on the upper row, six on the lower.
    for (int i = 0; i < kTreasureItems; ++i) {
        const bool upper = i < 7;
        const int column = upper ? i : i - 7;
        const float x = upper ? -450.0f + 150.0f * float(column) : -375.0f + 150.0f * float(column);
        const float y = upper ? 60.0f : -170.0f;
        GameObject* seat = Node(content, "Seat" + std::to_string(i), {x, y}, {150, 200});
        Image* glow = Picture(seat, "Light", "Art/Glow/200/5a6a80aa", {0, 10}, {200, 200});
        game->Light.push_back(glow->gameObject);
        Picture(seat, "Perch", "Art/Plate/130x40/bfe3f7", {0, -70}, {130, 40});
        Button* chest = PushButton(seat, "Chest", "Art/Emoji/1F426/110", {0, 0}, {120, 120});
        game->Chests.push_back(chest);
        game->RewardText.push_back(SizedLabel(seat, "RewardText", "0", {0, -70}, 34, {150, 48}, kGold));
    }
    // Five ice gems; the game hides them under their birds at every start.
    const char* gems[kTreasurePieces] = {"Blue", "Purple", "7fe0ff", "Green", "ffffff"};
    for (int k = 0; k < kTreasurePieces; ++k) {
        Image* gem = Picture(content, "Treasure" + std::to_string(k + 1), std::string("Art/Gem/") + gems[k] + "/72",
                             {0, 0}, {72, 72});
        gem->gameObject->SetActive(false);
        game->Treasure[size_t(k)] = gem->gameObject;
    }
    game->TreasureTransform.assign(kDefaultTreasureTransform.begin(), kDefaultTreasureTransform.end());
    game->TreasureCentre = Node(content, "TreasureCentre", {0, 0}, {10, 10});
    Text* treasurePrize = SizedLabel(content, "TreasureRewardText", "", {0, -90}, 64, {600, 90}, kSilver);
    treasurePrize->gameObject->SetActive(false);
    game->TreasureRewardText = treasurePrize;

    game->LightAC = Resources::LoadAudioClip("Sound/Clip/Scene/LightAC");
    game->DiamondAC = Resources::LoadAudioClip("Sound/Clip/Scene/DiamondAC");
    return game->gameObject;
}
