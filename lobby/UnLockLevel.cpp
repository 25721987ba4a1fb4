/*
 * Shows a banner when the level shown is one that unlocks a machine. LevelManager::Awake fills
 * listLevels through InitData; Start subscribes to the level-up event, notes the resting place and
 * parks the banner hidden above it. ShowUnlockLevelTip then finds the machine by its unlock level,
 * runs the moves down and up, and rewires the icon's button to that machine.
 */
#include "lobby/UnLockLevel.h"

#include "engine/References.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Tween.h"
#include "profile/DataManager.h"
#include "services/MissionsManager.h"

UnLockLevel* UnLockLevel::instance = nullptr;
std::vector<LevelManager::MachineEntry> UnLockLevel::listLevels;

void UnLockLevel::InitData() { listLevels = LevelManager::dicLevelData; }

bool UnLockLevel::ContainsLevel(MissionLevel level) {
    for (const auto& e : listLevels)
        if (e.Level == level) return true;
    return false;
}

void UnLockLevel::Awake() { instance = this; }

void UnLockLevel::References(ReferenceVisitor& v) { REFERENCES(v, imgIcon); }

void UnLockLevel::Start() {
    // A second pass would subscribe twice and take the raised place for the resting one, lifting
    // the banner by another kRise.
    if (started_) return;
    started_ = true;
    if (DataManager* data = DataManager::Instance()) {
        data->Dele_PlayerLevelUp.Add([this] { ShowUnlockLevelTip(); }, this);
        data_.Reset(data);
    }
    startPos = gameObject->localPosition;
    gameObject->localPosition = startPos + Vector3{0, kRise, 0};
    gameObject->SetActive(false);
}

void UnLockLevel::OnDestroy() {
    if (DataManager* data = data_.Get()) data->Dele_PlayerLevelUp.RemoveOwner(this);
    if (instance == this) instance = nullptr;
}

void UnLockLevel::ShowUnlockLevelTip() {
    if (!imgIcon) return;
    DataManager* data = DataManager::Instance();
    if (!data) return;
    // The level being shown (a run may have earned the next one already).
    const int level = data->LevelShown();
    const LevelManager::MachineEntry* unlocked = nullptr;
    // The first match in table order wins when machines share an unlock level.
    for (const auto& e : listLevels)
        if (e.unLockLevel == level) {
            unlocked = &e;
            break;
        }
    if (!unlocked) return;
    const MissionLevel machine = unlocked->Level;
    gameObject->SetActive(true);
    if (unlocked->sprMiniIcon) imgIcon->SetSprite(unlocked->sprMiniIcon);
    // Moves left from an earlier banner are ended first; its delayed rise would otherwise pull the
    // new one away too soon.
    DOTween::Kill(gameObject);
    DOLocalMove(gameObject, startPos, 0.5f);
    Handle<GameObject> self(gameObject);
    // The drop ends at 0.5 s and the rise starts at 4.0 s, which leaves the 3.5 s of rest; at 4.5
    // s the banner is hidden.
    DOLocalMove(gameObject, startPos + Vector3{0, kRise, 0}, 0.5f)->SetDelay(4.0f)->OnComplete([self] {
        if (GameObject* g = self.Get()) g->SetActive(false);
    });
    if (Button* button = imgIcon->gameObject->GetComponent<Button>()) {
        // Drops the handler of the machine shown before, so a tap opens only the present one.
        button->onClick.Clear();
        button->interactable = true;
        Handle<Button> b(button);
        button->onClick.Add([b, machine] {
            // Switched off at the first tap, so the machine is asked for once; the next banner
            // switches it on again.
            if (Button* pressed = b.Get()) pressed->interactable = false;
            if (MissionsManager* missions = MissionsManager::Instance()) missions->LoadLevel(machine);
        });
    }
}
