/*
 * Assembles the interface laid over the lobby and the slot machines as trees of game objects: the
 * bars, popups, message panels, stores, spin meter, coin flights and the bonus dispatcher. A
 * builder here makes a node, adds the component that will run it, then creates pictures, labels
 * and buttons and stores pointers to them in that component's fields; the behaviour itself lives
 * in those components. The lobby and the machines enter through separate functions that share the
 * top bar and message builders. Siblings draw in the order they are created, so the order of calls
 * decides what covers what. Some panels also look up their opening button by name in what is
 * already built, so the top bar has to come before them.
 */
#include "scenes/HudBuilders.h"

#include <string>

#include "bonus/SpecialRewardController.h"
#include "bonus/ThrowCoin.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/RectMask.h"
#include "engine/ScrollRect.h"
#include "hud/KeyboardControls.h"
#include "hud/LastGamesPanel.h"
#include "hud/PayInfo.h"
#include "hud/UIAutoPlayPanel.h"
#include "hud/UIPayTable.h"
#include "lobby/UnLockLevel.h"
#include "services/Headportrait.h"
#include "hud/NoticeBoard.h"
#include "hud/SpinButtonScript.h"
#include "hud/SpinSlider.h"
#include "hud/UIBottomController.h"
#include "hud/UITopController.h"
#include "scenes/MachineSceneParts.h"
#include "scenes/PiggyChestScene.h"
#include "scenes/RatePromptScene.h"
#include "scenes/SceneKit.h"
#include "scenes/StoreScene.h"
#include "services/AnimTool.h"
#include "services/AudioButtonScript.h"
#include "hud/TipPanel.h"

