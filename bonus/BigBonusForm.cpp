/*
 * Runs one round of the prize panel: open, spin, collect, close. ShowBigBonus clears the last
 * round through ResetBonus; SpinBonus draws the wheels, stores the total as a due prize and then
 * starts the turns; CollectBonus or CloseBigBonusForm pays that due. Two sets of numbers run side
 * by side: the decided values, fixed at the press, and the shown values, which the wheels fill in
 * through the setters as they stop. The flags open_, spun_ and isCanCollcet hold spinning and
 * collecting to their own stage.
 */
#include "bonus/BigBonusForm.h"

#include <string>

#include <nlohmann/json.hpp>

#include "bonus/ABigBonus.h"
#include "bonus/AllBigBonus.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/References.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "profile/DataManager.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"
#include "services/MyExtension.h"

BigBonusForm* BigBonusForm::instance = nullptr;

void BigBonusForm::References(ReferenceVisitor& v) {
    REFERENCES(v, bigBonusCollectText, bigBonusBonusText, bigBonusBetText, collectButton, spinButton, closeButton,
               totalWinText, spinButtonPart, panel, wheels);
}

void BigBonusForm::Awake() {
    instance = this;
    // The wheels' prizes are made with the scene, even while the panel is still hidden.
    for (AllBigBonus* wheel : wheels)
        if (wheel) {
            // Only a wheel without a panel is pointed here; one already wired keeps sending its
            // result to its own.
            if (!wheel->form) wheel->form = this;
            wheel->Create();
        }
    StateReport::Add("collectWheel", this, [this] {
        nlohmann::json segments = nlohmann::json::array(), multipliers = nlohmann::json::array();
        if (AllBigBonus* coins = WheelOf(static_cast<int>(AllBigBonus::BonusType::collect)))
            for (const ABigBonus* s : coins->allBigBonusList) segments.push_back(s->bonusValue);
        if (AllBigBonus* bet = WheelOf(static_cast<int>(AllBigBonus::BonusType::bet)))
            for (const ABigBonus* s : bet->allBigBonusList) multipliers.push_back(s->bonusValue);
        return nlohmann::json{{"open", open_},          {"spun", spun_},          {"collect", decidedCollect_},
                              {"bonus", decidedBonus_}, {"bet", decidedBet_},     {"total", decidedTotal_},
                              {"canCollect", isCanCollcet}, {"due", dueId_},  {"segments", segments},
                              {"multipliers", multipliers}};
    });
}

void BigBonusForm::OnDestroy() {
    // Another panel may have taken over the static pointer since, and clearing it unchecked would
    // cut that one off.
    if (instance == this) instance = nullptr;
}

void BigBonusForm::Start() {
    BindClick(spinButton, this, [this] { SpinBonus(); });
    BindClick(collectButton, this, [this] { CollectBonus(); });
    BindClick(closeButton, this, [this] { CloseBigBonusForm(); });
    InitGame();
    // A panel opened before Start ran stays on show.
    if (panel && !open_) panel->SetActive(false);
}

AllBigBonus* BigBonusForm::WheelOf(int type) const {
    for (AllBigBonus* wheel : wheels)
        if (wheel && static_cast<int>(wheel->myBonusType) == type) return wheel;
    return nullptr;
}

// ---- the results ----

void BigBonusForm::Recompute() { SetTotalCollectValue(bigBonusBetValue * (bigBonusCollectValue + bigBonusBonusValue)); }

// Each of the three setters recomputes the total from what has landed so far, so the wheels may
// stop in any order: 3000 on the coin wheel shows 1 x 3000, and a later multiplier of 2 makes it
// 6000.
void BigBonusForm::SetBigBonusCollectValue(int64_t value) {
    bigBonusCollectValue = value;
    if (bigBonusCollectText) bigBonusCollectText->text = MyExtension::ToStringN0(value);
    Recompute();
}

void BigBonusForm::SetBigBonusBonusValue(int64_t value) {
    bigBonusBonusValue = value;
    if (bigBonusBonusText) bigBonusBonusText->text = MyExtension::ToStringN0(value);
    Recompute();
}

void BigBonusForm::SetBigBonusBetValue(int64_t value) {
    bigBonusBetValue = value;
    if (bigBonusBetText) bigBonusBetText->text = std::to_string(value);
    Recompute();
}

void BigBonusForm::SetTotalCollectValue(int64_t value) {
    totalCollectValue = value;
    if (totalWinText) totalWinText->text = MyExtension::ToStringN0(value);
}

void BigBonusForm::SetIsCanCollect(bool can) {
    isCanCollcet = can;
    if (collectButton) {
        collectButton->gameObject->SetActive(can);
        collectButton->interactable = can;
    }
}

// ---- the panel ----

void BigBonusForm::InitGame() { SetIsCanCollect(false); }

void BigBonusForm::ShowBigBonus() {
    // A repeated call must not reach ResetBonus, which would wipe the due id and the winners of a
    // spin under way.
    if (open_) return;
    open_ = true;
    if (panel) {
        panel->SetActive(true);
        if (AnimTool::instance) AnimTool::instance->ScaleOpen(panel, 0.0f, false);
    }
    ResetBonus();
}

