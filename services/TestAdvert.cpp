/*
 * Shows the sandbox network's current advert and passes close requests back to it. The panel is
 * rebuilt from the network's state on each Update, so no copy of the countdown is kept here. With
 * no network, or nothing showing, the panel is hidden.
 */
#include "services/TestAdvert.h"

#include <cmath>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "services/SandboxAdvertNetwork.h"

TestAdvert* TestAdvert::instance = nullptr;

void TestAdvert::Awake() { instance = this; }

void TestAdvert::Start() {
    // At the first frame: the builder fills the references after it adds the component.
    BindClick(btnClose, this, [this] { OnBtnClose(); });
    Refresh();
}

void TestAdvert::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TestAdvert::References(ReferenceVisitor& v) { REFERENCES(v, panel, txtKind, txtCountdown, txtHint, imgProgress, btnClose); }

bool TestAdvert::IsShown() const { return panel && panel->activeSelf(); }

void TestAdvert::OnBtnClose() {
    SandboxAdvertNetwork* network = SandboxAdvertNetwork::instance;
    // The control shows only once the advert has run; a press that reaches it earlier does nothing.
    if (network && network->CanClose()) network->CloseAdvert();
}

void TestAdvert::Update() {
    SandboxAdvertNetwork* network = SandboxAdvertNetwork::instance;
    // The back key skips the CanClose test that the button obeys, so it can end a video early,
    // without the reward. It is handled before Refresh so the panel reflects the close in the same
    // frame.
    if (network && network->Showing() && Input::GetKeyDown(KeyCode::Escape)) network->CloseAdvert();
    Refresh();
}

void TestAdvert::Refresh() {
    SandboxAdvertNetwork* network = SandboxAdvertNetwork::instance;
    const auto kind = network ? network->Showing() : std::nullopt;
    // Switches the panel only when its state differs, not on each frame.
    if (panel && panel->activeSelf() != kind.has_value()) panel->SetActive(kind.has_value());
    if (!kind) return;
    const bool video = *kind == AdvertKind::RewardedVideo;
    const bool done = network->CanClose();
    // Rounded up, so 4.2 seconds left reads 5 and the count stays at 1 until the time has run out.
    const int left = static_cast<int>(std::ceil(network->SecondsLeft()));
    if (txtKind) txtKind->text = video ? "REWARDED VIDEO" : "INTERSTITIAL";
    if (txtCountdown) txtCountdown->text = done ? "0" : std::to_string(left);
    if (txtHint)
        txtHint->text = done ? (video ? "Reward earned! Close to collect." : "You may close the advert now.")
                             : (video ? "Your reward comes when the video ends" : "The advert can be closed soon");
    if (imgProgress) {
        const float length = network->Length();
        // The bar fills as time passes: 7.5 seconds left of 30 gives 0.75. A zero length counts as
        // full, which avoids dividing by zero.
        imgProgress->fillAmount = length > 0 ? 1.0f - network->SecondsLeft() / length : 1.0f;
    }
    // Hidden again for each new advert until that one has run its time.
    if (btnClose && btnClose->gameObject->activeSelf() != done) btnClose->gameObject->SetActive(done);
}
