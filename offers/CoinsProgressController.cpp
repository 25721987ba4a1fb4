#include "offers/CoinsProgressController.h"

#include <algorithm>
#include <string>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/References.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "hud/TipPanel.h"
#include "hud/UITopController.h"
#include "machine/MachineController.h"
#include "profile/DataManager.h"
#include "services/MyExtension.h"
#include "store/UIShopPanel.h"

CoinsProgressController* CoinsProgressController::instance = nullptr;

namespace {
constexpr ProductId kProduct = ProductId::zel_piggybank_2p9;
// The earthquake of a break: one second, strength 2.
constexpr float kShakeSeconds = 1.0f;
constexpr float kShakeStrength = 2.0f;
// The balance the last break paid, for its reward message.
int64_t lastBreakCoins = 0;

DataManager* Data() { return DataManager::Instance(); }
}  // namespace

void CoinsProgressController::References(ReferenceVisitor& v) {
    REFERENCES(v, objPanel, SaveCoinsNow, txtMaxCoins, imgProgress, btnBreak, btnClose, objBtnFull);
}

bool CoinsProgressController::IsFull() {
    const DataManager* data = Data();
    return data && maxCoins > 0 && data->PiggyBankCoins() >= maxCoins;
}

bool CoinsProgressController::IsBreakable() { return IAPManager::IsSellable(kProduct); }

IAPManager::ProductGrant CoinsProgressController::PiggyGrant() {
    return {
        // An empty bank grants nothing, so it is not sold.
        .coins = [] {
            const DataManager* data = Data();
            return data ? std::max<int64_t>(0, data->PiggyBankCoins()) : int64_t(0);
        },
        .apply = [] {
            if (DataManager* data = Data()) {
                lastBreakCoins = data->PiggyBankCoins();
                data->SetPiggyBankCoins(0);
            }
            isFullTip = false;
        },
        .after = [] {
            if (instance) instance->OnPurchaseSuccess();
        },
    };
}

void CoinsProgressController::Awake() {
    instance = this;
    // The break is granted by the purchase bridge, panel open or not: the balance is credited and the bank
    // emptied in the one step of the grant, so a crash between them can neither pay twice nor lose it.
    IAPManager::SetProductGrant(kProduct, PiggyGrant());
    // The break button sells through the bridge itself, so it can refuse an empty bank.
    BindClick(btnBreak, this, [this] { OnBtnBreak(); });
    BindClick(btnClose, this, [this] { ShowPanel(false); });
    StateReport::Add("piggyBank", this, [] {
        const DataManager* data = Data();
        return nlohmann::json{{"balance", data ? data->PiggyBankCoins() : 0},
                              {"cap", maxCoins},
                              {"full", IsFull()},
                              {"fullTipShown", isFullTip},
                              {"breakable", IsBreakable()}};
    });
}

void CoinsProgressController::Start() {
    if (objPanel) {
        objPanel->localPosition = Vector3::zero();
        objPanel->SetActive(false);
    }
    // The button that carries the full mark opens the panel itself (with the cap recomputed), in place of
    // the bar's plain opening.
    if (objBtnFull && objBtnFull->parent())
        if (Button* open = objBtnFull->parent()->GetComponent<Button>()) {
            if (UITopController::instance) open->onClick.RemoveOwner(UITopController::instance);
            BindClick(open, this, [this] { ShowPanel(true); });
        }
    if (MachineController* mc = MachineController::curMachine) mc->AddDele_Idle([this] { OnIdle(); }, this);
    // A level-up may raise the cap: a full bank becomes fillable again.
    if (DataManager* data = Data())
        data->Dele_PlayerLevelUp.Add(this, [this] {
            UIShopPanel::SetMaxPiggyBankCoins();
            UpdateCoins();
        });
    UpdateCoins();
}

void CoinsProgressController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
        IAPManager::ClearProductGrant(kProduct);
    }
}

void CoinsProgressController::UpdateCoins() {
    DataManager* data = Data();
    if (!data) return;
    if (txtMaxCoins) txtMaxCoins->text = "MAX: " + MyExtension::ToStringN0(maxCoins);
    const bool full = IsFull();
    if (full) {
        if (data->PiggyBankCoins() != maxCoins) data->SetPiggyBankCoins(maxCoins);
        if (!isFullTip) {
            if (TipPanel::instance) TipPanel::instance->ShowPiggyFullTipPanel(true);
            isFullTip = true;
        }
    }
    if (objBtnFull) objBtnFull->SetActive(full);
    const int64_t balance = data->PiggyBankCoins();
    if (SaveCoinsNow) SaveCoinsNow->text = MyExtension::ToStringN0(balance);
    if (imgProgress)
        imgProgress->fillAmount = maxCoins > 0 ? std::clamp(float(balance) / float(maxCoins), 0.0f, 1.0f) : 0.0f;
    // An empty bank is not offered for money.
    if (btnBreak) btnBreak->interactable = IsBreakable();
}

void CoinsProgressController::ShowPanel(bool isTrue) {
    UITopController* top = UITopController::instance;
    if (!isTrue) {
        if (top && top->PiggyUI == objPanel)
            top->ClosePiggy();
        else if (objPanel)
            objPanel->SetActive(false);
        return;
    }
    if (!listening_)
        if (IAPManager* iap = IAPManager::Instance()) {
            iap->Dele_OnPurchaseComplete.Add(this, [this](ProductId) { UpdateCoins(); });
            listening_ = true;
        }
    UIShopPanel::SetMaxPiggyBankCoins();
    UpdateCoins();
    if (top && top->PiggyUI == objPanel)
        top->ShowPiggy();
    else if (objPanel)
        objPanel->SetActive(true);
}

void CoinsProgressController::OnBtnBreak() {
    if (!IsBreakable()) {
        Debug::Log("CoinsProgressController: the piggy bank is empty, nothing to break");
        return;
    }
    if (IAPManager* iap = IAPManager::Instance()) iap->BuyProducts(kProduct);
}

void CoinsProgressController::OnPurchaseSuccess() {
    TipPanel* tips = TipPanel::instance;
    if (tips) tips->UpdatePiggyReward(lastBreakCoins);
    isFullTip = false;
    if (SaveCoinsNow) SaveCoinsNow->text = "0";
    if (objBtnFull) objBtnFull->SetActive(false);
    UpdateCoins();
    if (tips) tips->ShowPiggyRewardPanel(true);
    if (objPanel && objPanel->activeSelf()) {
        if (UITopController* top = UITopController::instance; top && top->PiggyUI == objPanel)
            top->ShutDownPiggy();
        else
            objPanel->SetActive(false);
    }
    // The bank bursts: the screen shakes.
    if (Camera* camera = Camera::main()) camera->Shake(kShakeSeconds, kShakeStrength);
}

int CoinsProgressController::AutoPlayChoiceCount() const {
    const TipPanel* tips = TipPanel::instance;
    return tips && tips->objPiggyFullTipPanel && tips->objPiggyFullTipPanel->activeInHierarchy() ? 1 : 0;
}

void CoinsProgressController::AutoPlayChoose(int k) {
    if (k != 0 || AutoPlayChoiceCount() == 0) return;
    TipPanel::instance->ShowPiggyFullTipPanel(false);
}
