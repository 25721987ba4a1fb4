/*
 * Runs a repeating cycle of timed collects: coins at the steps below kWheelStep, then the bonus
 * wheel, then step 0 again. collectCount and nextSeconds hold the current step and the moment it
 * falls due, and PlayerPrefs keeps both. Start works out the amounts, Reload restores the saved
 * state, and UpdateTime ticks once a second until the collect is ready. A coin collect stores the
 * next step and restarts the countdown itself; a wheel collect comes back through Reload.
 */
#include "offers/UITimeCollect.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "bonus/BigBonusForm.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/References.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "offers/RewardTime.h"
#include "offers/TimeCollectGame.h"
#include "profile/DataManager.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"
#include "services/MyExtension.h"
#include "store/UIShopPanel.h"

UITimeCollect* UITimeCollect::instance = nullptr;

void UITimeCollect::References(ReferenceVisitor& v) {
    REFERENCES(v, CollectProgress, txtTimeShow, btnCollect, tcGame, UiButten, objCountdown);
}

void UITimeCollect::Awake() {
    instance = this;
    BindClick(btnCollect, this, [this] { OnBtnCollect(); });
    StateReport::Add("timedCollect", this, [this] {
        nlohmann::json amounts = nlohmann::json::array();
        for (int32_t amount : listReward) amounts.push_back(amount);
        return nlohmann::json{{"step", collectCount},
                              {"secondsLeft", std::max<int64_t>(0, SecondsLeft())},
                              {"ready", Ready()},
                              {"label", Label()},
                              {"left", kWheelStep - collectCount},
                              {"nextSeconds", nextSeconds},
                              {"amounts", amounts}};
    });
}

void UITimeCollect::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UITimeCollect::Start() {
    const float dollar = static_cast<float>(UIShopPanel::GetOneDollarCoins());
    // The amounts must exist before Reload, whose countdown reads them through Label. The cast
    // drops fractions of a coin.
    for (size_t k = 0; k < kStepShares.size(); ++k) listReward[k] = static_cast<int32_t>(dollar * kStepShares[k]);
    Reload();
}

void UITimeCollect::Reload() {
    // A step or a moment that cannot be read starts the cycle's wait again; nothing is granted for it.
    collectCount = static_cast<int32_t>(RewardTime::ReadInt(kCollectCountKey, 0, 0, kWheelStep));
    // With -1 CheckTimer sees a negative moment and starts a full wait. collectCount is read first
    // because it picks the entry of listNeedTime.
    nextSeconds = RewardTime::ReadInt(kNextSecondsKey, -1, -1, std::numeric_limits<int32_t>::max());
    ShowReady(false);
    CheckTimer();
    ShowProgress();
    StartCountdown();
}

int64_t UITimeCollect::NextCollectTime(float minutes) {
    // Elapsed seconds, not the wall clock: a daylight-saving change leaves a three-hour wait at three hours.
    return RewardTime::SecondsNow() + static_cast<int64_t>(minutes * 60.0f) - 1;
}

void UITimeCollect::SetNextCollectTime(float minutes) {
    nextSeconds = NextCollectTime(minutes);
    PlayerPrefs::SetInt(kNextSecondsKey, nextSeconds);
}

void UITimeCollect::CheckTimer() {
    const float wait = listNeedTime[collectCount] * 60.0f;
    // A whole wait or more still left means the clock went back. With a 180-minute wait and 7199
    // seconds left, setting it back 30 minutes gives 8999 and the wait goes on; two hours give
    // 14399, above 10800, and a new wait starts.
    if (nextSeconds < 0 || wait <= static_cast<float>(nextSeconds - RewardTime::SecondsNow()))
        SetNextCollectTime(listNeedTime[collectCount]);
}

int64_t UITimeCollect::SecondsLeft() const { return nextSeconds - RewardTime::SecondsNow(); }

std::string UITimeCollect::Label() const {
    const int32_t amount = listReward[collectCount];
    return amount != 0 ? "$" + MyExtension::ToValue(amount) : "WHEEL";
}

std::string UITimeCollect::CountdownText(const std::string& label, int64_t secondsLeft) {
    const int64_t r = std::max<int64_t>(0, secondsLeft);
    char clock[32];
    // 10799 seconds give 02:59:59. Hours are taken modulo 24, so whole days do not show.
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", static_cast<int>(r / 3600 % 24), static_cast<int>(r / 60 % 60),
                  static_cast<int>(r % 60));
    return label + " in  " + clock;
}

void UITimeCollect::ShowProgress() {
    if (CollectProgress) CollectProgress->text = std::to_string(kWheelStep - collectCount) + " left";
}

void UITimeCollect::ShowReady(bool ready) {
    if (btnCollect) {
        btnCollect->gameObject->SetActive(ready);
        btnCollect->interactable = ready;
    }
    if (objCountdown) objCountdown->SetActive(!ready);
    if (ready && txtTimeShow) txtTimeShow->text = Label();
}

