/*
 * Builds the advert panels in code under one full-canvas holder, then adds the advert components
 * to the manager object. Each builder makes its pictures back to front, since later siblings draw
 * over earlier ones. The test advert's builder also hands its labels, bar, close button and panel
 * to the TestAdvert component. BuildAdverts is the way in and builds once per manager.
 */
#include "scenes/AdvertScene.h"

#include <string>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "lobby/ADManager.h"
#include "lobby/ADManagerRend.h"
#include "lobby/ADmanagerManager.h"
#include "scenes/SceneKit.h"
#include "services/SandboxAdvertNetwork.h"
#include "services/TestAdvert.h"

namespace {

using SceneKit::kGold;
const Color kCaption = Color::Hex(0xd9c8ff);
// What the test driver's state lists among the open panels.
constexpr const char* kPanelTag = "Panel";

Image* Backdrop(GameObject* parent, const std::string& name, const std::string& path) {
    Image* img = SceneKit::Picture(parent, name, path, {0, 0}, kCanvasSize);
    img->raycastTarget = true;  // nothing behind it takes a press
    return img;
}

// The component sits on the root and the panel is a child, so hiding the panel leaves TestAdvert
// itself active.
void BuildTestAdvert(GameObject* holder) {
    GameObject* root = SceneKit::Node(holder, "TestAdvert", {0, 0}, kCanvasSize);
    auto* advert = root->AddComponent<TestAdvert>();
    GameObject* panel = SceneKit::Node(root, "TestAdvertPanel", {0, 0}, kCanvasSize);
    panel->tag = kPanelTag;
    Backdrop(panel, "Backdrop", "Art/Gradient/1280x720/2a0d5e/07021a");
    SceneKit::Picture(panel, "Rays", "Art/Radial/1000x700/5b2aa040/00000000", {0, 20}, {1000, 700});
    SceneKit::Picture(panel, "Frame", "Art/Frame/1240x680/Gold", {0, 0}, {1240, 680});

    SceneKit::Picture(panel, "Title", "Art/Banner/TEST ADVERT", {0, 236}, {640, 128});
    advert->txtKind = SceneKit::SizedLabel(panel, "txtKind", "INTERSTITIAL", {0, 150}, 34, {700, 50}, kCaption);

    SceneKit::Picture(panel, "Glow", "Art/Glow/360/ffd54f", {0, -6}, {360, 360});
    SceneKit::Picture(panel, "Ring", "Art/Plate/220x220/3b1a6e", {0, -6}, {220, 220});
    SceneKit::Picture(panel, "Clapper", "Art/Emoji/1F3AC/64", {0, 50}, {64, 64});
    advert->txtCountdown = SceneKit::SizedLabel(panel, "txtCountdown", "0", {0, -30}, 84, {200, 100}, kGold);

    advert->txtHint = SceneKit::SizedLabel(panel, "txtHint", "", {0, -170}, 28, {900, 44}, Color::white());
    SceneKit::Picture(panel, "ProgressBack", "Art/Plate/820x30/1a0b33", {0, -230}, {820, 30});
    Image* bar = SceneKit::Picture(panel, "imgProgress", "Art/Plate/812x22/ffc107", {0, -230}, {812, 22});
    // The bar is cut off by fillAmount, not resized: 0 shows nothing and 0.5 half of its 812
    // units. The 820-wide back leaves a rim of 4 units at each end.
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0;
    advert->imgProgress = bar;
    SceneKit::SizedLabel(panel, "txtSandbox", "Sandbox advert network: no real advert is shown", {0, -290}, 20,
                         {900, 30}, kCaption)->bold = false;

    advert->btnClose = SceneKit::PushButton(panel, TestAdvert::kCloseButtonName, "Art/Button/Close", {560, 280}, {72, 72});
    // Starts hidden; AutoPlayDriver::Answer taps no button that is inactive in the hierarchy.
    advert->btnClose->gameObject->SetActive(false);
    advert->panel = panel;
    panel->SetActive(false);
}

// Plain pictures with no script of their own, left active here, unlike the test advert's panel.
// The name is ADManager's constant, so both sides agree on it.
void BuildWaitPanel(GameObject* holder) {
    GameObject* panel = SceneKit::Node(holder, ADManager::kWaitPanelName, {0, 0}, kCanvasSize);
    panel->tag = kPanelTag;
    // Dark enough that a panel of the scene behind does not compete with it.
    SceneKit::Plate(panel, "Backdrop", Color(0, 0, 0, 0.78f), {0, 0}, kCanvasSize)->raycastTarget = true;
    SceneKit::Picture(panel, "Glow", "Art/Glow/640/7e57c2", {0, 0}, {860, 600});
    SceneKit::Picture(panel, "Plate", "Art/Panel/700x440/3b1a6e", {0, 0}, {700, 440});
    SceneKit::Picture(panel, "Title", "Art/Banner/PLEASE WAIT", {0, 130}, {460, 96});
    SceneKit::Picture(panel, "HourglassGlow", "Art/Glow/200/ffd54f", {0, 10}, {200, 200});
    SceneKit::Picture(panel, "Hourglass", "Art/Emoji/23F3/96", {0, 10}, {96, 96});
    SceneKit::SizedLabel(panel, "Text", "Your advert is on its way...", {0, -110}, 30, {600, 46}, Color::white());
}

}  // namespace

void BuildAdverts(GameObject* manager) {
    // The "Adverts" child marks a manager already served: a second call would otherwise stack
    // another set of panels and components on it.
    if (!manager || manager->FindChild("Adverts")) return;
    GameObject* holder = SceneKit::Node(manager, "Adverts", {0, 0}, kCanvasSize);
    // The wait panel under the advert it waits for.
    BuildWaitPanel(holder);
    BuildTestAdvert(holder);
    // With the network switched off its component is not added, so readers of
    // SandboxAdvertNetwork::instance have to allow for null, as AutoPlayDriver::AnswerPanels does.
    if (SandboxAdvertNetwork::settings.enabled) manager->AddComponent<SandboxAdvertNetwork>();
    manager->AddComponent<ADManager>();
    manager->AddComponent<ADmanagerManager>();
    manager->AddComponent<ADManagerRend>();
}
