/*
 * Carries a bonus game from being shown to handing control back. Each step leads to the next,
 * often through a later callback: OnEnable resets the play, Decide pays and schedules CloseAll,
 * the summary's closing leads to OutRewardTransitions, and HandBack wakes the dispatcher. Two
 * flags, cleared in OnEnable, hold Decide and HandBack to one run per play. The fade and summary
 * callbacks hold a Handle and check it before use, as the object may be gone by then.
 */
#include "bonus/BonusGameFrame.h"

#include "core/FeatureRules.h"

#include "bonus/SpecialRewardController.h"
#include "machine/MachineController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/References.h"
#include "profile/DataManager.h"
#include "reels/BonusGameWinNum.h"
#include "services/AnimTool.h"

void BonusGameFrame::References(ReferenceVisitor& v) { REFERENCES(v, RewardFather, RewardTransitions); }

int64_t BonusGameFrame::GetRealReward(int64_t value, PrizeRule rule) {
    MachineController* mc = MachineController::curMachine;
    ERR_FAIL_NULL_V(mc, 0);
    if (rule == PrizeRule::TotalBet) return TotalBetPrize(value, mc->BetCoinsNow);
    return LineBetPrize(value, mc->BetCoinsNow, mc->RewardLinesNumber);
}

void BonusGameFrame::PayTotal(int64_t total) {
    if (total < 0) {
        Debug::LogError("BonusGameFrame: a negative total is not paid: " + std::to_string(total));
        return;
    }
    DataManager* data = DataManager::Instance();
    if (!data) {
        Debug::LogError("BonusGameFrame: no profile to pay " + std::to_string(total) + " into");
        return;
    }
    // The win totals grow only after the wallet has accepted the credit, so a refused payment is
    // not counted as won.
    if (!CreditBonus(total)) return;
    MachineController::totalWin += total;
    if (MachineController* mc = MachineController::curMachine) mc->WinCoinsNow += total;
}

MoneyContext BonusGameFrame::SpinContext() {
    const MachineController* mc = MachineController::curMachine;
    return mc ? MoneyContext{mc->activeScene, mc->currentSpinId ? mc->currentSpinId : mc->lastSpinId} : MoneyContext{};
}

bool BonusGameFrame::CreditBonus(int64_t total) {
    DataManager* data = DataManager::Instance();
    if (!data) return false;
    // The prize belongs to the spin that started the game (its record is paid already when the game runs).
    if (!data->Credit(total, CoinFlow::BonusWin, SpinContext())) return false;
    Debug::Log("Bonus game paid " + std::to_string(total) + " coins");
    return true;
}

void BonusGameFrame::Awake() {
    if (RewardFather) RewardFather->SetActive(false);
}

void BonusGameFrame::OnEnable() {
    // Being shown by the dispatcher is the start of a play.
    decided_ = false;
    handedBack_ = false;
    AllWinCoins = 0;
    ResetGame();
    Handle<GameObject> content(RewardFather);
    auto showContent = [content] {
        if (GameObject* g = content.Get()) g->SetActive(true);
    };
    if (RewardTransitions && AnimTool::instance)
        AnimTool::instance->Fading(RewardTransitions, showContent, nullptr, 0.0f);
    else
        showContent();
}

void BonusGameFrame::Decide(Vector3 coinsFrom, bool flyCoins) {
    if (decided_) return;
    // Set before paying, so a call that comes back in here cannot pay twice. AllWinCoins has to be
    // complete by now: coins added later would appear in the summary, which reads it after
    // closeDelay, but would not be paid.
    decided_ = true;
    PayTotal(AllWinCoins);
    if (flyCoins && AnimTool::instance)
        AnimTool::instance->CoinCollect(coinsFrom, Vector3::zero(), coinCount, nullptr, coinSpread * AnimTool::kWorldUnit);
    Invoke("CloseAll", closeDelay, [this] { CloseAll(); });
}

void BonusGameFrame::CloseAll() {
    if (BonusGameWinNum* summary = BonusGameWinNum::instance) {
        Handle<BonusGameFrame> self(this);
        summary->ShowBonusGameWinNum(AllWinCoins, [self] {
            if (BonusGameFrame* game = self.Get()) game->OutRewardTransitions();
        });
        return;
    }
    // Without a summary the game goes straight to hiding, so the dispatcher still gets its turn.
    OutRewardTransitions();
}

void BonusGameFrame::OutRewardTransitions() {
    Handle<GameObject> content(RewardFather);
    Handle<GameObject> game(gameObject);
    auto hide = [content, game] {
        if (GameObject* g = content.Get()) g->SetActive(false);
        if (GameObject* g = game.Get()) g->SetActive(false);
    };
    if (RewardTransitions && AnimTool::instance) {
        Handle<BonusGameFrame> self(this);
        AnimTool::instance->Fading(RewardTransitions, hide, [self] {
            if (BonusGameFrame* frame = self.Get()) frame->HandBack();
        });
        return;
    }
    // Hiding comes first: if the dispatcher shows this game again from within the call, hiding
    // afterwards would switch it off.
    hide();
    HandBack();
}

void BonusGameFrame::HandBack() {
    if (handedBack_) return;
    // Set before the dispatcher is called, since a new play started from that call clears the flag
    // in OnEnable, and setting it afterwards would block that play's own hand-back.
    handedBack_ = true;
    if (SpecialRewardController* dispatcher = SpecialRewardController::instance)
        dispatcher->StartSpecailState();
    else
        Debug::LogError("BonusGameFrame: no dispatcher to hand back to");
}
