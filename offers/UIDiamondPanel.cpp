/*
 * Takes one chest offer at a time from showing to handing back, tracked by opened_, collected_ and
 * closed_. Awake installs the hook that shows an offer, and ShowPanel(true) resets the flags.
 * Opening stores the prize under dueId_ and swaps the chest for the prize panel; declining skips
 * that. Both routes end in Close, which hides the panels and lets the ladder go on. Autoplay uses
 * the same button handlers and so obeys the same guards.
 */
#include "offers/UIDiamondPanel.h"

#include <string>

#include "bonus/SpecialRewardController.h"
#include "core/DiamondChestRules.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/References.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "hud/StorePanel.h"
#include "machine/MachineController.h"
#include "profile/DataManager.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"
#include "services/MyExtension.h"

UIDiamondPanel* UIDiamondPanel::instance = nullptr;

namespace {
constexpr int kCoinsInFlight = 8;
// The chest that set the ladder's hook (another scene's chest may have set it since).
const UIDiamondPanel* hookOwner = nullptr;

void Show(GameObject* panel, bool isTrue) {
    if (!panel) return;
    if (AnimTool::instance)
        AnimTool::instance->ScaleShow(panel, isTrue);
    else
        panel->SetActive(isTrue);
}

void SetInteractable(Button* button, bool on) {
    if (button) button->interactable = on;
}
}  // namespace

void UIDiamondPanel::References(ReferenceVisitor& v) {
    REFERENCES(v, objPanel, objRewardPanel, txtCost, txtMaxReward, txtReward, btnOpenBox, btnGoOn, btnCollect);
}

void UIDiamondPanel::Awake() {
    instance = this;
    // The latest chest to wake owns the hook. The lambda holds a bare pointer to this chest, so
    // OnDestroy has to clear it while the chest still owns it.
    hookOwner = this;
    SpecialRewardController::ShowDiamondPanel = [this](bool open) { ShowPanel(open); };
    BindClick(btnOpenBox, this, [this] { OnBtnOpenBox(); });
    BindClick(btnGoOn, this, [this] { OnBtnGoOn(); });
    BindClick(btnCollect, this, [this] { OnBtnCollect(); });
    StateReport::Add("diamondChest", this, [this] {
        return nlohmann::json{{"open", IsShown()}, {"opened", IsOpened()}, {"reward", reward}, {"cost", cost}};
    });
}

void UIDiamondPanel::Start() {
    if (txtMaxReward) txtMaxReward->text = "WIN UP TO " + MyExtension::ToStringN0(maxReward);
    if (txtCost) txtCost->text = "OPEN FOR " + std::to_string(cost);
    // The hook works from Awake on, so an offer may already be showing here; hiding it would leave
    // the ladder waiting for a chest nobody can see.
    if (!IsShown()) {
        for (GameObject* g : {objPanel, objRewardPanel})
            if (g) {
                g->localPosition = Vector3::zero();
                g->SetActive(false);
            }
    }
}

void UIDiamondPanel::OnDestroy() {
    if (instance == this) instance = nullptr;
    // If a new scene's chest wakes before the old one is destroyed, the hook is already the new
    // one's, and clearing it would stop its offers.
    if (hookOwner == this) {
        hookOwner = nullptr;
        SpecialRewardController::ShowDiamondPanel = nullptr;
    }
}

bool UIDiamondPanel::IsShown() const {
    return (objPanel && objPanel->activeSelf()) || (objRewardPanel && objRewardPanel->activeSelf());
}

void UIDiamondPanel::ShowPanel(bool isTrue) {
    // Hiding alone leaves the flags and the ladder untouched; an offer that is over has to end
    // through Close.
    if (!isTrue) {
        Show(objRewardPanel, false);
        Show(objPanel, false);
        return;
    }
    // A new offer: nothing paid yet, every button of the chest usable again.
    opened_ = false;
    collected_ = false;
    closed_ = false;
    dueId_ = 0;
    SetInteractable(btnOpenBox, true);
    SetInteractable(btnGoOn, true);
    SetInteractable(btnCollect, false);
    if (objRewardPanel) objRewardPanel->SetActive(false);
    Show(objPanel, true);
}

