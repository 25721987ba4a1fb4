/*
 * Drives one machine entry from its creation to the opening of its machine. Awake decides whether
 * a package has to be fetched, wires the button and subscribes UpdateLock to level-ups, so CanPlay
 * follows the player's level. Update notes where a press began; GotoLevel, run by the button,
 * compares that with the pointer's present place to tell a tap from a drag. It then answers a
 * locked entry, hands package work to AssetBundleManager, or opens the machine through
 * MissionsManager after a short delay.
 */
#include "lobby/MissionScript.h"

#include "engine/References.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "lobby/AssetBundleManager.h"
#include "profile/DataManager.h"
#include "services/AudioManager.h"
#include "services/MissionsManager.h"

namespace {
// A press that ends farther than this from where it began scrolled the list; it opens nothing.
constexpr float kDragDistance = 5.0f;
constexpr float kOpenDelay = 0.2f;
}  // namespace

void MissionScript::References(ReferenceVisitor& v) { REFERENCES(v, Lock, Levelbutton, sprIcon, DownloadProgress, DownloadProgressText, txtStatus); }

void MissionScript::Awake() {
    // Every entry opens its installed machine, unless a content server delivers the machines: then a
    // machine whose package is not on the device is downloaded first.
    NeedDownLoad = IsMachineLevel(Level) && !AssetBundleManager::serverBaseUrl.empty() &&
                   !(AssetBundleManager::Instance() && AssetBundleManager::Instance()->HaveDownloaded(Level));
    if (!Levelbutton) Levelbutton = gameObject->GetComponent<Button>();
    if (Levelbutton) Levelbutton->onClick.Add([this] { GotoLevel(); }, this);
    // The text and UpdateLock below use unLockLevel as it stands now, so LevelManager has to hand
    // it out before this runs.
    if (Lock)
        if (Text* t = Lock->GetComponentInChildren<Text>(true)) t->text = std::to_string(unLockLevel);
    UpdateLock();
    if (DataManager* data = DataManager::Instance()) {
        data->Dele_PlayerLevelUp.Add([this] { UpdateLock(); }, this);
        // OnDestroy unsubscribes through this handle, from the same object that was subscribed to
        // here.
        data_.Reset(data);
    }
    if (sprIcon && NeedDownLoad) sprIcon->color = Color(0.5f, 0.5f, 0.5f, 1);
    if (DownloadProgress) DownloadProgress->gameObject->SetActive(false);
    if (DownloadProgressText) DownloadProgressText->text = "";
    ShowStatus("");
}

void MissionScript::UpdateLock() {
    DataManager* data = DataManager::Instance();
    // Without a profile the entry counts as locked. A level equal to unLockLevel is enough to
    // play.
    CanPlay = data && data->PlayerLevel() >= unLockLevel;
    if (Lock) Lock->SetActive(!CanPlay);
}

void MissionScript::OnDestroy() {
    if (DataManager* data = data_.Get()) data->Dele_PlayerLevelUp.RemoveOwner(this);
}

void MissionScript::Update() {
    // Noted for a press anywhere, as the button reports only the finished click and not where it
    // began.
    if (Input::GetMouseButtonDown()) ClickBegin = Input::mousePosition();
}

void MissionScript::ShowStatus(const std::string& message) {
    if (!txtStatus) return;
    txtStatus->text = message;
    txtStatus->gameObject->SetActive(!message.empty());
}

void MissionScript::GotoLevel() {
    if (Level == MissionLevel::Null) return;
    const Vector2 moved = Input::mousePosition() - ClickBegin;
    // Squares are compared to spare the root: a move of (3, 4) gives 9 + 16 = 25, which reaches 5
    // * 5 and so counts as a drag.
    if (moved.x * moved.x + moved.y * moved.y >= kDragDistance * kDragDistance) return;
    if (!CanPlay) {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayEffectFromRes("Sound/Clip/btnLogoClick");
        if (Lock) {
            // A shake still running is brought to its end first, so the new one starts from the
            // lock's resting place and not from a shifted one.
            DOTween::Complete(Lock);
            DOShakePosition(Lock, 0.8f, 5.0f, 20, 90, false, true);
        }
        return;
    }
    // One tap, one way in: a second tap while the first is on its way opens nothing twice.
    if (going_) return;
    // Null when no package is needed or there is no bundle manager; both cases fall through to the
    // plain opening at the end.
    AssetBundleManager* bundles = NeedDownLoad ? AssetBundleManager::Instance() : nullptr;
    if (bundles) {
        if (!bundles->HaveDownloaded(Level)) {
            // A download already running takes no second request. This branch leaves going_ unset,
            // so the entry still answers a tap once the download is over.
            if (bundles->LoadingAssetBundle(Level)) return;
            ShowStatus("");
            bundles->LoadSceneAssets(this, Level, true);
            return;
        }
        going_ = true;
        bundles->LoadSceneAssets(this, Level, false);
        return;
    }
    going_ = true;
    Invoke("DelayGotoLevel", kOpenDelay, [this] { DelayGotoLevel(); });
}

void MissionScript::DelayGotoLevel() {
    if (MissionsManager* missions = MissionsManager::Instance()) missions->LoadLevel(Level);
}
