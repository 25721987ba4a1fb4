/*
 * Runs a scene load behind a progress bar with two nested coroutines and a check in every frame.
 * LoadingScene starts the load and turns its progress into targetProgress; LoadProgress walks
 * currentProgress up to that target and paints it. Update watches the bar's fill: once it is full,
 * it lets the new scene activate and, on the way to a lobby, asks for the advert.
 */
#include "lobby/LoadController.h"

#include "engine/References.h"

#include <fmt/format.h>

#include "core/MissionLevel.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "services/GameManager.h"
#include "services/MissionsManager.h"
#include "services/MyExtension.h"

LoadController* LoadController::instance = nullptr;

void LoadController::Awake() { instance = this; }

void LoadController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LoadController::References(ReferenceVisitor& v) { REFERENCES(v, Percentage, Progress); }

void LoadController::Start() {
    if (Progress) Progress->fillAmount = 0;
    if (Percentage) Percentage->text = "0%";
    // Opened on its own, without the persistent object: back to the first scene of the game.
    if (!GameManager::Find()) {
        SceneManager::LoadSceneAsync(std::string(MissionLevelName(MissionLevel::StartScene)));
        // Async stays empty on this way out, so Update does nothing while the first scene loads.
        return;
    }
    MissionsManager* missions = MissionsManager::Instance();
    StartCoroutine(LoadingScene(std::string(MissionLevelName(missions ? missions->NextLevel : MissionLevel::StartScene))),
                   "LoadingScene");
}

Routine LoadController::LoadingScene(std::string name) {
    Async = SceneManager::LoadSceneAsync(name);
    // Held back before the first wait, so the new scene cannot take over until Update has seen a
    // full bar.
    Async->allowSceneActivation = false;
    for (bool last = false; !last;) {
        // A progress of 0.5 aims the bar at 50; from 0.9 on the load counts as done and the target
        // jumps to 100, which ends the loop after one more walk.
        if (Async->progress < 0.9f) {
            targetProgress = static_cast<int32_t>(Async->progress * 100);
        } else {
            targetProgress = 100;
            last = true;
        }
        co_await LoadProgress();
        // A pass that found the bar where the load stands waits for the load to move on.
        if (!last) co_await WaitFrames(1);
    }
}

Routine LoadController::LoadProgress() {
    // With the bar already at the target this ends without waiting a frame, which is why the
    // caller has to wait itself.
    while (currentProgress < targetProgress) {
        ++currentProgress;
        const float fill = static_cast<float>(currentProgress) / 100.0f;
        if (Progress) Progress->fillAmount = fill;
        // The added half rounds away float error: a fill a hair under 0.29 still reads 29%, not
        // 28%.
        if (Percentage) Percentage->text = MyExtension::ToStringN0(static_cast<int64_t>(fill * 100.0f + 0.5f)) + "%";
        co_await WaitEndOfFrame();
    }
}

void LoadController::Update() {
    // The last step divides 100 by 100, so the fill reaches exactly 1.0 and passes this test.
    if (!Async || !Progress || Progress->fillAmount < 1.0f) return;
    Async->allowSceneActivation = true;
    MissionsManager* missions = MissionsManager::Instance();
    if (!missions || !IsLobbyLevel(missions->NextLevel) || advertAsked_) return;
    // Once: an interstitial when one is ready, else the wait panel (which closes by itself).
    advertAsked_ = true;
    if (HasInterstitial && HasInterstitial()) {
        if (ShowInterstitial) ShowInterstitial();
    } else if (ShowWaitPanel) {
        ShowWaitPanel();
    }
}