namespace {

using SceneKit::kGold;
const Color kCaption = Color::Hex(0xd9c8ff);
constexpr float kBarY = -312;   // the bottom bar's centre
constexpr float kTopY = 331;    // the top bar's centre
// How many coin pictures BuildAnimTool puts into the group that the coin flights are copied from.
constexpr int kCoinsInFlight = 10;
using SceneKit::kPanelTag;
using SceneKit::Node;
using SceneKit::PanelPath;
using SceneKit::PlatePath;
using SceneKit::Popup;
using SceneKit::Shade;
using SceneKit::Size;
using SceneKit::WordButton;

// Picture, Label and PushButton forward to SceneKit under short names; Label also supplies white
// when no colour is given. Positions are those of the element's centre relative to its parent,
// with y growing upwards.
Image* Picture(GameObject* parent, const std::string& name, const std::string& path, Vector2 position, Vector2 size) {
    return SceneKit::Picture(parent, name, path, position, size);
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vector2 position, float fontSize,
            Vector2 size, Color color = Color::white()) {
    return SceneKit::SizedLabel(parent, name, text, position, fontSize, size, color);
}

Button* PushButton(GameObject* parent, const std::string& name, const std::string& path, Vector2 position, Vector2 size) {
    return SceneKit::PushButton(parent, name, path, position, size);
}

// ---- bottom bar ---------------------------------------------------------------------------------

void BuildSmallLevelPlane(GameObject* bar, UIBottomController* bottom) {
    // Positions below are relative to the plane, which itself sits 90 above the bar's origin. The
    // title at 100 therefore stands at 190 on the canvas, and the reward row at -118 stands at
    // -28.
    GameObject* plane = Node(bar, "LVUPPlane", {0, 90}, {560, 320});
    auto* plate = plane->AddComponent<Image>();
    plate->SetSprite(PanelPath({560, 320}, "2d1457"));
    // The plate is decoration over the reels, so it must not catch presses meant for what lies
    // under it.
    plate->raycastTarget = false;
    // The first child is the plane's shine, made clear each time the plane runs.
    Picture(plane, "Shine", "Art/Glow/300/fff2a8", {0, 40}, {420, 300})->color.a = 0;
    bottom->LVUPPlane = plane;
    plane->tag = kPanelTag;
    bottom->LevelImage = Picture(plane, "LevelImage", "Art/Banner/LEVEL UP!", {0, 100}, {380, 96})->gameObject;
    // The caption and the number share a parent, so the controller can move or hide the level row
    // as one object through LevelPlane. RewardMoneyPlane below groups the coin and the amount in
    // the same way.
    GameObject* level = Node(plane, "LevelPlane", {0, 20}, {300, 60});
    Label(level, "Caption", "LEVEL", {-50, 0}, 34, {140, 50}, kCaption);
    bottom->NowLV = Label(level, "NowLV", "1", {70, 0}, 44, {120, 56}, kGold);
    bottom->LevelPlane = level;
    bottom->FreeCreditsImage = Picture(plane, "FreeCreditsImage", "Art/Banner/FREE COINS", {0, -55}, {300, 70})->gameObject;
    GameObject* money = Node(plane, "RewardMoneyPlane", {0, -118}, {300, 60});
    Picture(money, "Coin", "Art/Coin/48", {-90, 0}, {48, 48});
    bottom->RewardMoney = Label(money, "RewardMoney", "0", {30, 0}, 40, {200, 54}, kGold);
    bottom->RewardMoneyPlane = money;
}

void BuildLargeLevelPlane(GameObject* bar, UIBottomController* bottom) {
    // The plane is raised by 20, so the backdrop's -20 below cancels that and centres the dimming
    // on the canvas. If the plane moves, the backdrop's offset has to change with it.
    GameObject* plane = Node(bar, "ExtraLVUPPlane", {0, 20}, {700, 460});
    // The dimming backdrop is part of the plane, so it shows only while the plane is open.
    bottom->imgBlackBg = Shade(plane, "BlackBg", Color(0, 0, 0, 0), {0, -20}, {1400, 800}, true);
    // These come after the backdrop because later siblings draw on top; built before it, the panel
    // and its texts would be dimmed too.
    Picture(plane, "Panel", PanelPath({700, 460}, "3b1a6e"), {0, 0}, {700, 460});
    Picture(plane, "Title", "Art/Banner/LEVEL UP!", {0, 150}, {460, 116});
    Label(plane, "Caption", "YOU REACHED LEVEL", {0, 62}, 30, {520, 44}, kCaption);
    // The 5 is only a starting text, as is the 0 of the reward below; the controller gets both
    // labels to write the real values.
    bottom->txtLevel = Label(plane, "txtLevel", "5", {0, 4}, 64, {300, 80}, kGold);
    Picture(plane, "Coin", "Art/Coin/56", {-120, -80}, {56, 56});
    bottom->txtRewardMoney = Label(plane, "txtRewardMoney", "0", {30, -80}, 46, {260, 60}, kGold);
    bottom->btnExtraCollect = PushButton(plane, "btnCollect", "Art/Button/Collect", {0, -172}, {240, 80});
    plane->tag = kPanelTag;
    plane->SetActive(false);
    bottom->ExtraLVUPPlane = plane;
}

void BuildBottomBar(GameObject* root) {
    // The bar's node covers the whole canvas and stands on its origin, so everything placed
    // straight under it uses canvas positions, not positions relative to the visible strip.
    GameObject* bar = Node(root, "UIBottom", {0, 0}, kCanvasSize);
    auto* bottom = bar->AddComponent<UIBottomController>();
    // The strip is 96 high about kBarY, so it runs from -360 to -264. Captions sit at kBarY + 32 =
    // -280 and the controls under them at kBarY - 8 = -320.
    Picture(bar, "BarPlate", PlatePath({kCanvasSize.x, 96}, "241238"), {0, kBarY}, {kCanvasSize.x, 96});

    // Lines.
    Label(bar, "LinesCaption", "LINES", {-520, kBarY + 32}, 20, {120, 26}, kCaption);
    // The stepper leaves a gap of 2 between its parts: minus spans -620 to -564, the count's field
    // -562 to -478 and plus -476 to -420. Widening one part means shifting its neighbours.
    bottom->SubRewardLine = PushButton(bar, "SubRewardLine", "Art/Button/LineMinus", {-592, kBarY - 8}, {56, 56});
    GameObject* lines = Node(bar, "ChangeRewardLine", {-520, kBarY - 8}, {84, 50});
    lines->AddComponent<Image>()->SetSprite(PlatePath({84, 50}, "120822"));
    Label(lines, "Count", "0", {0, 0}, 30, {80, 44});
    // The field receives the plate's object and not the label, so the count has to be reached
    // through this object's child.
    bottom->ChangeRewardLine = lines;
    bottom->AddRewardLine = PushButton(bar, "AddRewardLine", "Art/Button/LinePlus", {-448, kBarY - 8}, {56, 56});

    // Bet.
    bottom->txtBetTip = Label(bar, "txtBetTip", "TOTAL BET", {-220, kBarY + 32}, 20, {180, 26}, kCaption);
    // Same pattern as the line stepper with gaps of 4: minus spans -350 to -294, the plate -290 to
    // -150 and plus -146 to -90.
    bottom->ReduceBet = PushButton(bar, "ReduceBet", "Art/Button/BetMinus", {-322, kBarY - 8}, {56, 56});
    GameObject* bet = Node(bar, "BetPlate", {-220, kBarY - 8}, {140, 50});
    bet->AddComponent<Image>()->SetSprite(PlatePath({140, 50}, "120822"));
    bottom->BetCoinsText = Label(bet, "BetCoinsText", "0", {0, 0}, 30, {136, 44}, kGold);
    // The star overlaps the top right corner of the bet plate. The controller gets its game
    // object, not its Image, so the mark can be switched as a whole.
    bottom->objBetTip = Picture(bar, "MaxBetMark", "Art/Star/36", {-142, kBarY + 30}, {36, 36})->gameObject;
    bottom->AddBet = PushButton(bar, "AddBet", "Art/Button/BetPlus", {-118, kBarY - 8}, {56, 56});

    // Win.
    Label(bar, "WinCaption", "WIN", {90, kBarY + 32}, 20, {120, 26}, kCaption);
    GameObject* win = Node(bar, "WinPlate", {90, kBarY - 8}, {280, 50});
    win->AddComponent<Image>()->SetSprite(PlatePath({280, 50}, "120822"));
    bottom->WinCoinsText = Label(win, "WinCoinsText", "0", {0, 0}, 32, {270, 46}, kGold);

    // Free spins left: a badge shown only while there is a count.
    GameObject* badge = Node(bar, "FreeSpins", {330, kBarY - 4}, {150, 74});
    // The Image on the badge is its background, while the caption and the count are children, so
    // hiding just the Image would leave both texts standing.
    bottom->ImagE = badge->AddComponent<Image>();
    bottom->ImagE->SetSprite(PlatePath({150, 74}, "b0185e"));
    Label(badge, "Caption", "FREE SPINS", {0, 20}, 18, {140, 24});
    bottom->FreeSpinView = Label(badge, "FreeSpinView", "", {0, -10}, 32, {140, 40}, kGold);

    // The spin button.
    Button* spin = PushButton(bar, "SpinButton", "Art/Button/Spin", HudLayout::kSpinButton, {150, 150});
    // The script shares the button's object and draws through the button's own Image, so swapping
    // the sprite there changes the look without a second picture on top.
    auto* script = spin->gameObject->AddComponent<SpinButtonScript>();
    script->ThisImage = spin->gameObject->GetComponent<Image>();
    // Three faces, Spin, Auto and Stop, each have a plain and a pressed picture. OnButtonHold
    // takes the pressed Auto picture, so a held button already looks like the automatic mode.
    script->OnButtonNomal = Resources::LoadSprite("Art/Button/Spin");
    script->OnButtonDown = Resources::LoadSprite("Art/Button/Spin/Pressed");
    script->OnButtonHold = Resources::LoadSprite("Art/Button/Auto/Pressed");
    script->OnButtonAuto = Resources::LoadSprite("Art/Button/Auto");
    script->OnButtonStop = Resources::LoadSprite("Art/Button/Stop");
    script->OnButtonStopDown = Resources::LoadSprite("Art/Button/Stop/Pressed");
    // The spins left of a counted auto run, under the AUTO of the button.
    script->txtSpinsLeft = Label(spin->gameObject, "txtSpinsLeft", "", {0, -44}, 26, {90, 32}, kGold);
    script->txtSpinsLeft->gameObject->SetActive(false);
    spin->pressedColor = Color::white();  // its pressed pictures are its pressed look

    // The level planes are built after the controls of the bar so that they draw over them.
    BuildSmallLevelPlane(bar, bottom);
    BuildLargeLevelPlane(bar, bottom);
    GameObject* big = Node(bar, "BigLVUPPanle", {0, 0}, {700, 460});
    big->SetActive(false);
    bottom->BigLVUPPanle = big;
}

// ---- top bar ------------------------------------------------------------------------------------

// The sound or music switch of the menu: two pictures on one button.
void BuildAudioToggle(GameObject* menu, const std::string& name, ButtonType kind, const char* on, const char* off,
                      Vector2 position) {
    // The switch's own Image is fully transparent but stays 80 by 80, a little larger than the 72
    // by 72 pictures, so presses near their edge still count.
    GameObject* g = Node(menu, name, position, {80, 80});
    g->AddComponent<Image>()->color = Color(1, 1, 1, 0);  // the press area
    g->AddComponent<Button>();
    auto* toggle = g->AddComponent<AudioButtonScript>();
    // The kind is what tells two otherwise identical switches apart: the same component serves
    // sound and music.
    toggle->Button = kind;
    // Both pictures lie on the same spot and are handed over as objects, so that one can be shown
    // while the other is hidden. Nothing is hidden here; the builder does not know the saved
    // setting.
    toggle->ButtonOn = Picture(g, "On", std::string("Art/Button/") + on, {0, 0}, {72, 72})->gameObject;
    toggle->ButtonOff = Picture(g, "Off", std::string("Art/Button/") + off, {0, 0}, {72, 72})->gameObject;
}

void BuildMenu(GameObject* bar, UITopController* top) {
    // Positions inside the menu are relative to the popup's centre. The popup reaches 230 sideways
    // and 225 up, so the close button at 196, 191 sits 34 in from both edges.
    GameObject* menu = Popup(bar, "GameUI", {460, 450}, "MENU", {0, 30});
    BuildAudioToggle(menu, "SoundButton", ButtonType::Sound, "SoundOn", "SoundOff", {-70, 75});
    Label(menu, "SoundCaption", "SOUND", {-70, 25}, 20, {120, 26}, kCaption);
    BuildAudioToggle(menu, "MusicButton", ButtonType::Music, "MusicOn", "MusicOff", {70, 75});
    Label(menu, "MusicCaption", "MUSIC", {70, 25}, 20, {120, 26}, kCaption);
    // The pay table screen joins the menu later; its entry is there already.
    PushButton(menu, "Paytable", "Art/Button/Paytable", {-104, -55}, {190, 64});
    // BuildLastGames finds this button by its name, just as BuildPayTable finds "Paytable". A
    // rename on one side alone raises no error; the panel is simply left without its opener.
    WordButton(menu, "btnLastGames", "LAST GAMES", "5e35b1", {104, -55}, {190, 64});
    // The autoplay panel's entry (the panel finds it by this name).
    WordButton(menu, "btnAutoPlay", "AUTOPLAY", "e08a00", {0, -140}, {398, 64});
    top->btnCloseMenu = PushButton(menu, "btnClose", "Art/Button/Close", {196, 191}, {56, 56});
    top->GameUI = menu;
}

// The lobby's menu: sound and music, and a way to write to us.
void BuildLobbyMenu(GameObject* bar, UITopController* top) {
    // Fills LobbyUI where BuildMenu fills GameUI, but both set btnCloseMenu. BuildTopBar calls
    // just one of them for a bar, so the shared field is not overwritten.
    GameObject* menu = Popup(bar, "LobbyUI", {460, 380}, "MENU", {0, 40});
    BuildAudioToggle(menu, "SoundButton", ButtonType::Sound, "SoundOn", "SoundOff", {-70, 40});
    Label(menu, "SoundCaption", "SOUND", {-70, -10}, 20, {120, 26}, kCaption);
    BuildAudioToggle(menu, "MusicButton", ButtonType::Music, "MusicOn", "MusicOff", {70, 40});
    Label(menu, "MusicCaption", "MUSIC", {70, -10}, 20, {120, 26}, kCaption);
    WordButton(menu, "btnContactUs", "CONTACT US", "5e35b1", {0, -100}, {240, 64});
    top->btnCloseMenu = PushButton(menu, "btnClose", "Art/Button/Close", {196, 156}, {56, 56});
    top->LobbyUI = menu;
}

// The player's portrait on the lobby's bar, and the chooser of the six.
void BuildPortrait(GameObject* bar) {
    // The portrait takes the place at -546 that the Home button has on a machine's bar;
    // BuildTopBar builds one or the other.
    GameObject* frame = Node(bar, "Portrait", {-546, kTopY}, {56, 56});
    auto* portrait = frame->AddComponent<Headportrait>();
    Button* open = PushButton(frame, "btnPortrait", "Art/Frame/56x56/Gold", {0, 0}, {56, 56});
    portrait->btnOpen = open;
    // At 48 inside a frame of 56 the head leaves a border of 4 on each side. It is a child of the
    // button, so it draws over the button's frame picture.
    portrait->MyHead = Picture(open->gameObject, "MyHead", "Bao", {0, 0}, {48, 48});
    // Under the chooser, a backdrop that dims the lobby and takes its taps while the chooser is open.
    portrait->Backdrop =
        Shade(bar, "HeadportraitsBackdrop", Color(0, 0, 0, 0.6f), {0, 0}, kCanvasSize, true)->gameObject;
    // The backdrop and the chooser are siblings, not parent and child, so hiding the chooser alone
    // would leave the lobby dimmed. They have to be switched together.
    portrait->Backdrop->SetActive(false);
    GameObject* chooser = Popup(bar, "Headportraits", {700, 360}, "CHOOSE YOUR PORTRAIT", {0, 0});
    // Addresses of the six separate fields, so that the loop can fill them by index. Their order
    // must match Headportrait::kPictures, since the same index chooses the picture.
    GameObject** choices[] = {&portrait->Tou, &portrait->Tou1, &portrait->Tou2, &portrait->Tou3, &portrait->Tou4, &portrait->Tou5};
    for (int k = 0; k < 6; ++k) {
        // The first choice is named "Tou" with no digit, the rest "Tou1" to "Tou5". Subtracting
        // 2.5 centres the row: x runs from -260 to 260 in steps of 104, leaving 8 between the 96
        // wide choices.
        GameObject* choice = Node(chooser, "Tou" + std::string(k ? std::to_string(k) : ""), {(k - 2.5f) * 104.0f, -10}, {96, 96});
        Button* pick = PushButton(choice, Headportrait::kChoiceButtonName, Headportrait::kPictures[size_t(k)], {0, 0}, {96, 96});
        (void)pick;
        *choices[k] = choice;
    }
    // The click goes through HeadportraitOff and does not just hide the popup, because the
    // component also has the backdrop to deal with. The lambda keeps a plain pointer, so the
    // portrait must live as long as this button; both hang under the same bar.
    PushButton(chooser, "btnClose", "Art/Button/Close", {316, 146}, {56, 56})->onClick.Add([portrait] { portrait->HeadportraitOff(); });
    portrait->Headportraits = chooser;
}

void BuildTopBar(GameObject* root, bool lobby) {
    // As with the bottom bar, the node covers the canvas, so its children use canvas positions.
    // The lobby flag changes two things below: portrait or Home button, and which menu is built.
    GameObject* bar = Node(root, "UITop", {0, 0}, kCanvasSize);
    auto* top = bar->AddComponent<UITopController>();
    // The mask lies under the bar, over the reels and the bottom bar, so the bar itself stays usable.
    GameObject* mask = Shade(bar, "UTMask", Color(0, 0, 0, 0.55f), {0, 0}, kCanvasSize, true)->gameObject;
    mask->SetActive(false);
    top->UTMask = mask;
    // At 62 high about kTopY the strip runs from 300 to 362. The sliding banner of the message
    // panel relies on staying below 300.
    Picture(bar, "BarPlate", PlatePath({kCanvasSize.x, 62}, "241238"), {0, kTopY}, {kCanvasSize.x, 62});

    top->btnMenu = PushButton(bar, "btnMenu", "Art/Button/Menu", {-606, kTopY}, {52, 52});
    if (lobby)
        BuildPortrait(bar);
    else
        top->btnLobby = PushButton(bar, "btnLobby", "Art/Button/Home", {-546, kTopY}, {52, 52});

    top->LevelView = Label(bar, "LevelView", "LEVEL 1", {HudLayout::kExpBar.x, kTopY + 12}, 20, {200, 26}, kGold);
    // The backing is 6 larger than the fill in both directions, so a dark rim of 3 shows all round
    // the bar.
    Shade(bar, "ExpBack", Color::Hex(0x0d0618), HudLayout::kExpBar, HudLayout::kExpBarSize + Vector2{6, 6}, false);
    // The gradient's path contains its own size, in the form width x height, so it is put together
    // from kExpBarSize. Changing the bar's size in HudLayout then changes the picture and its
    // place alike.
    Image* fill = Picture(bar, "ExpFill", "Art/Gradient/" + Size(HudLayout::kExpBarSize) + "/9cff57/2e9d1a",
                          HudLayout::kExpBar, HudLayout::kExpBarSize);
    // A filled picture is revealed in proportion to fillAmount, from 0 for an empty bar to 1 for a
    // full one, so progress needs no resizing. It starts empty until the controller sets it.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    top->LevelProgress = fill;

    // The coin counter (coins of every reward fly to this frame) with the coin store's button.
    GameObject* coins = Node(bar, "CoinBox", HudLayout::kCoinBox, {280, 48});
    coins->AddComponent<Image>()->SetSprite(PlatePath({280, 48}, "120822"));
    Picture(coins, "Coin", "Art/Coin/48", {-122, 0}, {44, 44});
    top->TotalCoinsView = Label(coins, "TotalCoinsView", "0", {8, 0}, 30, {200, 44}, kGold);
    top->TotalCoinsView->bestFit = true;  // a balance of ten digits and more stays clear of the coin
    top->CoinBox = coins;
    // The button's x follows the coin box: half the box is 140 and half the button 22, so an
    // offset of 168 leaves a gap of 6 between them.
    top->btnShop = PushButton(bar, "btnShop", "Art/Button/BetPlus", {HudLayout::kCoinBox.x + 168, kTopY}, {44, 44});

    // The right end of the bar is packed closely: the gem box spans 270 to 470, its button 476 to
    // 520, the piggy 535 to 585 and the video button 590 to 638. A wider element here has to push
    // the others.
    GameObject* gems = Node(bar, "DiamondBox", {370, kTopY}, {200, 48});
    gems->AddComponent<Image>()->SetSprite(PlatePath({200, 48}, "120822"));
    Picture(gems, "Diamond", "Art/Diamond/44", {-80, 0}, {44, 44});
    top->txtDiamond = Label(gems, "txtDiamond", "0", {14, 0}, 30, {140, 44}, Color::Hex(0x9fe8ff));
    top->txtDiamond->bestFit = true;
    top->btnDiamond = PushButton(bar, "btnDiamond", "Art/Button/BetPlus", {498, kTopY}, {44, 44});

    // The piggy bank and the video offer: their panels come with the piggy bank and the adverts.
    top->btnPiggy = PushButton(bar, "btnPiggy", "Art/Emoji/1F437/56", {560, kTopY}, {50, 50});
    // The star is a child of the piggy button, so it moves and hides with it; its own switch
    // starts off.
    top->objBtnPiggyFull = Picture(top->btnPiggy->gameObject, "PiggyFull", "Art/Star/28", {20, 20}, {28, 28})->gameObject;
    top->objBtnPiggyFull->SetActive(false);
    top->btnAd = PushButton(bar, "btnAd", "Art/Emoji/1F3AC/52", {614, kTopY}, {48, 48});
    BuildPiggyPanel(bar, top);

    // The menu is created last so that it draws over the bar and over the mask made earlier.
    if (lobby)
        BuildLobbyMenu(bar, top);
    else
        BuildMenu(bar, top);
}

// ---- dispatcher ---------------------------------------------------------------------------------

SpecialRewardController* BuildDispatcher(GameObject* parent, Vector2 canvasOffset) {
    // The holder stands on the canvas origin wherever its parent stands, so the dispatcher, its games and
    // their fade are laid out in canvas units, here and in the interface that takes the dispatcher in.
    GameObject* holder = Node(parent, "SpecialReward", canvasOffset, kCanvasSize);
    GameObject* g = Node(holder, "SpecialRewardController", {0, 0}, kCanvasSize);
    auto* dispatcher = g->AddComponent<SpecialRewardController>();
    // The fade into the coin-grab game covers the whole canvas (with a margin).
    Image* fade = Shade(g, "imgTransition", Color(1, 1, 1, 0), {0, 0}, {1320, 760}, true);
    // The fade starts both transparent and inactive. Being fully clear it would not be seen
    // anyway, but an active shade of this size would lie over the games and the reels and take
    // their presses.
    fade->gameObject->SetActive(false);
    dispatcher->imgTransition = fade;
    return dispatcher;
}

// ---- message panels -----------------------------------------------------------------------------

void BuildTipPanel(GameObject* root) {
    // A single TipPanel component owns all the messages below, and every section fills some of its
    // fields. The mask is made first so that the popups, its later siblings, draw above it.
    GameObject* g = Node(root, "TipPanel", {0, 0}, kCanvasSize);
    auto* tips = g->AddComponent<TipPanel>();
    tips->objMask = Shade(g, "objMask", Color(0, 0, 0, 0.6f), {0, 0}, kCanvasSize, true)->gameObject;

    tips->tipPanel = Popup(g, "tipPanel", {560, 300}, "");
    // The starting words come from TipPanel's constants, so the builder and the component cannot
    // drift apart on the default text.
    tips->txtNormalTip = Label(tips->tipPanel, "txtNormalTip", TipPanel::oriTip, {0, 30}, 32, {480, 120});
    // No field is given this button: its name is the handle TipPanel has on it. Several popups
    // here hold a button of this same name, so a search has to start from the popup concerned, not
    // from the common parent.
    WordButton(tips->tipPanel, TipPanel::kCloseButtonName, "OK", "2fb344", {0, -90}, {200, 72});

    // The small tip is a bare node with a plate, without the popup's frame or a button to close
    // it, and is switched off here explicitly.
    tips->miniTipPanel = Node(g, "miniTipPanel", {0, 0}, {320, 80});
    tips->miniTipPanel->AddComponent<Image>()->SetSprite(PlatePath({320, 80}, "2d1457"));
    tips->txtMiniTip = Label(tips->miniTipPanel, "txtMiniTip", TipPanel::oriMiniTip, {0, 0}, 26, {300, 60});
    tips->miniTipPanel->SetActive(false);

    tips->winPanel = Popup(g, "winPanel", {600, 380}, "");
    tips->txtWinTip = Label(tips->winPanel, "txtWinTip", TipPanel::oriWinTip, {0, 110}, 48, {500, 70}, kGold);
    tips->txtWinCoins = Label(tips->winPanel, "txtWinCoins", "0", {0, 10}, 56, {520, 80}, kGold);
    tips->btnWinCollect = PushButton(tips->winPanel, "btnWinCollect", "Art/Button/Collect", {0, -120}, {240, 80});

    tips->rewardPanel = Popup(g, "rewardPanel", {520, 360}, "REWARD");
    tips->imgReward = Picture(tips->rewardPanel, "imgReward", "Art/Coin/96", {0, 30}, {96, 96});
    tips->txtRewardTip = Label(tips->rewardPanel, "txtRewardTip", "", {0, -50}, 40, {440, 56}, kGold);
    WordButton(tips->rewardPanel, TipPanel::kCloseButtonName, "OK", "2fb344", {0, -130}, {200, 72});

    tips->funTipPanel = Popup(g, "funTipPanel", {560, 300}, "");
    tips->txtFunTip = Label(tips->funTipPanel, "txtFunTip", TipPanel::oriTip, {0, 30}, 32, {480, 120});
    // Unlike the plain OK buttons this one is stored in a field and has its own name, so its press
    // can be handled apart from simple closing.
    tips->btnFunOK = PushButton(tips->funTipPanel, "btnFunOK", "Art/Button/Ok", {0, -90}, {200, 72});

    // The sliding banner drops from above the top edge to just under the top bar.
    GameObject* bannerAnchor = Node(g, "BannerAnchor", {0, 246}, {600, 70});
    tips->tipParentRect = Node(bannerAnchor, "tipParentRect", {0, 200}, {600, 70});
    tips->tipParentRect->AddComponent<Image>()->SetSprite(PlatePath({600, 70}, "b0185e"));
    tips->txtTip = Label(tips->tipParentRect, "txtTip", "", {0, 0}, 28, {580, 56});
    tips->tipParentRect->SetActive(false);

    tips->accessParent = Node(g, "accessParent", {0, 120}, {600, 160});
    // The words serve as both the object's name and the end of the picture's path, so a new
    // accolade needs a banner picture of exactly that name.
    for (const char* words : {"GREAT!", "AMAZING!", "FANTASTIC!"}) {
        Image* accolade = Picture(tips->accessParent, words, std::string("Art/Banner/") + words, {0, 0}, {520, 130});
        // All three lie on the same spot and stay active, so zero alpha is what keeps them from
        // showing over one another. Raising the alpha of one brings up that one alone.
        accolade->color.a = 0;
        tips->accessTrans.push_back(accolade->gameObject);
    }

    tips->objPiggyFullTipPanel = Popup(g, "objPiggyFullTipPanel", {560, 320}, "PIGGY BANK");
    Label(tips->objPiggyFullTipPanel, "Text", "Your piggy bank is full!", {0, 20}, 30, {480, 50});
    WordButton(tips->objPiggyFullTipPanel, TipPanel::kCloseButtonName, "OK", "2fb344", {0, -100}, {200, 72});

    tips->objPiggyRewardPanel = Popup(g, "objPiggyRewardPanel", {560, 340}, "PIGGY BANK");
    Picture(tips->objPiggyRewardPanel, "Coin", "Art/Coin/64", {0, 40}, {64, 64});
    tips->txtPiggyReward = Label(tips->objPiggyRewardPanel, "txtPiggyReward", "0", {0, -30}, 44, {460, 60}, kGold);
    WordButton(tips->objPiggyRewardPanel, TipPanel::kCloseButtonName, "OK", "2fb344", {0, -115}, {200, 72});
    tips->objPiggyPurchaseTip = Node(g, "objPiggyPurchaseTip", {0, -200}, {520, 70});
    tips->objPiggyPurchaseTip->AddComponent<Image>()->SetSprite(PlatePath({520, 70}, "2d1457"));
    Label(tips->objPiggyPurchaseTip, "Text", "Coins keep dropping into your piggy bank!", {0, 0}, 22, {500, 50});
    tips->objPiggyPurchaseTip->SetActive(false);

    tips->objDailyFreespinPanel = Popup(g, "objDailyFreespinPanel", {600, 380}, "DAILY FREE SPINS");
    tips->txtDailyFreespinCount = Label(tips->objDailyFreespinPanel, "txtDailyFreespinCount", "FreespinCount: 0",
                                        {0, 40}, 32, {520, 50});
    tips->txtDailyFreespinBet = Label(tips->objDailyFreespinPanel, "txtDailyFreespinBet", "FreespinBet: 0", {0, -10},
                                      32, {520, 50});
    tips->btnDailyFreespin = PushButton(tips->objDailyFreespinPanel, "btnDailyFreespin", "Art/Button/Play", {0, -115}, {200, 72});

    tips->objExitSliderTipPanel = Popup(g, "objExitSliderTipPanel", {600, 360}, "LEAVE THE MACHINE?");
    tips->txtExitLine = Label(tips->objExitSliderTipPanel, "Text", TipPanel::kExitLoses, {0, 50}, 28, {540, 44});
    // A starting text in the form of count over goal; the same form is used on the spin meter's
    // own label.
    tips->txtSliderRate = Label(tips->objExitSliderTipPanel, "txtSliderRate", "0/30", {0, 0}, 44, {300, 60}, kGold);
    // Leaving and staying are told apart by their names alone: the first uses kExitButtonName, the
    // second is an ordinary close button. Swapping the two constants would turn the answers round.
    WordButton(tips->objExitSliderTipPanel, TipPanel::kExitButtonName, "LEAVE", "e53935", {-120, -110}, {200, 72});
    WordButton(tips->objExitSliderTipPanel, TipPanel::kCloseButtonName, "STAY", "2fb344", {120, -110}, {200, 72});

    tips->adPanel = Popup(g, "adPanel", {560, 360}, "FREE COINS");
    Label(tips->adPanel, "Text", "Watch a video and get", {0, 50}, 28, {480, 44});
    tips->txtADReward = Label(tips->adPanel, "txtADReward", "0", {0, 0}, 44, {400, 60}, kGold);
    // This button is reached by a name written out here, not by a constant or a field, so code
    // that looks for it must use the same spelling.
    WordButton(tips->adPanel, "btnWatch", "WATCH", "1e88e5", {-120, -110}, {200, 72});
    WordButton(tips->adPanel, TipPanel::kCloseButtonName, "LATER", "78909c", {120, -110}, {200, 72});
}

// ---- last games ---------------------------------------------------------------------------------

void BuildLastGames(GameObject* root) {
    // The component sits on the holder and the popup is its child, so closing the popup does not
    // switch off the component that has to open it again.
    GameObject* holder = Node(root, "LastGames", {0, 0}, kCanvasSize);
    auto* last = holder->AddComponent<LastGamesPanel>();
    // Whatever Popup puts inside the panel comes before the backdrop added next. That is why the
    // backdrop is moved to the first place; left last, it would cover the panel's content.
    GameObject* panel = Popup(holder, "LastGamesPanel", {1000, 600}, "LAST GAMES");
    // The panel is modal: a backdrop under it takes the presses meant for the machine behind.
    Shade(panel, "Backdrop", Color(0, 0, 0, 0.5f), {0, 0}, kCanvasSize, true)->gameObject->SetAsFirstSibling();
    last->panel = panel;
    for (int i = 0; i < LastGamesPanel::kRows; ++i) {
        // The list fills the left half. Row 0 stands at 170 and row 1 at 128, and with a height of
        // 38 the step of 42 leaves 4 between rows.
        Button* row = SceneKit::PushButton(panel, "Row" + std::to_string(i), "", {-220, 170.0f - i * 42.0f}, {500, 38});
        row->gameObject->GetComponent<Image>()->color = Color::Hex(0x2a1550);
        Text* text = Label(row->gameObject, "Text", "", {0, 0}, 22, {480, 34}, Color::white());
        text->alignment = Text::Alignment::Left;
        // rows and rowTexts grow together, so one index gives a row's button and its text. Keep
        // the two pushes paired.
        last->rows.push_back(row);
        last->rowTexts.push_back(text);
    }
    last->txtEmpty = Label(panel, "txtEmpty", "No finished spin on this machine yet", {-220, 60}, 24, {480, 40}, kCaption);
    Shade(panel, "WindowBack", Color::Hex(0x140a28), {250, 40}, {380, 236}, false);
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 3; ++r) {
            // Cells are stored column by column from the top, so the index is c * 3 + r. Column 1,
            // row 2 is cells[5], named "Cell12", and stands at 178, -32. Swapping the loops would
            // change that order and show symbols in the wrong cells.
            Image* cell = Picture(panel, "Cell" + std::to_string(c) + std::to_string(r), "Art/Coin/48",
                                  {250 + (c - 2) * 72.0f, 40 + (1 - r) * 72.0f}, {68, 68});
            last->cells.push_back(cell);
        }
    last->txtDetail = Label(panel, "txtDetail", "", {250, -150}, 22, {380, 90}, kGold);
    last->btnClose = PushButton(panel, "btnClose", "Art/Button/Close", {462, 262}, {56, 56});
    // The button exists only once the machine's menu has been built under the same root. If it is
    // missing, btnOpen is left alone and the panel is still complete.
    if (GameObject* open = root->FindDeep("btnLastGames")) last->btnOpen = open->GetComponent<Button>();
}

