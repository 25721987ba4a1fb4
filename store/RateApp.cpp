/*
 * The prompt moves through two forms under one object: Start hides everything, OpenLocalRateForm
 * shows the stars, RateStarsNum records the choice, and ConfirmLocalRate either ends the prompt or
 * leads on to the store form. BonusGameWinNum starts it through a hook that Awake installs and
 * OnDestroy removes. The static isShow and the IsRated value in PlayerPrefs decide whether it may
 * open at all, while rateStarNum carries the choice from the star buttons to the submit button.
 */
#include "store/RateApp.h"

#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/References.h"
#include "engine/StateReport.h"
#include "reels/BonusGameWinNum.h"
#include "services/AudioManager.h"
#include "services/Tools.h"

RateApp* RateApp::instance = nullptr;

namespace {
const Color kGrey(0.45f, 0.45f, 0.45f, 1.0f);
const Color kYellow = Color::Hex(0xffd54a);
}  // namespace

void RateApp::Awake() {
    instance = this;
    // The bonus games' win summary offers the prompt now and then.
    BonusGameWinNum::OpenLocalRateForm = [] {
        // The hook captures nothing and looks instance up at the time of the call, so it holds no
        // pointer to a destroyed prompt.
        if (instance) instance->OpenLocalRateForm();
    };
    StateReport::Add("ratePrompt", this, [this] {
        return nlohmann::json{{"open", IsOpen()},
                              {"storeForm", subForm && subForm->activeSelf()},
                              {"stars", rateStarNum},
                              {"offeredThisRun", isShow},
                              {"rated", IsRated()}};
    });
}

void RateApp::OnDestroy() {
    // If a newer prompt has already taken over instance, the hook now serves that one, so both are
    // left alone.
    if (instance == this) {
        instance = nullptr;
        BonusGameWinNum::OpenLocalRateForm = nullptr;
    }
}

void RateApp::References(ReferenceVisitor& v) {
    REFERENCES(v, localRateForm, rateStars, submitButton, noThanks, subForm, rateInGooglePlayButton, declineButton);
}

void RateApp::Start() {
    BindClick(submitButton, this, [this] { ConfirmLocalRate(); });
    BindClick(noThanks, this, [this] {
        CloseLocalRateForm();
        Hide();
    });
    BindClick(declineButton, this, [this] {
        CloseGooglePlayRateForm();
        Hide();
    });
    BindClick(rateInGooglePlayButton, this, [this] { RateAppInGooglePlay(); });
    CloseLocalRateForm();
    CloseGooglePlayRateForm();
    gameObject->localPosition = Vector3::zero();
    gameObject->SetActive(false);
}

bool RateApp::IsRated() const { return PlayerPrefs::GetInt(kIsRatedKey, 0) == 1; }
void RateApp::SetIsRated(bool rated) { PlayerPrefs::SetInt(kIsRatedKey, rated ? 1 : 0); }

bool RateApp::IsOpen() const { return gameObject->activeSelf(); }

// Children without a Button are skipped, so an index here is a rank among the star buttons and not
// a child position. Index 0 stands for one star.
std::vector<Button*> RateApp::Stars() const {
    std::vector<Button*> stars;
    if (!rateStars) return stars;
    for (const auto& child : rateStars->children())
        if (Button* b = child->GetComponent<Button>()) stars.push_back(b);
    return stars;
}

void RateApp::OpenLocalRateForm() {
    if (IsRated() || isShow) return;
    // Set as soon as the offer is made, so the run's one offer is used up whatever the player
    // answers.
    isShow = true;
    gameObject->SetActive(true);
    if (localRateForm) localRateForm->SetActive(true);
    rateStarNum = 0;
    const std::vector<Button*> stars = Stars();
    for (size_t j = 0; j < stars.size(); ++j) {
        if (Image* img = stars[j]->gameObject->GetComponent<Image>()) img->color = kGrey;
        // Clearing first leaves one handler on each star, so a click sets the rating once. The
        // handler copies num, because j moves on with the loop.
        stars[j]->onClick.Clear();
        const int num = static_cast<int>(j) + 1;
        stars[j]->onClick.Add([this, num] { RateStarsNum(num); }, this);
    }
    if (submitButton) {
        if (Image* img = submitButton->gameObject->GetComponent<Image>()) img->color = kGrey;
        submitButton->interactable = false;
    }
    AudioManager::Instance()->PlayEffectFromRes("Sound/Clip/panelShow");
}

void RateApp::RateStarsNum(int num) {
    if (num < 1 || num > kStars) return;
    rateStarNum = num;
    if (submitButton) {
        if (Image* img = submitButton->gameObject->GetComponent<Image>()) img->color = Color::white();
        submitButton->interactable = true;
    }
    const std::vector<Button*> stars = Stars();
    // All stars are repainted, so a second click can lower the rating as well: num 3 makes indexes
    // 0 to 2 yellow and turns 3 and 4 back to grey.
    for (size_t j = 0; j < stars.size(); ++j)
        if (Image* img = stars[j]->gameObject->GetComponent<Image>())
            img->color = static_cast<int>(j) < num ? kYellow : kGrey;
}

void RateApp::ConfirmLocalRate() {
    // The submit button waits for a star; a press before one is chosen (a script, a stale tap) does nothing.
    if (rateStarNum < 1) return;
    CloseLocalRateForm();
    // Three stars hide the whole prompt; four keep its object active, so IsOpen stays true while
    // the store form shows.
    if (rateStarNum < kStoreFormFrom)
        Hide();
    else
        OpenGooglePlayRateForm();
}

std::string RateApp::StorePage() {
    switch (installedFrom) {
        case Storefront::GooglePlay: return googlePlayPage;
        case Storefront::Amazon: {
            std::string page = amazonPageTemplate;
            // Only the first marker is replaced, all four characters of it; a template without one
            // is returned unchanged.
            if (const size_t at = page.find("{id}"); at != std::string::npos) page.replace(at, 4, applicationId);
            return page;
        }
        case Storefront::AppStore: return appStoreReviewPage;
        case Storefront::Desktop: break;
    }
    return desktopPage;
}

void RateApp::RateAppInGooglePlay() {
    CloseGooglePlayRateForm();
    Hide();
    if (Tools::OpenURL) Tools::OpenURL(Tools::EscapeUri(StorePage()));
    // Leaving for the store is what counts as rated, since no result of the visit is read. From
    // here on OpenLocalRateForm returns at its first check.
    SetIsRated(true);
}

void RateApp::CloseLocalRateForm() {
    if (localRateForm) localRateForm->SetActive(false);
}
void RateApp::OpenGooglePlayRateForm() {
    if (subForm) subForm->SetActive(true);
}
void RateApp::CloseGooglePlayRateForm() {
    if (subForm) subForm->SetActive(false);
}

void RateApp::Hide() { gameObject->SetActive(false); }
