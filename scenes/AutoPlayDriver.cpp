#include "scenes/AutoPlayDriver.h"

#include "bonus/BonusGameFrame.h"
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
#include "hud/UIBottomController.h"
#include "reels/BonusGameWinNum.h"
#include "hud/TipPanel.h"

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
        result.won = data->RunTotal(CoinFlow::SpinWin) + data->RunTotal(CoinFlow::BonusWin);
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

void AutoPlayDriver::AnswerPanels() {
    PlayBonusGame();
    if (NoticeBoard* board = NoticeBoard::instance; board && board->IsOpen()) Answer(board->btnOK);
    if (BonusGameWinNum* summary = BonusGameWinNum::instance) Answer(summary->OK);
    if (SpinSlider* slider = SpinSlider::instance)
        if (slider->objRewardPanel && slider->objRewardPanel->activeInHierarchy()) Answer(slider->btnCollect);
    if (TipPanel* tips = TipPanel::instance) {
        if (tips->objDailyFreespinPanel && tips->objDailyFreespinPanel->activeInHierarchy()) Answer(tips->btnDailyFreespin);
        if (tips->winPanel && tips->winPanel->activeInHierarchy()) Answer(tips->btnWinCollect);
        if (tips->funTipPanel && tips->funTipPanel->activeInHierarchy()) Answer(tips->btnFunOK);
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