// ---- notices ------------------------------------------------------------------------------------

}  // namespace

void BuildNoticeBoard(GameObject* manager) {
    // Safe to call repeatedly: a manager that already has a child of this name keeps its board, so
    // no second one is stacked over it. A missing manager is accepted quietly, with nothing built.
    if (!manager || manager->FindChild("NoticeBoard")) return;
    GameObject* holder = Node(manager, "NoticeBoard", {0, 0}, kCanvasSize);
    auto* board = holder->AddComponent<NoticeBoard>();
    // The holder with the NoticeBoard component stays active and just this inner panel is hidden
    // at the end, so the board can still be called on to show a notice.
    GameObject* panel = Node(holder, "NoticePanel", {0, 0}, kCanvasSize);
    panel->tag = kPanelTag;
    Shade(panel, "Backdrop", Color(0, 0, 0, 0.6f), {0, 0}, kCanvasSize, true);
    Picture(panel, "Plate", PanelPath({720, 340}, "3b1a6e"), {0, 0}, {720, 340});
    Label(panel, "Title", "YOUR PROFILE", {0, 110}, 34, {600, 50}, kGold);
    Text* text = Label(panel, "txtNotice", "", {0, 10}, 26, {640, 150}, Color::white());
    text->bold = false;
    board->txtNotice = text;
    board->btnOK = PushButton(panel, "btnNoticeOK", "Art/Button/Ok", {0, -110}, {200, 72});
    board->panel = panel;
    panel->SetActive(false);
}