void UITimeCollect::StartCountdown() {
    // Reload and a collect both come here, so an earlier repeat is cancelled first. The direct
    // call updates the text at once and may already make the collect ready, and then no repeat is
    // needed.
    CancelInvoke("UpdateTime");
    UpdateTime();
    if (!Ready()) InvokeRepeating("UpdateTime", 1.0f, 1.0f, [this] { UpdateTime(); });
}

void UITimeCollect::UpdateTime() {
    // Checked on every tick, not only at the first frame: a clock set back while the lobby is open restarts
    // one wait instead of locking the collect out for as long as it was set back.
    CheckTimer();
    const int64_t r = SecondsLeft();
    if (txtTimeShow) txtTimeShow->text = CountdownText(Label(), r);
    // Comes after the countdown text is written, since ShowReady replaces it with the bare label.
    if (r <= 0) {
        CancelInvoke("UpdateTime");
        ShowReady(true);
    }
}

BigBonusForm* UITimeCollect::Wheel() const {
    if (UiButten) return UiButten;
    // With a tcGame its own form is the answer, even a null one; BigBonusForm::instance serves
    // only without it.
    return tcGame ? tcGame->Form() : BigBonusForm::instance;
}

void UITimeCollect::OnBtnCollect() {
    if (!Ready() || (btnCollect && !btnCollect->interactable)) return;
    if (collectCount == kWheelStep) {
        BigBonusForm* wheel = Wheel();
        // The wheel's step is used up only when its prize is stored; a scene without a wheel keeps it.
        if (!wheel) {
            Debug::Log("UITimeCollect: the wheel's collect waits for a scene with the wheel");
            return;
        }
        ShowReady(false);
        // If the wheel outlives this object, the instance check keeps its callbacks from touching
        // a destroyed one. onDecide changes the saved values and Reload brings them into the
        // members; a wheel closed undecided reloads the old step, so it can be taken again.
        wheel->onDecide = [this] {
            if (instance == this) StoreWheelTaken();
        };
        wheel->onDecided = [this] {
            if (instance == this) Reload();
        };
        wheel->onClosed = [this] {
            if (instance == this) Reload();
        };
        if (tcGame && tcGame->Form() == wheel)
            tcGame->StartGame();
        else
            wheel->ShowBigBonus();
        AudioManager::Instance()->PlayEffectFromRes("Sound/Clip/panelShow");
        AudioManager::Instance()->PlayEffectFromRes("Sound/Clip/btnCollect");
        return;
    }
    DataManager* data = DataManager::Instance();
    if (!data) {
        Debug::LogError("UITimeCollect: no profile to pay the collect into");
        return;
    }
    if (btnCollect) btnCollect->interactable = false;
    const int64_t amount = listReward[collectCount];
    const int32_t next = collectCount + 1;
    // The wait is that of the step to come. next can reach kWheelStep, so listNeedTime needs an
    // entry for the wheel too.
    const int64_t nextTime = NextCollectTime(listNeedTime[next]);
    // The coins, the step and the next wait are one change: a crash or a refused write pays all or nothing.
    const bool stored = data->Atomically([&] {
        data->Credit(amount, CoinFlow::Reward);
        PlayerPrefs::SetInt(kCollectCountKey, next);
        PlayerPrefs::SetInt(kNextSecondsKey, nextTime);
    });
    if (!stored) {
        Debug::LogError("UITimeCollect: the collect could not be stored; it is still to take");
        if (btnCollect) btnCollect->interactable = true;
        return;
    }
    // Both members change before StartCountdown, because CheckTimer compares nextSeconds with the
    // wait of collectCount.
    collectCount = next;
    nextSeconds = nextTime;
    ShowReady(false);
    // Grows with the step: the first collect has just set collectCount to 1 and sends 6 coins.
    lastFlightCoins = collectCount + 5;
    if (AnimTool::instance && btnCollect)
        AnimTool::instance->CoinCollect(btnCollect->gameObject->position(), Vector3::zero(), lastFlightCoins, nullptr,
                                        1.5f * AnimTool::kWorldUnit);
    ShowProgress();
    StartCountdown();
    AudioManager::Instance()->PlayEffectFromRes("Sound/Clip/btnCollect");
}

void UITimeCollect::StoreWheelTaken() {
    // Writes only the saved values; the members keep the wheel's step until the next Reload.
    PlayerPrefs::SetInt(kCollectCountKey, 0);
    PlayerPrefs::SetInt(kNextSecondsKey, NextCollectTime(listNeedTime[0]));
}

void UITimeCollect::Closelottery() {
    if (BigBonusForm* wheel = Wheel()) wheel->CloseBigBonusForm();
}
