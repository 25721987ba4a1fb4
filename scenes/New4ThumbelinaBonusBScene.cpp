// The Thumbelina board walk: a wheel of 23 lily-pad steps in a wooden ring under a fixed gold pointer, the
// throw's number and the SPIN button beside it, over a full-screen meadow of tulips.
#include <cmath>
#include <string>

#include "bonus/New4ThumbelinaBonusB.h"
#include "core/BonusPrizeTables.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "scenes/BonusScenes.h"
#include "scenes/HexbreaSceneKit.h"
#include "scenes/SceneKit.h"

namespace {

using HexbreaSceneKit::Node;
using HexbreaSceneKit::SizedLabel;

using SceneKit::kGold;
const Color kLabel = Color::Hex(0xfffde7);
const Color kLeaf = Color::Hex(0x1b5e20);

// Everything stands between the machine's top and bottom bars (y -265 .. 295), right of its bet gauge and
// clear of its spin button.
constexpr Vector2 kWheel{-110, 0};     // the wheel's centre on the canvas
constexpr float kWheelSize = 470;
constexpr float kStepRadius = 182;     // where the step labels sit on the wheel
constexpr Vector2 kSide{420, 45};      // the panel with the number and the button

void BuildBackdrop(GameObject* content) {
    const Vector2 tulips[] = {{-600, -300}, {-560, 300}, {610, 310}, {600, -300}, {-520, -330}, {250, 320}};
    HexbreaSceneKit::BuildMeadow(content, "Art/Gradient/1280x720/c5e1a5/f48fb1", {-170, 0}, {900, 720}, 0.6f, tulips);
}

// The wheel: step s sits (2s + 1) half steps anticlockwise from the top, so that turning the wheel to
// HalfStep - 360 / 23 x NowPos brings step NowPos - 1 under the pointer.
void BuildWheel(GameObject* content, New4ThumbelinaBonusB* game) {
    GameObject* wood = Node(content, "transWood", kWheel, {kWheelSize + 80, kWheelSize + 80});
    SceneKit::Picture(wood, "Ring", "Art/Radial/550x550/8d6e63/4e342e00", {0, 0}, {kWheelSize + 80, kWheelSize + 80});
    game->transWood = wood;

    GameObject* wheel = Node(content, "RoundObj", kWheel, {kWheelSize, kWheelSize});
    game->RoundObj = wheel;
    // The picture's sectors are centred from the top clockwise; half a step turns them under the steps.
    Image* face = SceneKit::Picture(wheel, "Face", "Art/Wheel/23/512", {0, 0}, {kWheelSize, kWheelSize});
    face->gameObject->localEulerAngles.z = game->HalfStep;
    SceneKit::Picture(wheel, "Pond", "Art/Radial/240x240/a5d6a7/66bb6a00", {0, 0}, {240, 240});
    for (int s = 0; s < New4ThumbelinaBonusB::kSteps; ++s) {
        const float angle = float(2 * s + 1) * game->HalfStep;
        const float rad = angle * Mathf::Deg2Rad;
        const Vector2 at{-std::sin(rad) * kStepRadius, std::cos(rad) * kStepRadius};
        GameObject* step = Node(wheel, "Step" + std::to_string(s), at, {64, 64});
        step->localEulerAngles.z = angle;  // reads outward
        const bool big = s == BoardPrizes::kBigStep;
        SceneKit::Picture(step, "Pad", big ? "Art/Glow/120/ffd54f" : "Art/Radial/60x60/81c784/2e7d3200", {0, 0},
                          big ? Vector2{90, 90} : Vector2{60, 60});
        Text* label = SizedLabel(step, "RewardText", "1", {0, 4}, big ? 30 : 26, {64, 38}, big ? kGold : kLabel);
        label->outlineColor = kLeaf;
        game->RewardText.push_back(label);
        GameObject* marker =
            SceneKit::Picture(step, "BeenHereObj", "Art/Emoji/1F438/64", {0, -36}, {32, 32})->gameObject;
        marker->SetActive(false);
        game->BeenHereObj.push_back(marker);
    }
    // The hub and the pointer stay still while the wheel turns.
    SceneKit::Picture(content, "Hub", "Art/Emoji/1F337/128", kWheel, {96, 96});
    SceneKit::Picture(content, "Pointer", "Art/WheelPointer", kWheel + Vector2(0, kWheelSize * 0.5f + 8),
                                       {50, 68});
}

void BuildSide(GameObject* content, New4ThumbelinaBonusB* game) {
    GameObject* side = Node(content, "Side", kSide, {320, 450});
    SceneKit::Picture(side, "Plate", "Art/Panel/320x450/ad1457", {0, 0}, {320, 450});
    SceneKit::Picture(side, "Title", "Art/Banner/LILY PAD WHEEL", {0, 180}, {290, 60});
    SizedLabel(side, "Hint", "Each stop pays its pad x lap.", {0, 128}, 20, {290, 30}, kGold);
    SizedLabel(side, "Hint2", "A pad twice or x16 ends it!", {0, 102}, 20, {290, 30}, kGold);
    SceneKit::Picture(side, "NumberGlow", "Art/Glow/300/fff59d", {0, 10}, {220, 160});
    Text* number = SizedLabel(side, "StepNum", "", {0, 10}, 96, {220, 120}, Color::Hex(0xfff176));
    number->outlineColor = Color::Hex(0x880e4f);
    number->gameObject->localScale = Vector3::zero();
    game->StepNum = number;
    game->GoButton = SceneKit::PushButton(side, "GoButton", "Art/TextButton/220x90/e91e63/Normal/THROW", {0, -150},
                                          {220, 90});
}

}  // namespace

GameObject* BuildNew4ThumbelinaBonusB(GameObject* parent, Image* fade) {
    ERR_FAIL_NULL_V(parent, nullptr);
    auto* game = HexbreaSceneKit::BuildHiddenGame<New4ThumbelinaBonusB>(parent, "New4ThumbelinaBonusB", fade);
    GameObject* content = game->RewardFather;
    content->SetActive(false);  // the start shows it
    BuildBackdrop(content);
    BuildWheel(content, game);
    BuildSide(content, game);

    game->RotatingAC = Resources::LoadAudioClip("Sound/Clip/Scene/RotatingAC");
    game->WoodGearAC = Resources::LoadAudioClip("Sound/Clip/Scene/WoodGearAC");
    return game->gameObject;
}