namespace {

// ---- animation toolkit --------------------------------------------------------------------------

// ---- pay table ----------------------------------------------------------------------------------

void BuildPayTable(GameObject* root) {
    // Here the holder is itself the tagged panel and carries the component, whereas the last games
    // and autoplay panels keep an outer holder around the part that is hidden.
    GameObject* holder = Node(root, "UIPayTable", {0, 0}, kCanvasSize);
    holder->tag = kPanelTag;
    auto* table = holder->AddComponent<UIPayTable>();
    Shade(holder, "Backdrop", Color(0, 0, 0, 0.55f), {0, 0}, kCanvasSize, true);
    Picture(holder, "Plate", PanelPath({1000, 640}, "3b1a6e"), {0, -12}, {1000, 640});
    table->btnClose = PushButton(holder, "btnClose", "Art/Button/Close", {472, 280}, {56, 56});
    // The two page buttons lie on exactly the same spot, one for each page. While both are active
    // the later one, PayButton, is on top, so the table has to switch them along with the pages.
    table->LineButton = WordButton(holder, "LineButton", "PAYLINES", "1e88e5", {0, -292}, {200, 56});
    table->PayButton = WordButton(holder, "PayButton", "PAYS", "1e88e5", {0, -292}, {200, 56});
    // Looks for the entry that BuildMenu made; without it the table is built all the same and
    // btnOpen is not set.
    if (GameObject* open = root->FindDeep("Paytable")) table->btnOpen = open->GetComponent<Button>();

    // The pay page: a scrolling list, one cell a row under the machine's title.
    GameObject* pay = Node(holder, "payPanel", {0, 0}, {920, 500});
    // The mask clips the page to its 920 by 500 window. The content below is 3800 high, so without
    // clipping the list would run across the whole screen.
    pay->AddComponent<RectMask>();
    GameObject* content = Node(pay, "Content", {0, 0}, {780, 3800});
    auto* payScroll = pay->AddComponent<ScrollRect>();
    payScroll->content = content;
    table->payScroll = payScroll;
    table->payPanel = pay;
    table->txtTitle = Label(content, "txtTitle", "", {0, 0}, 40, {760, 60}, kGold);
    // Every cell starts at the content's centre, so their places in the list are not settled here.
    // The title's 60 and seventeen cells of 190 need 3290, which fits the content's 3800.
    for (int i = 0; i < 17; ++i) {
        GameObject* cell = Node(content, "PayInfo" + std::to_string(i), {0, 0}, {780, 190});
        Shade(cell, "Back", Color(1, 1, 1, 0.06f), {0, 0}, {760, 180}, false);
        auto* info = cell->AddComponent<PayInfo>();
        info->imgIcon = Picture(cell, "imgIcon", "Art/Coin/48", {-260, 0}, {164, 164});
        Text* text = Label(cell, "txtPay", "", {100, 0}, 24, {520, 170}, Color::white());
        text->bold = false;
        text->alignment = Text::Alignment::Left;
        text->wrap = true;
        info->txtPay = text;
        table->aryPay.push_back(info);
    }
    // The three-reel machine's own page: its printed pays beside its symbols.
    GameObject* old = Node(content, "Old18200B7", {0, 0}, {780, 3600});
    // Pairs the name of each block with the address of the table's own vector for it, so the loop
    // below fills six differently named fields with one piece of code.
    const std::pair<const char*, std::vector<Image*>*> rows[] = {{"A1", &table->A1}, {"A2", &table->A2}, {"B1", &table->B1},
                                                                 {"B2", &table->B2}, {"B3", &table->B3}, {"JP", &table->JP}};
    // Six blocks down the page's height, each its symbols in a row above the pays they make.
    for (int r = 0; r < 6; ++r) {
        // The blocks run down from 1500 to -1500 in steps of 600. At 560 high they leave 40
        // between them, and the first one's top edge at 1780 stays inside the page, whose half
        // height is 1800.
        GameObject* row = Node(old, rows[r].first, {0, 1500 - 600.0f * float(r)}, {780, 560});
        Shade(row, "Back", Color(1, 1, 1, 0.06f), {0, 0}, {760, 520}, false);
        // The last block, "JP", has a single icon and the others three. The offset (icons - 1) *
        // 0.5 centres either case: three stand at -180, 0 and 180, a single one at 0.
        const int icons = r == 5 ? 1 : 3;
        for (int k = 0; k < icons; ++k)
            rows[r].second->push_back(
                Picture(row, "Icon" + std::to_string(k), "Art/Coin/48", {(k - (icons - 1) * 0.5f) * 180.0f, 110}, {160, 160}));
        Text* pays = Label(row, "Pays", "", {0, -120}, 30, {740, 220}, kGold);
        pays->wrap = true;
        table->oldPays.push_back(pays);
    }
    // This page shares the scrolling content with the seventeen cells and would draw over them, so
    // it starts hidden.
    old->SetActive(false);
    table->Old18200B7 = old;

    // The line page: one small grid a payline, five a row.
    GameObject* lines = Node(holder, "linePanel", {0, 0}, {920, 500});
    // Built like the pay page, with its own mask and scroll, so each page keeps its own scroll
    // position.
    lines->AddComponent<RectMask>();
    GameObject* lineContent = Node(lines, "Content", {0, 0}, {780, 490});
    auto* lineScroll = lines->AddComponent<ScrollRect>();
    lineScroll->content = lineContent;
    table->lineScroll = lineScroll;
    table->linePanel = lines;
    for (int i = 0; i < 50; ++i) {
        // The grid's own picture is its backdrop: its children are only the cells the screen makes.
        GameObject* grid = Node(lineContent, "WinLine" + std::to_string(i + 1), {0, 0}, {136, 84});
        Image* back = grid->AddComponent<Image>();
        back->color = Color::Hex(0x1a0d33);
        back->raycastTarget = false;
        table->WinLine.push_back(grid);
    }
    // A hidden pattern for the cells of the payline grids. It hangs under the holder and not in a
    // grid, so the grids start with no children at all.
    GameObject* cell = Node(holder, "bgCell", {0, 0}, {22, 22});
    cell->AddComponent<Image>()->raycastTarget = false;
    cell->SetActive(false);
    table->bgCell = cell;
    // Both pages occupy the same window. With this one off, the table starts on the pay page.
    lines->SetActive(false);
}

// ---- autoplay panel -----------------------------------------------------------------------------

// An option of the autoplay panel: a plate the panel recolours when it is chosen, its words, and for a limit
// its multiple of the bet over the amount in coins.
Button* AutoOption(GameObject* row, const std::string& name, float left, float width, const std::string& words,
                   bool limit, Text** caption, Text** amount) {
    // left is the option's left edge, while PushButton wants a centre, hence the added half width.
    // With left -160 and width 112 the button stands at -104.
    const Vector2 size{width, limit ? 66.0f : 58.0f};
    Button* b = PushButton(row, name, PlatePath(size, UIAutoPlayPanel::kPlainColour), {left + width * 0.5f, 0}, size);
    // A limit such as "20x BET" is lifted to 14 to make room for its amount at -12. "OFF" has no
    // amount to show and stays centred in large type. The test compares the words themselves, so
    // the caller must pass exactly "OFF".
    const bool twoLines = limit && words != "OFF";
    // A line break also asks for the small type: "UNTIL\nSTOPPED" gets size 17, while a plain
    // number gets 24.
    const bool small = twoLines || words.find('\n') != std::string::npos;
    *caption = Label(b->gameObject, "Caption", words, {0, twoLines ? 14.0f : 0.0f}, small ? 17 : 24,
                     {width - 12, twoLines ? 24.0f : 48.0f});
    (*caption)->bestFit = true;
    // Callers without an amount pass null here, as the row of spin counts does. caption has no
    // such check and must point to a variable.
    if (amount) {
        *amount = Label(b->gameObject, "Amount", "", {0, -12}, 22, {width - 14, 30}, kGold);
        (*amount)->bestFit = true;
    }
    return b;
}

// A row of the panel: a dark band with the row's name on the left.
GameObject* AutoRow(GameObject* panel, const std::string& name, const std::string& title, float y) {
    // Rows are centred on x 0, so positions inside a row are the panel's x positions as well. The
    // callers place rows 88 apart, which leaves 8 between bands of 80.
    GameObject* row = Node(panel, name, {0, y}, {920, 80});
    Shade(row, "Band", Color(0.05f, 0.02f, 0.12f, 0.45f), {0, 0}, {924, 80}, false);
    Text* caption = Label(row, "Title", title, {-305, 0}, 22, {300, 60}, kCaption);
    caption->alignment = Text::Alignment::Left;
    return row;
}

void BuildAutoPlayPanel(GameObject* root) {
    GameObject* holder = Node(root, "UIAutoPlay", {0, 0}, kCanvasSize);
    // The component goes on the holder, which stays active; the panel inside is what gets hidden,
    // so the opening button still has a live component to answer it.
    auto* autoPlay = holder->AddComponent<UIAutoPlayPanel>();
    GameObject* panel = Node(holder, "AutoPlayPanel", {0, 0}, kCanvasSize);
    panel->tag = kPanelTag;
    // Modal: the backdrop takes the presses meant for the machine and the bars behind.
    Shade(panel, "Backdrop", Color(0, 0, 0, 0.62f), {0, 0}, kCanvasSize, true);
    Picture(panel, "Plate", PanelPath({980, 590}, "3b1a6e"), {0, -14}, {980, 590});
    // Made before the banner so that the glow lies behind it, and weakened to 0.45 so that it does
    // not wash out the words.
    Picture(panel, "BannerGlow", "Art/Glow/300/fff2a8", {0, 276}, {560, 180})->color.a = 0.45f;
    Picture(panel, "Banner", "Art/Banner/AUTOPLAY", {0, 280}, {430, 108});
    autoPlay->btnClose = PushButton(panel, UIAutoPlayPanel::kCloseName, "Art/Button/Close", {454, 246}, {60, 60});
    autoPlay->txtBet = Label(panel, "txtBet", "TOTAL BET  0", {0, 204}, 22, {600, 32}, kGold);

    // The options stand in five columns, the same in every row.
    constexpr float kLeft = -160, kWidth = 112, kGap = 10;
    // Number of spins.
    {
        // Options start at -160 and step by 122, giving left edges -160, -38, 84, 206 and 328. The
        // fifth ends at 440, inside the band that reaches 462; a sixth would run past it.
        GameObject* row = AutoRow(panel, "RowSpins", "NUMBER OF SPINS", 138);
        float left = kLeft;
        for (int32_t spins : AutoPlaySettings::kSpinChoices) {
            // A choice of zero or less stands for no set number: it gets a name of its own and
            // words in place of a count.
            const std::string name = spins > 0 ? "btnAutoSpins" + std::to_string(spins) : "btnAutoSpinsUntilStop";
            Text* words = nullptr;
            autoPlay->spinButtons.push_back(
                AutoOption(row, name, left, kWidth, spins > 0 ? std::to_string(spins) : "UNTIL\nSTOPPED", false, &words, nullptr));
            // spinButtons and spinTexts follow the order of kSpinChoices, so a button's index is
            // also the index of its setting. The limit rows keep their three lists in step in the
            // same way.
            autoPlay->spinTexts.push_back(words);
            left += kWidth + kGap;
        }
    }
    // The two limits, in multiples of the bet over their coins.
    const auto limitRow = [&](const char* name, const char* title, float y, const auto& choices, const char* prefix,
                              std::vector<Button*>& buttons, std::vector<Text*>& texts, std::vector<Text*>& amounts) {
        // One function serves both limits; the caller chooses the list of multiples, the prefix of
        // the button names and the vectors to fill. The vectors are taken by reference, so the
        // pushes land directly in the panel's fields.
        GameObject* row = AutoRow(panel, name, title, y);
        float left = kLeft;
        for (int32_t multiple : choices) {
            // With the prefix "btnAutoWin" a multiple of 20 would give "btnAutoWin20" and the
            // words "20x BET"; zero or less gives "btnAutoWinOff" and "OFF".
            const std::string button = std::string(prefix) + (multiple > 0 ? std::to_string(multiple) : "Off");
            Text* words = nullptr;
            Text* amount = nullptr;
            buttons.push_back(AutoOption(row, button, left, kWidth, multiple > 0 ? std::to_string(multiple) + "x BET" : "OFF",
                                         true, &words, &amount));
            texts.push_back(words);
            amounts.push_back(amount);
            left += kWidth + kGap;
        }
    };
    limitRow("RowWin", "STOP ON A SINGLE\nWIN ABOVE", 50, AutoPlaySettings::kWinChoices, "btnAutoWin", autoPlay->winButtons,
             autoPlay->winTexts, autoPlay->winAmounts);
    limitRow("RowLoss", "STOP IF THE BALANCE\nFALLS BY", -38, AutoPlaySettings::kLossChoices, "btnAutoLoss",
             autoPlay->lossButtons, autoPlay->lossTexts, autoPlay->lossAmounts);
    // The two switches side by side.
    {
        // The row's title belongs to the first switch alone, which is why the turbo switch gets an
        // icon and a title of its own further right.
        GameObject* row = AutoRow(panel, "RowSwitches", "STOP ON BONUS\nOR FREE SPINS", -126);
        const Vector2 size{kWidth, 58};
        // Gives the centre of a column, not its left edge: column(0) is -104 and column(4) is 384.
        // This keeps the switches in line with the options in the rows above.
        const auto column = [&](int c) { return kLeft + c * (kWidth + kGap) + kWidth * 0.5f; };
        autoPlay->btnStopBonus = PushButton(row, "btnAutoStopBonus", PlatePath(size, "2fb344"), {column(0), 0}, size);
        // The button's own Image is handed over as well, so the panel can change the plate's look
        // when the switch is turned. The starting plate and caption belong together: green with ON
        // here, grey violet with OFF for turbo.
        autoPlay->imgStopBonus = autoPlay->btnStopBonus->gameObject->GetComponent<Image>();
        autoPlay->txtStopBonus = Label(autoPlay->btnStopBonus->gameObject, "Caption", "ON", {0, 0}, 26, {100, 40});
        Picture(row, "TurboIcon", "Art/Emoji/26A1/40", {column(1) + 10, 0}, {40, 40});
        Text* turbo = Label(row, "TurboTitle", "TURBO SPIN", {column(2) + 50, 0}, 22, {260, 40}, kCaption);
        turbo->alignment = Text::Alignment::Left;
        autoPlay->btnTurbo = PushButton(row, "btnAutoTurbo", PlatePath(size, "6b5a8a"), {column(4), 0}, size);
        autoPlay->imgTurbo = autoPlay->btnTurbo->gameObject->GetComponent<Image>();
        autoPlay->txtTurbo = Label(autoPlay->btnTurbo->gameObject, "Caption", "OFF", {0, 0}, 26, {100, 40});
    }
    autoPlay->btnStart = WordButton(panel, UIAutoPlayPanel::kStartName, "START", "2fb344", {0, -236}, {280, 84});
    panel->SetActive(false);
    autoPlay->panel = panel;
    // Found by the name given in BuildMenu, so the top bar must already be under this root.
    if (GameObject* open = root->FindDeep("btnAutoPlay")) autoPlay->btnOpen = open->GetComponent<Button>();
}

// ---- unlock banner ------------------------------------------------------------------------------

void BuildUnlockBanner(GameObject* root) {
    GameObject* banner = Node(root, "UnLockLevel", {0, 228}, {600, 150});
    Picture(banner, "Plate", PanelPath({600, 150}, "5a2d82"), {0, 0}, {600, 150});
    Label(banner, "Caption", "NEW MACHINE UNLOCKED!", {80, 30}, 24, {400, 34}, kGold);
    Label(banner, "Hint", "Tap to play", {80, -14}, 22, {400, 30}, kCaption);
    // The icon here is a starting picture; its Image is passed to UnLockLevel below, so another
    // machine's icon can take its place. It is also the banner's only button, so the plate and the
    // hint are not pressed themselves.
    Button* icon = PushButton(banner, "imgIcon", "Art/Icon/New1VamoTheElfOfTheRose/150x120", {-210, 0}, {150, 120});
    banner->AddComponent<UnLockLevel>()->imgIcon = icon->gameObject->GetComponent<Image>();
}

void BuildAnimTool(GameObject* root) {
    GameObject* g = Node(root, "AnimTool", {0, 0}, kCanvasSize);
    auto* tool = g->AddComponent<AnimTool>();
    // Fully transparent, so it changes nothing to the eye; what it does as a cover over the canvas
    // is left to AnimTool, which gets the Image.
    tool->mask = Shade(g, "Mask", Color(0, 0, 0, 0), {0, 0}, kCanvasSize, true);
    // The coin group: its coins are copied for every flight (the group itself never shows).
    GameObject* group = Node(g, "CoinGroup", {0, 0}, {100, 100});
    // The coins all lie on one spot, so any spreading out has to come from the flight and not from
    // this layout.
    for (int i = 0; i < kCoinsInFlight; ++i) Picture(group, "Coin" + std::to_string(i), "Art/Coin/48", {0, 0}, {44, 44});
    group->SetActive(false);
    tool->coinGroup = group;
}

}  // namespace

