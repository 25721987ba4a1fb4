/*
 * Counts spins from the machine's spin-start callback and turns a full meter into a reward from
 * its idle callback. OnSpinStart gathers the bets; OnSpinEnd computes the reward, records it as a
 * due in the profile, resets the meter and starts the show. Payment goes through Collect, called
 * by the button, by the next full meter, by PayPendingReward and by OnDestroy. The rewardPending
 * flag lets one reward through Collect only once.
 */
#include "hud/SpinSlider.h"
#include "base/Money.h"

#include <string>

#include "machine/MachineController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/ParticleEffect.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "profile/DataManager.h"
#include "services/MyExtension.h"
#include "hud/SpinButtonScript.h"
#include "hud/UITopController.h"
#include "services/AnimTool.h"
#include "hud/StorePanel.h"

SpinSlider* SpinSlider::instance = nullptr;

namespace {
std::string RateText(int count) { return std::to_string(count) + "/" + std::to_string(SpinSlider::FULL_NEED_COUNT); }
}  // namespace

void SpinSlider::Awake() { instance = this; }

void SpinSlider::Start() {
    if (MachineController* mc = MachineController::curMachine) {
        // Held as a handle, so the callbacks ask Get() each time and must cope with null.
        machine_.Reset(mc);
        mc->AddDele_Idle([this] { OnSpinEnd(); }, this);
        mc->AddDele_OnSpinStart([this] { OnSpinStart(); }, this);
    }
    BindClick(btnCollect, this, [this] { OnBtnCollect(); });
    if (imgFill) imgFill->fillAmount = 0;
    if (txtRate) txtRate->text = RateText(spinCount);
    if (objReward) objReward->localScale = Vector3::zero();
    if (imgBox && sprBoxOff) imgBox->SetSprite(sprBoxOff);
    if (objRewardPanel) objRewardPanel->SetActive(false);
}

void SpinSlider::OnDestroy() {
    // The meter lives only as long as its machine; a reward earned and not collected is paid on the way out.
    if (rewardPending) Collect(false);
    if (instance == this) instance = nullptr;
}

void SpinSlider::References(ReferenceVisitor& v) {
    REFERENCES(v, imgFill, txtRate, psSliderFill, imgBox, objReward, txtReward, objRewardPanel, txtReward2, btnCollect);
}

void SpinSlider::OnSpinStart() {
    MachineController* mc = machine_.Get();
    if (!mc) return;
    // Free spins never count: neither while a series has spins left nor the spin that takes the last
    // one (its FreeSpinTime is 0 by then, but no bet was paid for it).
    if (mc->FreeSpinTime > 0 || mc->LastFreeSpinTime >= 0) return;
    // The last entry of BetList is taken as the maximum; with an empty list no bet qualifies.
    const bool maxBet = !mc->BetList.empty() && mc->BetCoinsNow == mc->BetList.back();
    // Lower bets are skipped only while the meter is filling. Once it is full, any paid spin
    // started before the next idle callback still adds its bet: the count goes to 31, while the
    // text stays at 30/30.
    if (!maxBet && spinCount < FULL_NEED_COUNT) return;
    spinCount += 1;
    curSpinCoins += mc->BetCoinsNow;
    if (spinCount <= FULL_NEED_COUNT) {
        if (txtRate) txtRate->text = RateText(spinCount);
        // The casts matter: 15 / 30 as integers would be 0, not 0.5.
        if (imgFill) DOFillAmount(imgFill, float(spinCount) / float(FULL_NEED_COUNT), 1.0f);
        if (spinCount == FULL_NEED_COUNT && psSliderFill) psSliderFill->Play();
    }
}

