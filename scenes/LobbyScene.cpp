// The two lobby pages and the loading scene.
#include "scenes/LobbyScene.h"

#include <string>

#include "core/MachineTable.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "lobby/CkeckLobbyUI.h"
#include "lobby/LevelManager.h"
#include "lobby/LoadController.h"
#include "lobby/LoadLeaver.h"
#include "lobby/LobbyManager.h"
#include "lobby/MissionScript.h"
#include "lobby/RoadConconl.h"
#include "lobby/UnLockLevel.h"
#include "scenes/DailyBonusScene.h"
#include "scenes/HudBuilders.h"
#include "scenes/OfferPopupsScene.h"
#include "scenes/SceneKit.h"
#include "scenes/TimeCollectScene.h"
#include "services/GameManager.h"

namespace {
using SceneKit::kGold;
const Color kCaption = Color::Hex(0xd9c8ff);
constexpr int kSlotsPerPage = 6;
constexpr int kDotsPerSlot = 4;
constexpr float kRoadY = -300;

Text* Words(GameObject* parent, const std::string& name, const std::string& text, Vector2 at, float size, Vector2 box,
            Color color = Color::white()) {
    Text* t = SceneKit::Label(parent, name, text, at, size, color);
    t->gameObject->size = box;
    return t;
}

// One machine's slot on a page: its entry (tile, lock, download bar, status) and its stretch of the road.
void BuildSlot(GameObject* page, int index, const MachineInfo& machine) {
    const float x = (index % 3 - 1) * 360.0f;
    const float y = index < 3 ? 132.0f : -128.0f;
    GameObject* slot = GameObject::Create("Slot" + std::to_string(index), page);
    slot->size = {320, 260};

    Button* tile = SceneKit::PushButton(slot, machine.Name(), "Art/Icon/" + machine.Name(), {x, y}, {300, 240});
    auto* entry = tile->gameObject->AddComponent<MissionScript>();
    entry->Level = machine.level;
    entry->unLockLevel = machine.unLockLevel;
    entry->Levelbutton = tile;
    entry->sprIcon = tile->gameObject->GetComponent<Image>();

    // The lock: a dark plate inside the tile's frame with the padlock and the level that opens it (the
    // entry writes its level into the first text under the lock).
    GameObject* lock = GameObject::Create("Lock", tile->gameObject);
    lock->size = {300, 240};
    SceneKit::Picture(lock, "Shade", "Art/Plate/236x138/0a0514c8", {0, 30}, {236, 138});
    Words(lock, "txtLevel", std::to_string(machine.unLockLevel), {0, -12}, 36, {200, 44}, kGold);
    SceneKit::Picture(lock, "Padlock", "Art/Emoji/1F512/72", {0, 70}, {52, 52});
    Words(lock, "Caption", "UNLOCKS AT LEVEL", {0, 28}, 20, {220, 28}, kCaption);
    entry->Lock = lock;

    // The download's bar over the picture, framed (the frame shows and hides with it), its percent above.
    Image* bar = SceneKit::Plate(tile->gameObject, "DownloadProgress", Color::Hex(0x4caf50), {0, -24}, {240, 18});
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0;
    SceneKit::Picture(bar->gameObject, "Frame", "Art/Frame/252x30/Gold", {0, 0}, {252, 30});
    entry->DownloadProgress = bar;
    Text* percent = Words(tile->gameObject, "DownloadProgressText", "", {0, 14}, 30, {160, 40}, kGold);
    percent->outline = true;
    entry->DownloadProgressText = percent;
    Text* status = Words(tile->gameObject, "txtStatus", "", {0, 0}, 20, {280, 120}, Color::Hex(0xffcdd2));
    status->bold = false;
    entry->txtStatus = status;

    // The road: this slot's stretch of dots along the bottom of the page, each dot two levels.
    GameObject* road = GameObject::Create("Road", slot);
    for (int k = 0; k < kDotsPerSlot; ++k) {
        const int dot = index * kDotsPerSlot + k;
        SceneKit::Picture(road, "Dot" + std::to_string(dot), "Art/Gem/444466/28",
                          {-552 + dot * 48.0f, kRoadY}, {26, 26});
    }
}

void BuildFirstCoinPanel(GameObject* canvas, LobbyManager* lobby) {
    GameObject* panel = GameObject::Create("objFirstCoinPanel", canvas);
    panel->size = kCanvasSize;
    panel->tag = "Panel";
    SceneKit::Plate(panel, "Backdrop", Color(0, 0, 0, 0.6f), {0, 0}, kCanvasSize)->raycastTarget = true;
    SceneKit::Picture(panel, "Plate", "Art/Panel/640x420/3b1a6e", {0, 0}, {640, 420});
    SceneKit::Picture(panel, "Title", "Art/Banner/WELCOME GIFT", {0, 150}, {460, 116});
    SceneKit::Picture(panel, "Coin", "Art/Coin/96", {-150, 10}, {96, 96});
    lobby->txtFirstCoin = Words(panel, "txtFirstCoin", "50,000", {40, 10}, 64, {300, 80}, kGold);
    lobby->btnGetFirstCoin = SceneKit::PushButton(panel, "btnGetFirstCoin", "Art/Button/Collect", {0, -130}, {240, 80});
    lobby->objFirstCoinPanel = panel;
}


void BuildLobbyPage(MissionLevel page) {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->SetActive(false);
    canvas->size = kCanvasSize;
    SceneKit::Picture(canvas, "Background", "Art/Background/Lobby", {0, 0}, kCanvasSize);

    const bool second = page == MissionLevel::LobbyScene2;
    GameObject* entries = GameObject::Create("LevelManager", canvas);
    entries->size = kCanvasSize;
    auto* levels = entries->AddComponent<LevelManager>();
    for (const MachineInfo& row : MachineTable::All())
        levels->miniIcons[row.level] = Resources::LoadSprite("Art/Icon/" + row.Name() + "/150x120");
    int slot = 0;
    for (const MachineInfo& row : MachineTable::All())
        if (row.lobbyPage == (second ? 2 : 1) && slot < kSlotsPerPage) BuildSlot(entries, slot++, row);
    auto* road = entries->AddComponent<RoadConconl>();
    road->OnRoad = Resources::LoadSprite("Art/Gem/Yellow/28");

    // The way to the other page, and the page dots.
    GameObject* pages = GameObject::Create("Pages", canvas);
    auto* leaver = pages->AddComponent<LoadLeaver>();
    Button* turn = SceneKit::PushButton(pages, second ? "btnPrevPage" : "btnNextPage",
                                        second ? "Art/Button/Prev" : "Art/Button/Next",
                                        {second ? -596.0f : 596.0f, 0}, {72, 72});
    turn->onClick.Add([leaver, second] { second ? leaver->Leaver2() : leaver->Leaver1(); });
    for (int p = 0; p < 2; ++p)
        SceneKit::Picture(pages, "PageDot" + std::to_string(p + 1), p == (second ? 1 : 0) ? "Art/Gem/Yellow/24" : "Art/Gem/444466/24",
                          {-20.0f + 40.0f * p, -340}, {20, 20});

    auto* lobby = canvas->AddComponent<LobbyManager>();
    BuildLobbyTopBar(canvas);
    Button* bonus = SceneKit::PushButton(canvas, "btnDailyBonus", "Art/Emoji/1F381/64", {-560, 232}, {80, 80});
    lobby->dailyBonusImg = bonus->gameObject;
    GameObject* glow = SceneKit::Picture(bonus->gameObject, "dailyBonusAnim", "Art/Glow/120/ffd54a", {0, 0}, {110, 110})->gameObject;
    lobby->dailyBonusAnim = glow;
    BuildTimeCollect(canvas);
    // The daily bonus last of the lobby's panels: it puts the message panels and the flying coins back on top.
    BuildDailyBonusPanel(canvas, lobby);
    lobby->btnContactUs = SceneKit::PushButton(canvas, "btnContactUs", "Art/Emoji/2709/48", {600, -340}, {48, 48});
    BuildFirstCoinPanel(canvas, lobby);
    BuildOfferPopups(canvas);
    // The daily bonus's gift and the timed collect belong to the page: they lie under the bar, so the bar's
    // mask and panels (the menu, the piggy bank, the portraits) cover them and take their taps while open.
    if (GameObject* top = canvas->FindChild("UITop"))
        for (GameObject* widget : {bonus->gameObject, canvas->FindChild("TimeCollect")})
            if (widget) widget->SetSiblingIndex(top->GetSiblingIndex());
    canvas->SetActive(true);
}
}  // namespace

void BuildLobbyScene() { BuildLobbyPage(MissionLevel::LobbyScene); }
void BuildLobbyScene2() { BuildLobbyPage(MissionLevel::LobbyScene2); }

void BuildLoadScene() {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->SetActive(false);
    canvas->size = kCanvasSize;
    SceneKit::Picture(canvas, "Background", "Art/Background/Load", {0, 0}, kCanvasSize);
    SceneKit::Picture(canvas, "Title", "Art/Title/Reelwright", {0, 120});
    SceneKit::Picture(canvas, "BarBack", "Art/Plate/720x40/120822", {0, -170}, {720, 40});
    Image* bar = SceneKit::Picture(canvas, "Progress", "Art/Gradient/700x24/ffe082/ff8f00", {0, -170}, {700, 24});
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0;
    Text* percent = Words(canvas, "Percentage", "0%", {0, -220}, 30, {200, 40}, kGold);
    Words(canvas, "Tip", "Shuffling the reels...", {0, -120}, 26, {600, 36}, kCaption);
    auto* loading = canvas->AddComponent<LoadController>();
    loading->Progress = bar;
    loading->Percentage = percent;
    canvas->SetActive(true);
}