void BuildLobbyTopBar(GameObject* root) {
    // A null root ends the build here, before any node is made.
    ERR_FAIL_NULL(root);
    // The lobby gets neither the bottom bar nor the panels tied to a machine. Tips, the unlock
    // banner and the coin flights follow the stores so that they draw over them.
    BuildTopBar(root, true);
    BuildStores(root, false);
    BuildTipPanel(root);
    BuildUnlockBanner(root);
    BuildAnimTool(root);
    // The lobby's keys: Escape closes the panel on top (an offer, the store, the daily bonus), Space / Enter
    // press its collect button; there is no machine to spin.
    Node(root, "KeyboardControls", {0, 0}, {0, 0})->AddComponent<KeyboardControls>();
}

void BuildSharedUI(GameObject* root) {
    ERR_FAIL_NULL(root);
    // Drawing order: the bottom bar, the top bar (its mask covers the reels and the bottom bar), the
    // stores, the dispatcher's games, the message panels, and the flying coins over everything.
    BuildBottomBar(root);
    // This must stay ahead of BuildLastGames, BuildPayTable and BuildAutoPlayPanel: they search
    // the root for "btnLastGames", "Paytable" and "btnAutoPlay", which are made in this call.
    // Moved behind them, those searches find nothing and the panels lose their openers without an
    // error.
    BuildTopBar(root, false);
    BuildStores(root, true);
    // The root is taken to stand on the canvas origin, so no offset is needed.
    BuildDispatcher(root, {0, 0});
    BuildTipPanel(root);
    BuildRatePrompt(root);
    BuildLastGames(root);
    BuildPayTable(root);
    BuildAutoPlayPanel(root);
    BuildUnlockBanner(root);
    BuildAnimTool(root);
    Node(root, "KeyboardControls", {0, 0}, {0, 0})->AddComponent<KeyboardControls>();
}

