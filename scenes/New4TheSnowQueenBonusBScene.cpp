// The Snow Queen's board walk on the machine's overlay: a loop of 23 ice tiles around the palace wheel, the
// big crystal step on the right, a penguin walking the tiles clockwise from the left.
#include <cmath>

#include "bonus/New4TheSnowQueenBonusB.h"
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
using SceneKit::kGold;
const Color kVisited = Color::Hex(0x7f93a8);

// Where square q of the walk lies: the top row (steps 0..10) left to right, the big step on the right, the
// bottom row (steps 12..22) right to left, corner squares between them.
Vector2 SquarePosition(int q) {
    constexpr float kTop = 150, kBottom = -190, kMid = (kTop + kBottom) / 2, kPitch = 80;
    if (q == 0) return {-540, kMid};
    if (q == 1) return {-490, kTop};
    if (q <= 12) return {-400 + kPitch * float(q - 2), kTop};
    if (q == 13) return {490, kTop};
    if (q == 14) return {540, kMid};
    if (q == 15) return {490, kBottom};
    if (q <= 26) return {400 - kPitch * float(q - 16), kBottom};
    return {-490, kBottom};
}
// The square a board step stands on.
int SquareOfStep(int step) {
    if (step <= 10) return step + 2;
    if (step == 11) return 14;
    return step + 4;
}
}  // namespace

GameObject* BuildNew4TheSnowQueenBonusB(GameObject* parent, Image* fade) {
    using namespace SceneKit;
    using namespace HexbreaSceneKit;
    auto* game = BuildHiddenGame<New4TheSnowQueenBonusB>(parent, "New4TheSnowQueenBonusB", fade);
    game->NorColor = kFrost;
    game->BeenHereColor = kVisited;
    GameObject* content = game->RewardFather;
    Image* hall = Picture(content, "Backdrop", "Art/Gradient/1280x720/081a3a/5fa8dc", {0, 0}, kCanvasSize);
    hall->raycastTarget = true;
    Picture(content, "Aurora", "Art/Radial/1280x720/cfeeff70/081a3a00", {0, 0}, kCanvasSize);
    Picture(content, "Board", "Art/Plate/1200x470/143459", {0, -20}, {1200, 470});
    Picture(content, "BoardFrame", "Art/Frame/1220x490/Gold", {0, -20}, {1220, 490});
    Picture(content, "Title", "Art/Banner/ICE PALACE WALK", {0, 305}, {600, 90});

    // The squares, the tiles of the 23 steps and their multipliers.
    GameObject* track = Node(content, "Track", {0, 0}, kCanvasSize);
    for (int q = 0; q < New4TheSnowQueenBonusB::kWaypoints; ++q)
        game->Step.push_back(Node(track, "Square" + std::to_string(q), SquarePosition(q), {10, 10}));
    game->RewardText.resize(kBoardSteps);
    for (int s = 0; s < kBoardSteps; ++s) {
        const Vector2 at = SquarePosition(SquareOfStep(s));
        const bool big = s == kBoardBigStep;
        if (big) Picture(track, "BigGlow", "Art/Glow/220/9fe8ffff", at, {220, 220});
        Picture(track, "Tile" + std::to_string(s), big ? "Art/Plate/96x120/f2c94c" : "Art/Plate/72x72/9fd3f2", at,
                big ? Vector2{96, 120} : Vector2{72, 72});
        game->RewardText[size_t(s)] = SizedLabel(track, "RewardText" + std::to_string(s), "1", at + Vector2{0, -4},
                                                 big ? 40 : 30, {80, 48}, big ? Color::Hex(0x3a2400) : kFrost);
    }
    Picture(track, "Start", "Art/Emoji/2744/48", SquarePosition(0) + Vector2{0, 60});
    Image* penguin = Picture(track, "Cat", "Art/Emoji/1F427/72", SquarePosition(0), {72, 72});
    game->Cat = penguin->gameObject;
    game->RCat = Resources::LoadSprite("Art/Emoji/1F427/72");
    game->LCat = Resources::LoadSprite("Art/Emoji/1F427/72");

    // The wheel: number n sits where a turn to (1 - n) / 12 x 360 degrees brings it under the pointer.
    const Vector2 wheelAt{0, -20};
    Picture(content, "WheelRim", "Art/Frame/270x270/Silver", wheelAt, {270, 270});
    Button* wheel = PushButton(content, "GoButton", "Art/Wheel/12/250", wheelAt, {250, 250});
    for (int n = 1; n <= kBoardMaxThrow; ++n) {
        const float a = float(n - 1) * 30.0f * 3.14159265f / 180.0f;
        Text* number = Label(wheel->gameObject, "Sector" + std::to_string(n), std::to_string(n),
                             {-95.0f * std::sin(a), 95.0f * std::cos(a)}, 30, Color::white());
        number->gameObject->localEulerAngles = {0, 0, float(n - 1) * 30.0f};
    }
    game->GoButton = wheel;
    Image* hub = Picture(content, "rotateObjs", "Art/Emoji/2744/90", wheelAt, {90, 90});
    game->rotateObjs = hub->gameObject;
    GameObject* arrowHolder = Node(content, "ArrowHolder", wheelAt + Vector2{0, 225}, {80, 110});
    Image* arrow = Picture(arrowHolder, "Arrow", "Art/WheelPointer", {0, -80}, {60, 82});
    game->Arrow = arrow->gameObject;

    game->spinButton = PushButton(content, "spinButton", "Art/TextButton/220x76/2f8fd8/Normal/SPIN", {0, 255},
                                  {220, 76});
    game->spinButton->gameObject->SetAnchoredPosition({0, 232});
    game->StepNum = SizedLabel(content, "StepNum", "", wheelAt, 90, {160, 120}, kGold);

    game->PenguinAC = Resources::LoadAudioClip("Sound/Clip/Scene/PenguinAC");
    game->PenguinWinAC = Resources::LoadAudioClip("Sound/Clip/Scene/PenguinWinAC");
    game->RotatingAC = Resources::LoadAudioClip("Sound/Clip/Scene/RotatingAC");
    return game->gameObject;
}