void SpinSlider::OnSpinEnd() {
    if (spinCount < FULL_NEED_COUNT) return;
    // SetAutoSpin(false) also ends a counted run; without the button only the machine's flag can
    // be cleared.
    if (SpinButtonScript::instance)
        SpinButtonScript::instance->SetAutoSpin(false);
    else if (MachineController* mc = machine_.Get())
        mc->IsAutoSpin = false;
    spinCount = 0;
    // A reward still uncollected from an earlier fill is paid before the new one replaces it.
    if (rewardPending) Collect(false);
    // Must come before curSpinCoins is cleared below. Thirty spins at 1000 sum to 30000, of which
    // the 3 % share is about 900.
    reward = MultiplyCoins(curSpinCoins, kRewardShare);
    rewardPending = true;
    // Stored as due the moment it is earned: a run that ends before the collect pays it at its next start.
    if (DataManager* data = DataManager::Instance()) {
        const MachineController* mc = machine_.Get();
        const std::string machine = mc ? mc->activeScene : std::string();
        rewardDue = data->AddDue("spinMeter", reward, CoinFlow::Reward, {machine, 0});
    }
    // Changed before the flight, because the flying copy is made from the box as it looks at that
    // moment.
    if (imgBox && sprBoxOn) imgBox->SetSprite(sprBoxOn);
    FlyBoxToStore();

    Invoke("ShowInterstitial", 1.0f, [] {
        if (MachineController::PlayShowInterstitial) MachineController::PlayShowInterstitial();
    });
    // Two seconds is also the length of the box's flight, so the panel follows its arrival.
    Invoke("ShowRewardPanel", 2.0f, [this] { ShowRewardPanel(true); });

    const std::string shown = MyExtension::ToValue2(reward);
    if (txtReward) txtReward->text = shown;
    if (txtReward2) txtReward2->text = shown;
    if (objReward) {
        objReward->localScale = Vector3::zero();
        // The sequence runs for 3.4 seconds and the meter may be destroyed meanwhile, so the
        // callback holds a handle instead of `this`.
        Handle<SpinSlider> self(this);
        DOTween::Sequence()
            ->Append(DOScale(objReward, 1.0f, 0.2f)->SetEase(Ease::OutBack))
            ->AppendInterval(3.0f)
            ->Append(DOScale(objReward, 0.0f, 0.2f))
            ->AppendCallback([self] {
                if (SpinSlider* meter = self.Get(); meter && meter->imgBox && meter->sprBoxOff)
                    meter->imgBox->SetSprite(meter->sprBoxOff);
            });
    }

    curSpinCoins = 0;
    if (txtRate) txtRate->text = RateText(0);
    if (imgFill) DOFillAmount(imgFill, 0.0f, 1.0f);
    if (psSliderFill) psSliderFill->Stop();
}

// Sends a copy of the box towards the store and hides the real one, which stays in its place and
// is shown again by OnBtnCollect.
void SpinSlider::FlyBoxToStore() {
    ERR_FAIL_NULL(imgBox);
    GameObject* box = imgBox->gameObject;
    GameObject* copy = GameObject::Instantiate(box, box->parent());
    copy->SetPosition(box->position());
    box->SetActive(false);
    // Where the coin store sits; without one, the top bar's coin counter.
    Vector3 target = copy->position();
    if (StorePanel::coinStore) {
        if (Component* store = StorePanel::coinStore->AsComponent()) target = store->gameObject->position();
    } else if (UITopController::instance && UITopController::instance->CoinBox) {
        target = UITopController::instance->CoinBox->position();
    }
    DOMove(copy, target, 2.0f);
    // One second of delay and one of fading end together with the move, just when the copy is
    // destroyed.
    if (Image* picture = copy->GetComponent<Image>()) DOFade(picture, 0.0f, 1.0f)->SetDelay(1.0f);
    Object::Destroy(copy, 2.0f);
}

void SpinSlider::ShowRewardPanel(bool isTrue) {
    // OnBtnCollect switches the button off, so each new reward has to switch it on again.
    if (isTrue && btnCollect) btnCollect->interactable = true;
    ERR_FAIL_NULL(objRewardPanel);
    if (AnimTool::instance)
        AnimTool::instance->ScaleShow(objRewardPanel, isTrue);
    else
        objRewardPanel->SetActive(isTrue);
}

void SpinSlider::OnBtnCollect() {
    if (btnCollect) btnCollect->interactable = false;
    Collect(true);
    if (imgBox) imgBox->gameObject->SetActive(true);
    ShowRewardPanel(false);
}

// Pays the pending reward through its stored due, not by adding `reward` itself. The flag is
// cleared first, so a further call finds nothing to pay; flyCoins is true only for the player's
// own press.
void SpinSlider::Collect(bool flyCoins) {
    if (!rewardPending) return;
    rewardPending = false;
    // This can run from OnDestroy, when the profile object may already be gone, so it is checked
    // for being alive as well as for being set.
    DataManager* data = DataManager::instance && DataManager::instance->IsAlive() ? DataManager::instance : nullptr;
    if (!data) {
        Debug::LogError("SpinSlider: no profile to pay the reward " + std::to_string(reward) + " into");
        return;
    }
    if (flyCoins && AnimTool::instance) {
        Vector3 from = objRewardPanel ? objRewardPanel->position() : gameObject->position();
        AnimTool::instance->CoinCollect(from, Vector3::zero(), 8);
    }
    const int64_t due = rewardDue;
    rewardDue = 0;
    if (!data->PayDue(due)) Debug::Log("SpinSlider: the reward " + std::to_string(reward) + " was paid already");
}