void BuildSpinSlider(GameObject* root) {
    ERR_FAIL_NULL(root);
    // Unlike the other builders this one turns the given object itself into the meter: it moves
    // it, resizes it and adds the component to it. The reward panel further down subtracts this
    // same constant to get back to the canvas centre, so both must use the same value.
    root->SetAnchoredPosition(HudLayout::kSpinSlider);
    root->size = {110, 460};
    auto* meter = root->AddComponent<SpinSlider>();
    meter->sprBoxOff = Resources::LoadSprite("Art/Chest/Closed");
    meter->sprBoxOn = Resources::LoadSprite("Art/Chest/Open");
    // The picture starts as the closed chest, matching sprBoxOff; the two sprites above let the
    // meter swap it later.
    meter->imgBox = Picture(root, "imgBox", "Art/Chest/Closed", {0, 178}, {96, 86});
    // A soft band under the caption keeps it readable over any machine's scenery.
    Shade(root, "CaptionBand", Color(0.05f, 0.02f, 0.1f, 0.55f), {0, 118}, {104, 24}, false);
    Label(root, "Caption", "MAX BET", {0, 118}, 18, {110, 24}, kCaption);
    Shade(root, "Tube", Color::Hex(0x0d0618), {0, -30}, {34, 250}, false);
    // At 28 by 244 inside a tube of 34 by 250 the fill leaves a dark rim of 3. Its size is also
    // written into the gradient's path, so change both together.
    Image* fill = Picture(root, "imgFill", "Art/Gradient/28x244/ffe08a/ff8a00", {0, -30}, {28, 244});
    fill->type = Image::Type::Filled;
    // Fills along the height, unlike the experience bar; 0 shows an empty tube.
    fill->fillMethod = Image::FillMethod::Vertical;
    fill->fillAmount = 0;
    meter->imgFill = fill;
    // The frame comes after the fill so that its edge draws over it.
    Picture(root, "TubeFrame", "Art/Frame/46x262/Gold", {0, -30}, {46, 262});
    // The emitter has the tube's place and size, so the sparks belong to the tube and not to the
    // whole meter. It loops at a rate of 12 once it runs.
    auto* sparks = Node(root, "psSliderFill", {0, -30}, {34, 250})->AddComponent<ParticleEffect>();
    sparks->sprite = Resources::LoadSprite("Art/Particle/Star");
    sparks->loop = true;
    sparks->rate = 12;
    sparks->startColor = kGold;
    meter->psSliderFill = sparks;
    meter->txtRate = Label(root, "txtRate", "0/30", {0, -180}, 26, {110, 34}, kGold);

    GameObject* bubble = Node(root, "objReward", {96, 178}, {140, 50});
    bubble->AddComponent<Image>()->SetSprite(PlatePath({140, 50}, "b0185e"));
    meter->txtReward = Label(bubble, "txtReward", "0", {0, 0}, 28, {130, 40}, kGold);
    // The bubble stays active but has no size, so it cannot be seen until its scale is raised;
    // switching it active alone would not show it.
    bubble->localScale = Vector3::zero();
    meter->objReward = bubble;

    // The reward panel stands in the middle of the canvas, wherever the meter stands.
    GameObject* panel = Popup(root, "objRewardPanel", {600, 380}, "SPIN METER",
                              Vector2{0, 0} - HudLayout::kSpinSlider);
    Label(panel, "Text", "Your max bet spins return", {0, 60}, 28, {540, 44});
    Picture(panel, "Coin", "Art/Coin/56", {-130, 0}, {56, 56});
    // A second label for the reward: txtReward is in the small bubble beside the chest, this one
    // in the large panel, so both need writing when the amount changes.
    meter->txtReward2 = Label(panel, "txtReward2", "0", {20, 0}, 48, {300, 64}, kGold);
    meter->btnCollect = PushButton(panel, "btnCollect", "Art/Button/Collect", {0, -120}, {240, 80});
    meter->objRewardPanel = panel;
}

