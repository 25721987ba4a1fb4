// The rate prompt: a five-star form, then (for four or five stars) the form that sends the player to the
// store page.
#include "scenes/RatePromptScene.h"

#include <string>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "scenes/SceneKit.h"
#include "store/RateApp.h"

using namespace SceneKit;

namespace {
using SceneKit::kGold;
const Color kCaption = Color::Hex(0xd9c8ff);

// A form inside the prompt: a gold-framed panel that is shown and hidden alone.
GameObject* Form(GameObject* prompt, const std::string& name, const std::string& title) {
    // Popup returns the form hidden, so the code that fills it has to show it afterwards.
    GameObject* form = Popup(prompt, name, {640, 420}, title);
    Picture(form, "Glow", "Art/Glow/300/ffd54a", {0, 90}, {300, 180})->color.a = 0.35f;
    return form;
}
}  // namespace

// Returns the component with its button and form fields filled in. This builder leaves the prompt
// and both forms active, so which of them the player sees is settled elsewhere.
RateApp* BuildRatePrompt(GameObject* root) {
    GameObject* prompt = Node(root, "RateApp", {0, 0}, kCanvasSize);
    prompt->tag = kPanelTag;
    Shade(prompt, "Backdrop", Color(0, 0, 0, 0.65f), {0, 0}, kCanvasSize, true);
    auto* rate = prompt->AddComponent<RateApp>();

    GameObject* local = Form(prompt, "localRateForm", "ENJOYING REELWRIGHT?");
    SizedLabel(local, "Question", "Tap a star to rate the game", {0, 100}, 28, {560, 40}, kCaption);
    GameObject* stars = Node(local, "rateStars", {0, 20}, {560, 100});
    // Stars stand 100 apart from x = -200: with five of them the last, j = 4, is at 200 and the
    // row is centred. The names count from 1, so j = 0 is btnStar1.
    for (int j = 0; j < RateApp::kStars; ++j)
        PushButton(stars, "btnStar" + std::to_string(j + 1), "Art/Star/96", {-200.0f + 100.0f * j, 0}, {88, 88});
    rate->rateStars = stars;
    rate->submitButton = WordButton(local, "btnRateSubmit", "SUBMIT", "2fb344", {-120, -130}, {220, 76});
    rate->noThanks = WordButton(local, "btnRateNoThanks", "NO THANKS", "78909c", {120, -130}, {220, 76});
    local->SetActive(true);
    rate->localRateForm = local;

    GameObject* sub = Form(prompt, "subForm", "THANK YOU!");
    Picture(sub, "Heart", "Art/Emoji/2764/72", {0, 80}, {64, 64});
    // Two lines need the given height of 120; a box fitted by Label would be 30 * 1.4 = 42 high,
    // room for one.
    SizedLabel(sub, "Words", "Would you tell other players\nwith a rating on the store?", {0, 0}, 30, {560, 120});
    rate->rateInGooglePlayButton = WordButton(sub, "btnRateInStore", "RATE NOW", "f9a825", {-120, -130}, {220, 76});
    rate->declineButton = WordButton(sub, "btnRateDecline", "LATER", "78909c", {120, -130}, {220, 76});
    sub->SetActive(true);
    rate->subForm = sub;
    return rate;
}