void BigBonusForm::ResetBonus() {
    // A close still pending from an earlier collect would shut the round being set up here.
    CancelInvoke("CloseBigBonusForm");
    spun_ = false;
    turning_ = 0;
    dueId_ = 0;
    decidedCollect_ = decidedBonus_ = decidedTotal_ = 0;
    decidedBet_ = 1;
    for (AllBigBonus* wheel : wheels)
        if (wheel) wheel->SetWinBonusID(-1);
    if (spinButton) {
        spinButton->interactable = true;
        if (canNotSpinSpi)
            if (Image* face = spinButton->gameObject->GetComponent<Image>()) face->sprite = canNotSpinSpi;
    }
    if (spinButtonPart) spinButtonPart->SetActive(true);
    if (closeButton) closeButton->gameObject->SetActive(true);
    // A multiplier of 1 lets the coin prizes show as they are until the bet wheel stops.
    SetBigBonusBetValue(1);
    SetBigBonusBonusValue(0);
    SetBigBonusCollectValue(0);
    SetIsCanCollect(false);
}

void BigBonusForm::SpinBonus() {
    if (!open_ || spun_) return;
    DataManager* data = DataManager::Instance();
    if (!data) {
        Debug::LogError("BigBonusForm: no profile to store the wheel's prize in");
        return;
    }
    // Every wheel's stop is decided now, before anything turns, and the total is stored before it shows.
    int64_t collect = 0, bonus = 0, bet = 1;
    // A panel with no bet wheel keeps bet = 1 and stores the plain sum; with 3000, no bonus wheel
    // and a multiplier of 2 the total is 2 x (3000 + 0) = 6000.
    for (AllBigBonus* wheel : wheels) {
        if (!wheel) continue;
        wheel->DecideWinner();
        switch (wheel->myBonusType) {
            case AllBigBonus::BonusType::collect: collect = wheel->WinValue(); break;
            case AllBigBonus::BonusType::bonus: bonus = wheel->WinValue(); break;
            case AllBigBonus::BonusType::bet: bet = wheel->WinValue(); break;
        }
    }
    const int64_t total = bet * (collect + bonus);
    int64_t due = 0;
    const bool stored = data->Atomically([&] {
        due = data->AddDue(kDueKind, total, CoinFlow::Reward);
        if (onDecide) onDecide();
    });
    if (!stored) {
        Debug::LogError("BigBonusForm: the wheel's prize could not be stored; the spin is still to come");
        // Clearing the winners and leaving spun_ false lets the player press Spin again for a new
        // draw.
        for (AllBigBonus* wheel : wheels)
            if (wheel) wheel->SetWinBonusID(-1);
        return;
    }
    spun_ = true;
    dueId_ = due;
    decidedCollect_ = collect;
    decidedBonus_ = bonus;
    decidedBet_ = bet;
    decidedTotal_ = total;
    if (spinButton) spinButton->interactable = false;
    if (spinButtonPart) spinButtonPart->SetActive(false);
    if (closeButton) closeButton->gameObject->SetActive(false);
    if (onDecided) onDecided();

    // Collect waits for every wheel, so the total on show is the one Collect pays.
    for (AllBigBonus* wheel : wheels)
        if (wheel) ++turning_;
    // The count is complete before the first wheel starts, because a wheel without a disc calls
    // back at once: counting in this loop would take 1 down to 0 and open Collect while the next
    // wheel still turns.
    for (AllBigBonus* wheel : wheels)
        if (wheel)
            wheel->SpinBonus([this] {
                if (--turning_ == 0) SetIsCanCollect(true);
            });
    // Covers a panel with no wheels, where no callback would come.
    if (turning_ == 0) SetIsCanCollect(true);
    AudioManager::Instance()->PlayEffectFromRes("Sound/Clip/zhuanpan");
}

void BigBonusForm::CollectBonus() {
    if (!isCanCollcet) return;
    // Turned off before paying, so a second press is stopped by the check above. The close that
    // follows calls PayDue again with the same id, which relies on a due being paid only once.
    SetIsCanCollect(false);
    if (DataManager* data = DataManager::Instance()) data->PayDue(dueId_);
    Invoke("CloseBigBonusForm", 0.5f, [this] { CloseBigBonusForm(); });
    if (AnimTool::instance)
        AnimTool::instance->CoinCollect({3 * AnimTool::kWorldUnit, 0, 0}, Vector3::zero(), 10, nullptr, AnimTool::kWorldUnit);
}

void BigBonusForm::CloseBigBonusForm() {
    CancelInvoke("CloseBigBonusForm");
    // A prize already decided is never left behind by a close: it is paid now (once).
    if (spun_ && dueId_ > 0)
        if (DataManager* data = DataManager::Instance()) data->PayDue(dueId_);
    // Remembered before open_ is cleared, so onClosed runs once per opening; since open_ is
    // already false by then, the callback may open the panel again.
    const bool wasOpen = open_;
    open_ = false;
    if (panel) panel->SetActive(false);
    SetIsCanCollect(false);
    if (wasOpen && onClosed) onClosed();
}
