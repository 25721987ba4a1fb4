#include "scenes/AutoPlayDriver.h"

#include "bonus/BonusGameFrame.h"
#include "bonus/ExtraBonus.h"
#include "bonus/SpecialRewardController.h"
#include "machine/MachineController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "profile/DataManager.h"
#include "hud/NoticeBoard.h"
#include "hud/SpinButtonScript.h"
#include "hud/SpinSlider.h"
#include "hud/UIAutoPlayPanel.h"
#include "hud/UIBottomController.h"
#include "reels/BonusGameWinNum.h"
#include "hud/TipPanel.h"
#include "offers/CoinsProgressController.h"
#include "offers/UIDiamondPanel.h"
#include "offers/UILuckyCardPanel.h"
#include "services/SandboxAdvertNetwork.h"
#include "services/TestAdvert.h"
#include "store/PurchaseModal.h"
#include "store/RateApp.h"

AutoPlayDriver* AutoPlayDriver::instance = nullptr;

namespace {
void SetAuto(MachineController* mc, bool on) {
    if (SpinButtonScript::instance && SpinButtonScript::instance->isActiveAndEnabled()) {
        SpinButtonScript::instance->MC = mc;
        SpinButtonScript::instance->SetAutoSpin(on);
        if (on && mc->StateOfSpin() == SpinStates::Idle && !mc->IsRunning("DoOneSpin")) mc->OneSpin();
        return;
    }
    mc->IsAutoSpin = on;
    if (on) mc->OneSpin();
}

bool Usable(const Button* b) { return b && b->interactable && b->gameObject && b->gameObject->activeInHierarchy(); }
}  // namespace

void AutoPlayDriver::Awake() {
    instance = this;
    openedAt_ = Time::time;
}

void AutoPlayDriver::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AutoPlayDriver::Finish(const std::string& why) {
    if (done) return;
    done = true;
    result.stopped = why;
    // Rewards the bars have shown but not yet paid are paid now, so the profile keeps the wallet reported.
    UIBottomController::PayPendingRewards();
    // The sums of the profile's own movements since play began.
    if (DataManager* data = DataManager::Instance()) {
        result.bet = data->RunTotal(CoinFlow::Bet);
        // The lucky card's gambles count with the wins: what they took and gave back, net.
        result.won = data->RunTotal(CoinFlow::SpinWin) + data->RunTotal(CoinFlow::BonusWin) +
                     data->RunTotal(CoinFlow::Gamble);
        result.rewards = data->RunTotal(CoinFlow::Reward) + data->RunTotal(CoinFlow::Purchase) +
                         data->RunTotal(CoinFlow::Developer);
        result.coinsEnd = data->TotalCoins();
    }
    if (MachineController* mc = MachineController::curMachine) {
        mc->IsAutoSpin = false;
        mc->CancelInvoke("OneSpin");
    }
}

void AutoPlayDriver::Attach(MachineController* mc) {
    attached_ = mc;
    mc->AddDele_OnSpinStart([this] {
        ++result.spins;
        lastSpinTime_ = Time::time;
        if (result.spins >= targetSpins) stopAfterIdle_ = true;
    }, this);
    mc->AddDele_Idle([this] {
        if (stopAfterIdle_) Finish("done");
    }, this);
    refusedAtStart_ = mc->refusedSpins;
}

bool AutoPlayDriver::Answer(Button* button) {
    if (!Usable(button)) {
        shownSince_.erase(button);
        return false;
    }
    auto [it, fresh] = shownSince_.try_emplace(button, Time::time);
    if (Time::time - it->second < answerDelay) return true;
    shownSince_.erase(it);
    button->Click();
    return true;
}

void AutoPlayDriver::PlayBonusGame() {
    BonusGameFrame* game = SpecialRewardController::CurrentGame();
    if (!game) {
        playing_ = nullptr;
        return;
    }
    if (game->gameObject != playing_) {
        playing_ = game->gameObject;
        ++result.bonusGames;
        lastChoice_ = Time::time;
    }
    const int choices = game->AutoPlayChoiceCount();
    if (choices <= 0 || Time::time - lastChoice_ < answerDelay) return;
    lastChoice_ = Time::time;
    game->AutoPlayChoose(picks_.Range(0, choices));
}

void AutoPlayDriver::PlayLuckyCard() {
    UILuckyCardPanel* lucky = UILuckyCardPanel::instance;
    if (!lucky) return;
    // One win in eight is gambled, decided once for each win the entry is offered for.
    if (lucky->BtnLuckyCard && lucky->BtnLuckyCard->activeSelf() && !lucky->IsOpen() && luckySpin_ != result.spins) {
        luckySpin_ = result.spins;
        if (picks_.Range(0, 8) == 0) {
            lucky->ShowPanel(true);
            luckyGuessed_ = false;
            luckyAt_ = Time::time;
        }
        return;
    }
    if (!lucky->IsOpen() || Time::time - luckyAt_ < answerDelay) return;
    luckyAt_ = Time::time;
    if (lucky->WaitingSecondChance()) {
        lucky->OnBtnCancel();
    } else if (lucky->RoundOpen() && lucky->isCanControl) {
        if (!luckyGuessed_) {
            luckyGuessed_ = true;
            picks_.Range(0, 2) == 0 ? lucky->OnBtnRed() : lucky->OnBtnBlack();
        } else {
            lucky->OnBtnCollect();
        }
    }
}

