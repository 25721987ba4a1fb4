#include "reels/BonusGameWinNum.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/ParticleEffect.h"
#include "engine/Random.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "services/MyExtension.h"
#include "reels/WinAnimController.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"

BonusGameWinNum* BonusGameWinNum::instance = nullptr;

void BonusGameWinNum::Awake() {
    instance = this;
    FreeSpinTotal::current = this;
}

void BonusGameWinNum::Start() { BindClick(OK, this, [this] { CloseBonusGameWinNum(); }); }

void BonusGameWinNum::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (FreeSpinTotal::current == this) FreeSpinTotal::current = nullptr;
}

void BonusGameWinNum::References(ReferenceVisitor& v) {
    REFERENCES(v, Mask, BonusGameWinNumPlane, BonusGameWinNumText, OK);
}

void BonusGameWinNum::ShowBonusGameWinNum(int64_t BonusGameWinCoins, CallBack Call) {
    if (WinAnimController* celebration = WinAnimController::instance; celebration && celebration->psCoin) {
        celebration->psCoin->Stop(true);
        celebration->psCoin->Play();
    }
    AudioManager* audio = AudioManager::Instance();
    audio->PlayEffectFromRes("Sound/Clip/animCoin");
    audio->PlayEffectFromRes("Sound/Clip/bonusBigwin");
    CloseCall = std::move(Call);
    open_ = true;
    ++shown_;
    if (Mask) Mask->SetActive(true);
    if (GameObject* plane = BonusGameWinNumPlane) {
        // A close still shrinking the panel must not hide it again.
        DOTween::Kill(plane);
        if (AnimTool::instance) {
            AnimTool::instance->ScaleOpen(plane, 0.0f, true);
        } else {
            plane->SetActive(true);
            plane->localScale = Vector3::one();
        }
    }
    if (BonusGameWinNumText) BonusGameWinNumText->text = MyExtension::ToStringN0(BonusGameWinCoins);
    if (OK) OK->interactable = true;
}

void BonusGameWinNum::CloseBonusGameWinNum() {
    // Only an open panel closes: a second press (or call) never runs the callback twice.
    if (!open_) return;
    open_ = false;
    if (ShowInterstitial) ShowInterstitial();
    // The rate prompt comes once the player has taken the win, so it never covers the total.
    if (Random::Range(0, 100) >= kRateDrawFrom && OpenLocalRateForm) OpenLocalRateForm();
    if (OK) OK->interactable = false;
    const int shownBefore = shown_;
    if (CallBack call = std::move(CloseCall)) {
        CloseCall = nullptr;
        call();
    }
    // The callback may have opened the panel again with the next total (the free-spin total after a
    // bonus game): that one stays.
    if (shown_ != shownBefore) return;
    GameObject* plane = BonusGameWinNumPlane;
    auto hideMask = [mask = Handle<GameObject>(Mask)] {
        if (GameObject* m = mask.Get()) m->SetActive(false);
    };
    if (plane && AnimTool::instance) {
        AnimTool::instance->ScaleCloseEndCall(plane, 0.0f, hideMask);
    } else {
        if (plane) plane->SetActive(false);
        hideMask();
    }
}
