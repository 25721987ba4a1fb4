// The coin-grab game of the Ugly Duckling machine: a pond at dawn over the whole canvas, reeds along the
// shore, and a gold-framed band over the water where the coins fly, with the pot, the clock and the
// count-down. The game fades in and out on the dispatcher's own fade, so the fade given here is not used.
#include <string>

#include "bonus/FlyCoin.h"
#include "bonus/GrabCoin.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "scenes/BonusScenes.h"
#include "scenes/HexbreaSceneKit.h"
#include "scenes/SceneKit.h"
#include "services/AnimEffect.h"

namespace {

using HexbreaSceneKit::Node;
using HexbreaSceneKit::SizedLabel;

constexpr Color kGold = SceneKit::kWarmGold;
const Color kCream = Color::Hex(0xfff6dc);
constexpr Vector2 kBoardSize{1240, 520};  // the band of the coins (2 x 200 high, plus a coin) with its frame
constexpr float kCoinSize = 96;
// Enough coins that one is always wholly in sight while the clock runs (a coin spends about 60 % of its
// pass in sight; with this many, a moment without one is rarer than one in a million).
constexpr int kCoins = 14;

std::string Size(Vector2 s) { return std::to_string(int(s.x)) + "x" + std::to_string(int(s.y)); }

// The pond at dawn behind the game over the whole canvas (centre at `canvas`, the canvas's middle in the
// game's space); it takes every press meant for the reels under it.
void BuildPond(GameObject* game, Vector2 canvas) {
    Image* sky = SceneKit::Picture(game, "Backdrop", "Art/Gradient/" + Size(kCanvasSize) + "/f7d9a8/3d8da3", canvas,
                                   kCanvasSize);
    sky->raycastTarget = true;
    SceneKit::Picture(game, "Sun", "Art/Glow/520/fff1c4", canvas + Vector2{330, 190}, {620, 620});
    SceneKit::Picture(game, "Water", "Art/Radial/1400x420/63bcd0/1c5668", canvas + Vector2{0, -170}, {1400, 420});
    SceneKit::Picture(game, "Shine", "Art/Glow/300/ffffff", canvas + Vector2{-260, -120}, {700, 160})->color.a = 0.35f;
}

// Reeds in the corners of the water and the swan with her duckling, under the coins.
void BuildShore(GameObject* board) {
    struct Reed {
        float x, y, size;
    };
    const float bottom = -kBoardSize.y * 0.5f + 12;
    const Reed reeds[] = {{-575, 78, 150}, {-510, 52, 110}, {-455, 40, 84}, {575, 78, 150}, {515, 56, 116},
                          {462, 40, 84}, {-230, 30, 64}};
    int n = 0;
    for (const Reed& r : reeds) {
        Image* reed = SceneKit::Picture(board, "Reed" + std::to_string(++n), "Art/Emoji/1F33E/192",
                                        {r.x, bottom + r.y}, {r.size, r.size});
        if (r.x > 0) reed->gameObject->localScale = {-1, 1, 1};  // the right-hand reeds lean the other way
    }
    SceneKit::Picture(board, "Ripple", "Art/Glow/300/ffffff", {330, bottom + 30}, {260, 60})->color.a = 0.35f;
    SceneKit::Picture(board, "Swan", "Art/Emoji/1F9A2/192", {330, bottom + 82}, {140, 140});
    SceneKit::Picture(board, "Ripple2", "Art/Glow/300/ffffff", {190, bottom + 20}, {130, 34})->color.a = 0.3f;
    SceneKit::Picture(board, "Duckling", "Art/Emoji/1F425/128", {190, bottom + 46}, {70, 70});
}

// The board: the framed band of the coins with the pot, the clock and the title over it.
GameObject* BuildBoard(GameObject* game, GrabCoin* grab) {
    GameObject* board = Node(game, "RewardFather", {0, 0}, kBoardSize);
    SceneKit::Plate(board, "Band", Color(0.04f, 0.16f, 0.24f, 0.45f), {0, 0}, kBoardSize - Vector2{24, 24});
    SceneKit::Picture(board, "BandGlow", "Art/Radial/1200x480/fff3c0/ffffff00", {0, 0}, {1200, 480})->color.a = 0.25f;
    BuildShore(board);
    SceneKit::Picture(board, "Frame", "Art/Frame/" + Size(kBoardSize) + "/Gold", {0, 0}, kBoardSize);

    const float top = kBoardSize.y * 0.5f - 48;
    SceneKit::Picture(board, "TitleGlow", "Art/Glow/300/ffe9a8", {0, top}, {520, 110})->color.a = 0.6f;
    Image* title = SceneKit::Picture(board, "Title", "Art/Banner/GRAB THE COINS!", {0, top});
    title->gameObject->localScale = Vector3::one() * 0.42f;
    SceneKit::Picture(board, "SwanLeft", "Art/Emoji/1F9A2/128", {-250, top}, {72, 72});
    Image* swan = SceneKit::Picture(board, "SwanRight", "Art/Emoji/1F9A2/128", {250, top}, {72, 72});
    swan->gameObject->localScale = {-1, 1, 1};  // both swans face the title

    GameObject* pot = Node(board, "Pot", {-430, top}, {320, 72});
    pot->AddComponent<Image>()->SetSprite("Art/Plate/320x72/1b4a5e");
    SceneKit::Picture(pot, "Coin", "Art/Coin/64", {-126, 0}, {58, 58});
    grab->txtTotalGrabCoins = SizedLabel(pot, "txtTotalGrabCoins", "0", {28, 0}, 40, {240, 60}, kGold);

    GameObject* clock = Node(board, "Clock", {460, top}, {200, 72});
    clock->AddComponent<Image>()->SetSprite("Art/Plate/200x72/1b4a5e");
    SceneKit::Picture(clock, "Watch", "Art/Emoji/23F1/64", {-62, 0}, {52, 52});
    grab->txtTimer = SizedLabel(clock, "txtTimer", "20", {26, 0}, 44, {120, 60}, kCream);
    return board;
}

// The coins, each a pressable picture carried by the game.
void BuildCoins(GameObject* board, GrabCoin* grab) {
    GameObject* band = Node(board, "Coins", {0, 0}, kBoardSize);
    for (int i = 0; i < kCoins; ++i) {
        GameObject* g = Node(band, "FlyCoin" + std::to_string(i + 1), {-2 * kCanvasSize.x, 0}, {kCoinSize, kCoinSize});
        Image* picture = g->AddComponent<Image>();
        picture->SetSprite(grab->sprCoin);
        g->AddComponent<Button>()->pressedColor = Color::white();  // the coin vanishes on the press itself
        auto* coin = g->AddComponent<FlyCoin>();
        coin->imgCoin = picture;
        grab->listCoins.push_back(coin);
    }
}

// The burst where a coin was grabbed: a spark that pops and is gone.
const GameObject* BuildBurst(GameObject* game) {
    GameObject* burst = Node(game, "GrabBurst", {0, 0}, {150, 150});
    SceneKit::Picture(burst, "Glow", "Art/Glow/160/fff2a8", {0, 0}, {170, 170});
    SceneKit::Picture(burst, "Sparkle", "Art/Sparkle/128", {0, 0}, {150, 150});
    auto* pop = burst->AddComponent<AnimEffect>();
    pop->type = animType::scale;
    pop->startScaleRate = 0.4f;
    pop->endScaleRate = 1.3f;
    pop->duringTime = 0.2f;
    burst->SetActive(false);
    return burst;
}

}  // namespace

GameObject* BuildGrabCoin(GameObject* parent, Image* /*fade*/) {
    ERR_FAIL_NULL_V(parent, nullptr);
    GameObject* game = Node(parent, "GrabCoin", {0, 0}, kCanvasSize);
    // Hidden until the dispatcher shows it: being shown starts a play.
    game->SetActive(false);
    // Under the dispatcher's fade (which covers the game while it comes and goes) and under the win summary,
    // which the machine builds after the dispatcher.
    if (GameObject* dispatcher = parent->FindChild("SpecialReward")) game->SetSiblingIndex(dispatcher->GetSiblingIndex());

    auto* grab = game->AddComponent<GrabCoin>();
    grab->sprCoin = Resources::LoadSprite("Art/Coin/" + std::to_string(int(kCoinSize)));
    const Vector3 origin = parent->position();
    BuildPond(game, {-origin.x, -origin.y});
    GameObject* board = BuildBoard(game, grab);
    grab->RewardFather = board;
    BuildCoins(board, grab);
    grab->txtTip = SizedLabel(board, "txtTip", "", {0, -10}, 150, {600, 200}, kCream);
    grab->grabAnim = BuildBurst(game);
    return game;
}