void BuildMachineHud(MachineSceneParts& parts) {
    // Without an overlay the machine's root takes its place, and the check below stops the build
    // when neither exists.
    GameObject* overlay = parts.overlay ? parts.overlay : parts.root;
    ERR_FAIL_NULL(overlay);
    // The overlay may stand away from the canvas centre. At 100, 50 it gives the offset -100, -50,
    // and the dispatcher's holder ends up at 0, 0 again.
    const Vector3 origin = overlay->position();
    BuildDispatcher(overlay, {-origin.x, -origin.y});

    // The gem throw: gems leave the middle of the reels and land in the experience bar.
    GameObject* thrower = Node(overlay, "ThrowCoin", {0, 0}, {100, 100});
    auto* gemThrow = thrower->AddComponent<ThrowCoin>();
    GameObject* landing = Node(thrower, "EndPos", {0, 0}, {10, 10});
    // kExpBar is a position on the canvas, while the end point is a child of the thrower, so it
    // has to be converted into the thrower's own space. Copied over directly, it would be off by
    // the overlay's position.
    landing->localPosition = thrower->InverseTransformPoint(Vector3(HudLayout::kExpBar));
    gemThrow->EndPosOBJ = landing;
    GameObject* holder = parts.templates ? parts.templates : overlay;
    Image* gem = Picture(holder, "Emerald", "Art/Gem/Green/40", {0, 0}, {38, 38});
    // The gem is a pattern for thrown ones. Under the templates object it is left as it is, but
    // straight on the overlay it would show as a stray gem in the middle of the reels, so there it
    // is switched off.
    if (!parts.templates) gem->gameObject->SetActive(false);
    gemThrow->EmeraldPrefab = gem->gameObject;
}
