/*
 * Switches between the two lobby pages through one helper: both button handlers call SwitchTo,
 * which offers the advert, records the page as the last lobby and then loads its scene.
 */
#include "lobby/LoadLeaver.h"

#include "engine/References.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "lobby/MissionScript.h"
#include "services/MissionsManager.h"

LoadLeaver* LoadLeaver::instance = nullptr;

void LoadLeaver::Awake() {
    instance = this;
    // Collected only when the list is empty, so one filled beforehand stays as it is.
    if (MS.empty()) MS = gameObject->GetComponentsInChildren<MissionScript>(true);
}

void LoadLeaver::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LoadLeaver::References(ReferenceVisitor& v) { REFERENCES(v, MS); }

namespace {
void SwitchTo(MissionLevel page) {
    if (LoadLeaver::ShowInterstitial) LoadLeaver::ShowInterstitial();
    if (MissionsManager* missions = MissionsManager::Instance()) missions->LastLobbyScence = page;
    SceneManager::LoadScene(std::string(MissionLevelName(page)));
}
}  // namespace

void LoadLeaver::Leaver1() { SwitchTo(MissionLevel::LobbyScene2); }
void LoadLeaver::Leaver2() { SwitchTo(MissionLevel::LobbyScene); }