void AutoPlayDriver::AnswerPanels() {
    // The autoplay settings are the player's own: the soak player plays by the hold's auto spin and closes
    // the panel if it finds it open (it never starts a counted run).
    if (UIAutoPlayPanel* settings = UIAutoPlayPanel::instance; settings && settings->IsOpen()) Answer(settings->btnClose);
    PlayBonusGame();
    PlayLuckyCard();
    // The treasure map: its first tip, a box, its Collect, as a player taps them.
    if (ExtraBonus* map = ExtraBonus::instance) {
        const int choices = map->AutoPlayChoiceCount();
        if (choices > 0 && Time::time - lastChoice_ >= answerDelay) {
            lastChoice_ = Time::time;
            map->AutoPlayChoose(picks_.Range(0, choices));
        }
    }
    // A purchase dialog met during play: a soak player buys nothing.
    if (PurchaseModal* modal = PurchaseModal::instance; modal && modal->IsOpen()) Answer(modal->btnPurchaseDecline);
    // A test advert is closed once it may be.
    if (TestAdvert* advert = TestAdvert::instance; advert && advert->IsShown() && SandboxAdvertNetwork::instance &&
                                                   SandboxAdvertNetwork::instance->CanClose())
        Answer(advert->btnClose);
    if (NoticeBoard* board = NoticeBoard::instance; board && board->IsOpen()) Answer(board->btnOK);
    if (BonusGameWinNum* summary = BonusGameWinNum::instance) Answer(summary->OK);
    if (SpinSlider* slider = SpinSlider::instance)
        if (slider->objRewardPanel && slider->objRewardPanel->activeInHierarchy()) Answer(slider->btnCollect);
    if (TipPanel* tips = TipPanel::instance) {
        if (tips->objDailyFreespinPanel && tips->objDailyFreespinPanel->activeInHierarchy()) Answer(tips->btnDailyFreespin);
        if (tips->winPanel && tips->winPanel->activeInHierarchy()) Answer(tips->btnWinCollect);
        if (tips->funTipPanel && tips->funTipPanel->activeInHierarchy()) Answer(tips->btnFunOK);
    }
    // The diamond chest: opened when the player has the diamonds, else declined; its prize collected.
    if (UIDiamondPanel* chest = UIDiamondPanel::instance; chest && chest->AutoPlayChoiceCount() > 0) {
        const DataManager* data = DataManager::Instance();
        Answer(chest->IsOpened()                          ? chest->btnCollect
               : data && data->Diamond() >= chest->cost ? chest->btnOpenBox
                                                        : chest->btnGoOn);
    }
    if (CoinsProgressController* piggy = CoinsProgressController::instance; piggy && piggy->AutoPlayChoiceCount() > 0)
        piggy->AutoPlayChoose(0);
    // The rate prompt: a soak player does not rate.
    if (RateApp* rate = RateApp::instance; rate && rate->IsOpen()) {
        if (rate->localRateForm && rate->localRateForm->activeSelf()) Answer(rate->noThanks);
        if (rate->subForm && rate->subForm->activeSelf()) Answer(rate->declineButton);
    }
    // The large level-up plane: its button, when it has one, else it closes by itself.
    if (UIBottomController* bottom = UIBottomController::instance)
        if (bottom->ExtraLVUPPlane && bottom->ExtraLVUPPlane->activeInHierarchy())
            if (Button* close = bottom->ExtraLVUPPlane->GetComponentInChildren<Button>()) Answer(close);
}

void AutoPlayDriver::Update() {
    if (done) return;
    MachineController* mc = MachineController::curMachine;
    if (!mc) {
        if (Time::time - openedAt_ > 10.0f) {
            failed = true;
            Finish("stalled");
        }
        return;
    }
    if (mc != attached_) {
        if (!mc->isReady) {
            failed = true;
            Debug::LogError("AutoPlay: the machine " + machine + " cannot be played");
            Finish("stalled");
            return;
        }
        Attach(mc);
    }
    if (!started_) {
        // The machine's first frame has run (its bet list exists) before play begins.
        if (mc->BetList.empty()) return;
        started_ = true;
        if (DataManager* data = DataManager::Instance()) {
            data->ResetRunTotals();
            result.coinsStart = data->TotalCoins();
        }
        lastSpinTime_ = Time::time;
        if (targetSpins <= 0) {
            Finish("done");
            return;
        }
        SetAuto(mc, true);
        return;
    }
    if (mc->refusedSpins > refusedAtStart_) {
        Finish("store");
        return;
    }
    AnswerPanels();
    // Something turned auto spin off (the spin meter's reward does): a player holds the button again.
    if (!mc->IsAutoSpin && !stopAfterIdle_ && mc->StateOfSpin() == SpinStates::Idle && !mc->IsRunning("DoOneSpin") &&
        !mc->IsInvoking("OneSpin") && mc->FreeSpinTime <= 0) {
        DataManager* data = DataManager::Instance();
        if (!data || data->dailyFreespinCount <= 0) SetAuto(mc, true);
    }
    if (Time::time - lastSpinTime_ > stallSeconds) {
        Debug::LogError("AutoPlay: no spin for " + std::to_string(int(stallSeconds)) + " s on " + machine);
        Finish("stalled");
    }
}