void UIDiamondPanel::OnBtnOpenBox() {
    // Opened already: the prize is due and only Collect remains.
    if (opened_ || closed_) return;
    DataManager* data = DataManager::Instance();
    if (!data) {
        Debug::LogError("UIDiamondPanel: no profile to open the chest with");
        return;
    }
    // The balance is checked before the draw, so a refused opening uses up no random number.
    if (data->Diamond() < cost) {
        // Too few diamonds: the diamond store opens and nothing is taken.
        if (StorePanel::diamondStore) StorePanel::diamondStore->ShowPanel(true);
        return;
    }
    // One whole-number draw over weights out of 10^9: a single-precision draw over weights near 100
    // misprices the rarest prizes and can land past the last one.
    const int64_t prize = DiamondChestRules::PrizeCoins(Random::Range(0, int(DiamondChestRules::kTotalWeight)));
    MachineController* mc = MachineController::curMachine;
    const MoneyContext context{mc ? mc->activeScene : std::string(), 0};
    int64_t due = 0;
    // The diamonds and the prize as one step: never diamonds gone without the prize stored, nor twice.
    const bool stored = data->Atomically([&] {
        data->DebitDiamonds(cost, CoinFlow::Purchase, context);
        due = data->AddDue(kDueKind, prize, CoinFlow::Reward, context);
    });
    // The flags change only after this check, so after a failed step the chest can still be opened
    // or declined.
    if (!stored || due == 0) {
        Debug::LogError("UIDiamondPanel: the chest could not be opened; nothing was taken");
        return;
    }
    opened_ = true;
    dueId_ = due;
    reward = prize;
    SetInteractable(btnOpenBox, false);
    SetInteractable(btnGoOn, false);
    if (txtReward) txtReward->text = MyExtension::ToStringN0(reward);
    // The prize takes the chest's place.
    Show(objPanel, false);
    ShowRewardPanel(true);
}

void UIDiamondPanel::ShowRewardPanel(bool isTrue) {
    if (isTrue) SetInteractable(btnCollect, true);
    ERR_FAIL_NULL(objRewardPanel);
    Show(objRewardPanel, isTrue);
}

void UIDiamondPanel::OnBtnCollect() {
    if (!opened_ || collected_) return;
    collected_ = true;
    SetInteractable(btnCollect, false);
    if (AnimTool::instance) {
        const Vector3 from = objRewardPanel ? objRewardPanel->position() : gameObject->position();
        AnimTool::instance->CoinCollect(from, Vector3::zero(), kCoinsInFlight);
    }
    const int64_t due = dueId_;
    dueId_ = 0;
    DataManager* data = DataManager::Instance();
    // Close follows even when nothing was paid here; otherwise the ladder would stay stopped.
    if (!data || !data->PayDue(due))
        Debug::Log("UIDiamondPanel: the chest's prize " + std::to_string(reward) + " was paid already");
    Close();
}

void UIDiamondPanel::OnBtnGoOn() {
    // Paid for: declining now would leave a prize shown and never collected.
    if (opened_ || closed_) return;
    Close();
}

void UIDiamondPanel::Close() {
    if (closed_) return;
    // Set before the panels are hidden, so a late click cannot move the ladder on twice for one
    // offer.
    closed_ = true;
    SetInteractable(btnOpenBox, false);
    SetInteractable(btnGoOn, false);
    ShowPanel(false);
    if (RewardDispatch* ladder = RewardDispatch::current)
        ladder->StartSpecailState();
    else
        Debug::LogError("UIDiamondPanel: no reward ladder to go on with");
}

int UIDiamondPanel::AutoPlayChoiceCount() const {
    if (closed_) return 0;
    // opened_ stays set after collecting until the next offer, so collected_ has to be checked as
    // well.
    if (opened_) return !collected_ && objRewardPanel && objRewardPanel->activeSelf() ? 1 : 0;
    return objPanel && objPanel->activeSelf() ? 1 : 0;
}

void UIDiamondPanel::AutoPlayChoose(int k) {
    if (k != 0 || AutoPlayChoiceCount() == 0) return;
    if (opened_) {
        OnBtnCollect();
        return;
    }
    DataManager* data = DataManager::Instance();
    // Opening with too few diamonds would bring up the store and leave the chest waiting, so
    // autoplay declines instead: at a cost of 2, a wallet of 1 goes on and a wallet of 2 opens.
    if (data && data->Diamond() >= cost)
        OnBtnOpenBox();
    else
        OnBtnGoOn();
}
