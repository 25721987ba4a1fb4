/*
 * Builds the object tree of the timed collect: a small control at a fixed place on the page, and a
 * wheel panel as large as the canvas. BuildTimeCollect makes the root with its two components;
 * BuildControl then fills the pointers of UITimeCollect, and BuildWheelPanel makes the form and
 * stores it in the game. The order matters at the end, where the form is copied from the game to
 * the control. The code here only creates, places and wires objects; it neither counts time nor
 * spins a wheel.
 */
#include "scenes/TimeCollectScene.h"

#include <string>

#include "bonus/ABigBonus.h"
#include "bonus/AllBigBonus.h"
#include "bonus/BigBonusForm.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "offers/TimeCollectGame.h"
#include "offers/UITimeCollect.h"
#include "scenes/SceneKit.h"

using SceneKit::Node;
using SceneKit::Picture;
using SceneKit::SizedLabel;

namespace {
using SceneKit::kGold;
const Color kCaption = Color::Hex(0xd9c8ff);
const Color kDeep = Color::Hex(0x2a0f4d);

// The control sits in the lobby's left column, between the daily-bonus gift above and the page button
// below, clear of the machine tiles (x from -510).
constexpr Vector2 kControl{-574, 112};

void BuildControl(GameObject* canvas, UITimeCollect* collect) {
    GameObject* root = collect->gameObject;
    // Later children are drawn over earlier ones, so the pictures are added from back to front:
    // plate, glow, clock, then the badge and its text.
    Picture(root, "Back", "Art/Panel/124x150/3b1a6e", {0, 0}, {124, 150});
    Picture(root, "ClockGlow", "Art/Glow/120/ffd54a", {0, 46}, {84, 84});
    Picture(root, "Clock", "Art/Emoji/23F0/64", {-6, 46}, {46, 46});
    // The collects left before the wheel, on a badge at the clock's side.
    Picture(root, "Badge", "Art/Plate/54x26/c62828", {34, 58}, {54, 26});
    Text* left = SizedLabel(root, "CollectProgress", "4 left", {34, 58}, 15, {54, 24});
    collect->CollectProgress = left;
    // The countdown's plate: "$66 in  02:59:59" on two lines.
    GameObject* plate = Picture(root, "CountdownPlate", "Art/Plate/112x48/120822", {0, -1}, {112, 48})->gameObject;
    Text* time = SizedLabel(plate, "txtTimeShow", "", {0, 0}, 17, {108, 46}, kGold);
    // The label is 4 units narrower and 2 lower than its plate, so the wrapped lines stay inside
    // it.
    time->wrap = true;
    collect->txtTimeShow = time;
    // Under the countdown, while it runs: what the wait is for.
    GameObject* hint = Node(root, "objCountdown", {0, -50}, {112, 40});
    SizedLabel(hint, "Hint", "FREE BONUS", {0, 0}, 16, {112, 24}, kCaption);
    // The hint and the COLLECT button below take the same place, {0, -50}, so only one of them
    // should be visible at a time. Both are left active here.
    collect->objCountdown = hint;
    // The COLLECT button, glowing, shown when the collect is ready.
    GameObject* holder = Node(root, "btnTimeCollect", {0, -50}, {112, 40});
    Image* hit = holder->AddComponent<Image>();
    // The button's own object carries a fully transparent image, which gives it a hit area of 112
    // by 40. The visible glow and face are children, and the glow, at 156 by 84, reaches beyond
    // that area.
    hit->color = Color(1, 1, 1, 0);
    Button* button = holder->AddComponent<Button>();
    Picture(holder, "Glow", "Art/Glow/160/ffe082", {0, 0}, {156, 84});
    Picture(holder, "Face", "Art/TextButton/112x40/2fb344/Normal/COLLECT", {0, 0}, {112, 40});
    collect->btnCollect = button;
    // This is the same path as the Back picture above, so a change to one needs the same change to
    // the other.
    collect->sprCollectNormal = Resources::LoadSprite("Art/Panel/124x150/3b1a6e");
    collect->sprCollectOver = Resources::LoadSprite("Art/Panel/124x150/1b5e20");
    (void)canvas;
}

// A wheel of twenty segments: the disc that turns (the picture's sectors turned half a segment so each
// label sits in the middle of one) with a label per segment.
AllBigBonus* BuildWheel(GameObject* parent, const std::string& name, AllBigBonus::BonusType type, float size,
                        int radius, float labelSize, Color labelColor) {
    GameObject* holder = Node(parent, name, {0, 0}, {size, size});
    auto* wheel = holder->AddComponent<AllBigBonus>();
    wheel->myBonusType = type;
    wheel->radius = radius;
    // The glow hangs on the holder and not on the disc, so it stays still while the disc turns. It
    // is 70 units larger than the wheel and shows as a rim 35 wide.
    GameObject* part = Picture(holder, "bonusPart", "Art/Glow/600/fff59d", {0, 0}, {size + 70, size + 70})->gameObject;
    wheel->bonusPart = part;
    GameObject* disc = Node(holder, "bonusRound", {0, 0}, {size, size});
    wheel->bonusRound = disc;
    Image* face = Picture(disc, "Face", "Art/Wheel/20/512", {0, 0}, {size, size});
    // With 20 segments this is 9 degrees, half of the 18 that one segment spans. Only the picture
    // is turned; the disc itself stays at angle 0, so angles measured on it need no correction.
    face->gameObject->localEulerAngles.z = 180.0f / AllBigBonus::kSegments;
    for (int i = 0; i < AllBigBonus::kSegments; ++i) {
        // All segments are made at the disc's centre with empty labels. Their box grows with the
        // type size: 24 gives 100.8 by 36.
        GameObject* segment = Node(disc, "Segment" + std::to_string(i), {0, 0}, {labelSize * 4.2f, labelSize * 1.5f});
        auto* prize = segment->AddComponent<ABigBonus>();
        Text* label = SizedLabel(segment, "bonusTxt", "", {0, 0}, labelSize, {labelSize * 4.2f, labelSize * 1.5f}, labelColor);
        label->outlineColor = kDeep;
        prize->bonusTxt = label;
    }
    return wheel;
}

// One partial result: a caption over its value.
Text* Result(GameObject* parent, const std::string& name, const std::string& caption, float y, const std::string& start) {
    // The given y lies between the two parts: 196 puts the caption at 220 and the value at 188.
    // The callers space their rows 78 apart.
    SizedLabel(parent, name + "Caption", caption, {0, y + 24}, 20, {300, 26}, kCaption);
    Picture(parent, name + "Plate", "Art/Plate/300x46/1a0a33", {0, y - 8}, {300, 46});
    return SizedLabel(parent, name, start, {0, y - 8}, 32, {290, 44}, kGold);
}

void BuildWheelPanel(GameObject* canvas, TimeCollectGame* game) {
    // The form sits on this holder, which stays active, while the panel below it is what gets
    // hidden. Hiding the panel therefore does not deactivate the form's own object.
    GameObject* holder = Node(canvas, "BigBonusForm", {0, 0}, kCanvasSize);
    auto* form = holder->AddComponent<BigBonusForm>();
    game->form = form;

    GameObject* panel = Node(holder, "objBigBonus", {0, 0}, kCanvasSize);
    panel->tag = "Panel";
    // Hidden before its children are added, so the half-built panel is not on show while it is
    // wired.
    panel->SetActive(false);
    form->panel = panel;
    // The backdrop takes the pointer over the whole canvas, so clicks do not reach the page
    // beneath the open panel.
    SceneKit::Plate(panel, "Backdrop", Color(0, 0, 0, 0.8f), {0, 0}, kCanvasSize)->raycastTarget = true;
    Picture(panel, "Rays", "Art/Radial/900x720/7e57c2aa/1a0a3300", {-190, -30}, {900, 720});
    Picture(panel, "Title", "Art/Banner/BONUS WHEEL", {-190, 298}, {430, 104});

    // The big coin wheel with the small multiplier wheel at its heart; both stop under pointers at the top.
    const Vector2 at{-190, -40};
    GameObject* wheels = Node(panel, "Wheels", at, {560, 560});
    Picture(wheels, "Rim", "Art/Radial/580x580/ffd54a/8d6e6300", {0, 0}, {580, 580});
    // The radius stays within the disc: 196 of 260 here, and 80 of 112 for the small wheel.
    AllBigBonus* coins = BuildWheel(wheels, "CollectWheel", AllBigBonus::BonusType::collect, 520, 196, 24,
                                    Color::white());
    Picture(wheels, "InnerRim", "Art/Radial/250x250/ffe082/6d4c4100", {0, 0}, {250, 250});
    AllBigBonus* bet = BuildWheel(wheels, "BetWheel", AllBigBonus::BonusType::bet, 224, 80, 20, kGold);
    Picture(wheels, "Hub", "Art/Coin/96", {0, 0}, {62, 62});
    // The pointers are children of the wheels' common node and do not turn. This one spans y 231
    // to 309 and so overlaps the edge of the big disc, at 260, by 29.
    Picture(wheels, "Pointer", "Art/WheelPointer", {0, 270}, {56, 78});
    Picture(wheels, "BetPointer", "Art/WheelPointer", {0, 116}, {30, 42});
    // The coin wheel is first and the multiplier wheel second; code that picks a wheel by index
    // depends on this order.
    form->wheels = {coins, bet};
    for (AllBigBonus* wheel : form->wheels) wheel->form = form;

    // The results: collect + bonus, times the multiplier, make the total.
    GameObject* side = Node(panel, "Results", {400, -20}, {380, 560});
    Picture(side, "Plate", "Art/Panel/380x560/3b1a6e", {0, 0}, {380, 560});
    form->bigBonusCollectText = Result(side, "bigBonusCollectText", "COLLECT", 196, "0");
    form->bigBonusBonusText = Result(side, "bigBonusBonusText", "BONUS", 118, "0");
    form->bigBonusBetText = Result(side, "bigBonusBetText", "MULTIPLIER", 40, "1");
    SizedLabel(side, "Times", "X", {-120, 32}, 30, {40, 40}, kCaption);
    Picture(side, "Line", "Art/Gradient/300x4/ffe08a/b8860b", {0, -14}, {300, 4});
    SizedLabel(side, "TotalCaption", "TOTAL WIN", {0, -40}, 24, {300, 30}, kGold);
    Picture(side, "TotalGlow", "Art/Glow/300/ffd54a", {0, -88}, {340, 110});
    Picture(side, "TotalPlate", "Art/Plate/320x64/1a0a33", {0, -88}, {320, 64});
    form->totalWinText = SizedLabel(side, "totalWinText", "0", {0, -88}, 46, {310, 60}, Color::Hex(0xfff176));

    GameObject* spinPart = Picture(side, "spinButtonPart", "Art/Glow/300/b9f6ca", {0, -196}, {300, 130})->gameObject;
    form->spinButtonPart = spinPart;
    form->canNotSpinSpi = Resources::LoadSprite("Art/TextButton/240x84/2fb344/Normal/SPIN");
    form->canSpinSpi = Resources::LoadSprite("Art/TextButton/240x84/2fb344/Pressed/SPIN");
    form->spinButton = SceneKit::PushButton(side, "btnWheelSpin", "Art/TextButton/240x84/2fb344/Normal/SPIN",
                                            {0, -196}, {240, 84});
    // Made after the spin button and at the same place, so it covers that button whenever both are
    // visible.
    form->collectButton = SceneKit::PushButton(side, "btnWheelCollect", "Art/Button/Collect", {0, -196}, {240, 80});
    form->closeButton = SceneKit::PushButton(side, "btnWheelClose", "Art/Button/Close", {172, 262}, {60, 60});
}
}  // namespace

void BuildTimeCollect(GameObject* canvas) {
    ERR_FAIL_NULL(canvas);
    GameObject* root = Node(canvas, "TimeCollect", kControl, {124, 150});
    auto* collect = root->AddComponent<UITimeCollect>();
    auto* game = root->AddComponent<TimeCollectGame>();
    collect->tcGame = game;
    BuildControl(canvas, collect);
    // The panel is hung on the canvas and not on the control's root, so it is placed from the
    // canvas and drawn over the control.
    BuildWheelPanel(canvas, game);
    collect->UiButten = game->form;
}
