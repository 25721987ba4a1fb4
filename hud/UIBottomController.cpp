#include "hud/UIBottomController.h"

#include <algorithm>
#include <string>

#include "machine/MachineController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "profile/DataManager.h"
#include "services/MyExtension.h"
#include "hud/SpinSlider.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"

UIBottomController* UIBottomController::instance = nullptr;

namespace {
constexpr float kHiddenPlaneY = -1000.0f;
constexpr float kExtraPlaneCloseSeconds = 15.0f;
constexpr int kRewardCoins = 8;

void SetShown(Button* b, bool shown, bool usable) {
    if (!b) return;
    b->gameObject->SetActive(shown);
    b->interactable = usable;
}
}  // namespace

void UIBottomController::References(ReferenceVisitor& v) {
    REFERENCES(v, MC, WinCoinsText, BetCoinsText, FreeSpinView, ImagE, AddBet, ReduceBet, ChangeRewardLine,
               AddRewardLine, SubRewardLine, MaxRewardLine, txtBetTip, objBetTip, LVUPPlane, NowLV, LevelImage,
               LevelPlane, RewardMoney, FreeCreditsImage, RewardMoneyPlane, ExtraLVUPPlane, txtLevel, txtRewardMoney,
               imgBlackBg, btnExtraCollect, BigLVUPPanle);
}

void UIBottomController::Awake() {
    instance = this;
    // The profile announces every level-up it wants shown; this bar's planes show it and pay its due.
    if (DataManager* data = DataManager::Instance())
        data->Dele_ShowLevelUp.Add(
            this, [this](int32_t level, int64_t reward, int64_t due) { ShowLVUPPlane(level, reward, due); });
}

void UIBottomController::Start() {
    if (ImagE) ImagE->gameObject->SetActive(false);
    MC = MachineController::curMachine;
    BindClick(btnExtraCollect, this, [this] { CloseExtraLevelPlay(); });
    if (MC) {
        Handle<MachineController> m(MC);
        BindClick(AddBet, this, [m] {
            if (m) m->AddBetValue();
        });
        BindClick(ReduceBet, this, [m] {
            if (m) m->ReduceBetValue();
        });
        BindClick(AddRewardLine, this, [m] {
            if (m) m->AddRewardLine();
        });
        BindClick(SubRewardLine, this, [m] {
            if (m) m->SubRewardLine();
        });
        SetWinCoins();
        ShowBetValue(MC->BetCoinsNow);
        ShowFreeSpinTime();
        MC->AddDele_OnSpinStart([this] { ResetWinCoinText(); }, this);
        MC->Dele_OnSpinWinAnim.Add(this, [this] { SetWinCoins(); });
        MC->AddDele_UpdateBetValue([this](int64_t bet) { ShowBetValue(bet); }, this);
        MC->AddDele_Processing([this] { ShowFreeSpinTime(); }, this);
        // The machine finds the bars at its own first frame, which may come after this one; the line
        // buttons and the count it writes while the count is restored are this bar's.
        if (!MC->UIBottom) MC->UIBottom = this;
        RestoreLineCount();
    }
    if (ExtraLVUPPlane) {
        ExtraLVUPPlane->localScale = Vector3::zero();
        ExtraLVUPPlane->localPosition = {0, 20, 0};
    }
    if (imgBlackBg) imgBlackBg->color.a = 0;
    if (LVUPPlane) {
        levelLocalY = LVUPPlane->localPosition.y;
        // A plane already running (a level-up before this first frame) keeps its run.
        if (!smallRun_ || !smallRun_->IsActive()) {
            LVUPPlane->localPosition = {0, kHiddenPlaneY, 0};
            LVUPPlane->SetActive(false);
        }
    }
}

void UIBottomController::OnDestroy() {
    // Rewards already announced are the player's, whether or not their plane finished.
    PayReward(pendingSmallReward, pendingSmallDue, nullptr);
    PayReward(pendingLargeReward, pendingLargeDue, nullptr);
    if (instance == this) instance = nullptr;
}

void UIBottomController::RestoreLineCount() {
    MC->CheckRewardLine();
    MC->_cardsMultipleSetting.GetMaxRewardLine(MC->RewardLinesNumber);
    const std::vector<int32_t> counts = MC->_cardsMultipleSetting.GetLimitLines();
    if (counts.empty()) return;
    const int64_t stored = PlayerPrefs::GetInt(MC->RewardLineKey(), counts.back());
    auto it = std::find(counts.begin(), counts.end(), stored);
    if (it == counts.end()) {
        // Not a count of this machine: the largest stays, shown as such.
        MC->SetRewardLines(MC->RewardLinesNumber);
        if (Text* count = LineCountText()) count->text = std::to_string(MC->RewardLinesNumber);
        MC->CheckRewardLine();
        return;
    }
    // From the largest count the first step wraps to the smallest; the last one lands on the stored count,
    // so the lines, the display and the stored key all go through the player's own path.
    const auto p = it - counts.begin();
    for (std::ptrdiff_t i = 0; i <= p; ++i) MC->AddRewardLine();
    if (Text* count = LineCountText()) count->text = std::to_string(MC->RewardLinesNumber);
}

// ---- bet, win and free spins --------------------------------------------------------------------

void UIBottomController::ShowBetValue(int64_t bet) {
    if (BetCoinsText) BetCoinsText->text = MyExtension::ToValue2(bet);
    const bool max = MC && !MC->BetList.empty() && MC->BetCoinsNow == MC->BetList.back();
    if (txtBetTip) txtBetTip->text = max ? "MAX BET" : "TOTAL BET";
    if (objBetTip) objBetTip->SetActive(max);
    DataManager* data = DataManager::Instance();
    if (data && data->dailyFreespinCount > 0) {
        if (BetCoinsText) BetCoinsText->text = MyExtension::ToValue(int64_t{data->dailyFreespinBet});
        if (objBetTip) objBetTip->SetActive(false);
    }
}

void UIBottomController::SetWinCoins() {
    ERR_FAIL_NULL(MC);
    ERR_FAIL_NULL(WinCoinsText);
    WinCoinsText->text = MyExtension::ToStringN0(MC->LastFreeSpinTime < 0 ? MC->WinCoinsNow : MC->FreeSpinWinCoins);
}

void UIBottomController::ResetWinCoinText() {
    if (WinCoinsText && MC && MC->LastFreeSpinTime < 0) WinCoinsText->text = "0";
}

void UIBottomController::ShowFreeSpinTime() {
    ERR_FAIL_NULL(MC);
    const std::string left = MC->FreeSpinTime != 0 ? std::to_string(MC->FreeSpinTime) : std::string();
    if (FreeSpinView) FreeSpinView->text = left;
    if (ImagE) ImagE->gameObject->SetActive(!left.empty());
}

// ---- buttons ------------------------------------------------------------------------------------

void UIBottomController::ApplyButtons() {
    SetShown(AddBet, betAdd_, betAdd_ && !locked_);
    SetShown(ReduceBet, betSub_, betSub_ && !locked_);
    SetShown(AddRewardLine, lineAdd_, lineAdd_ && !locked_);
    SetShown(SubRewardLine, lineSub_, lineSub_ && !locked_);
    if (MaxRewardLine) MaxRewardLine->interactable = !locked_;
}

void UIBottomController::SetButtonActive(bool act) {
    locked_ = !act;
    ApplyButtons();
}

// While a spin runs the buttons stay off whatever the bet list says: a level-up in the middle of a spin
// rebuilds the list, and a bet changed then would price the spin's bonus game at a bet never paid.
void UIBottomController::SetButtonMaxMin(bool AddButton, bool SubButton) {
    betAdd_ = AddButton;
    betSub_ = SubButton;
    ApplyButtons();
}

void UIBottomController::SetLineButtonMaxMin(bool AddButton, bool SubButton) {
    lineAdd_ = AddButton;
    lineSub_ = SubButton;
    ApplyButtons();
}

void UIBottomController::PayPendingRewards() {
    if (UIBottomController* bar = instance) {
        bar->PayReward(bar->pendingSmallReward, bar->pendingSmallDue, nullptr);
        bar->PayReward(bar->pendingLargeReward, bar->pendingLargeDue, nullptr);
    }
    if (SpinSlider* meter = SpinSlider::instance) meter->PayPendingReward();
}

Text* UIBottomController::LineCountText() const {
    return ChangeRewardLine ? ChangeRewardLine->GetComponentInChildren<Text>(true) : nullptr;
}

// ---- level-up planes ----------------------------------------------------------------------------

void UIBottomController::PayReward(int64_t& pending, int64_t& due, GameObject* from) {
    if (pending <= 0) return;
    const int64_t reward = pending, id = due;
    pending = 0;
    due = 0;
    DataManager* data = DataManager::instance && DataManager::instance->IsAlive() ? DataManager::instance : nullptr;
    if (!data) {
        Debug::LogError("UIBottomController: no profile to pay the level-up reward " + std::to_string(reward) + " into");
        return;
    }
    if (from && AnimTool::instance) AnimTool::instance->CoinCollect(from->position(), Vector3::zero(), kRewardCoins);
    // A plane with no due behind it (the developer's test level-up) only shows its reward.
    if (id > 0 && !data->PayDue(id)) Debug::Log("UIBottomController: the level-up reward " + std::to_string(reward) + " was paid already");
}

void UIBottomController::ShowLVUPPlane(int NowPlayerLevel, int64_t LVUPRewardMoney, int64_t due) {
    DataManager* data = DataManager::Instance();
    const int level = data ? data->PlayerLevel() : NowPlayerLevel;
    const bool large = level > 4 && level % 5 == 0;
    if (NowLV) NowLV->text = std::to_string(NowPlayerLevel);
    if (RewardMoney) RewardMoney->text = MyExtension::ToValue(LVUPRewardMoney);
    for (GameObject* part : {LevelImage, LevelPlane, FreeCreditsImage, RewardMoneyPlane})
        if (part) part->localScale = Vector3::zero();
    AudioManager* audio = AudioManager::Instance();

    if (large) {
        // A large plane still open pays its reward before it shows the next one.
        PayReward(pendingLargeReward, pendingLargeDue, ExtraLVUPPlane);
        pendingLargeReward = LVUPRewardMoney;
        pendingLargeDue = due;
        if (ExtraLVUPPlane) {
            if (AnimTool::instance)
                AnimTool::instance->ScaleOpen(ExtraLVUPPlane, 0, true);
            else
                ExtraLVUPPlane->SetActive(true);
        }
        audio->PlayEffectFromRes("Sound/Clip/大升级图标出现");
    } else {
        // The run of an earlier level-up is cut short; its reward is paid now.
        if (smallRun_) smallRun_->Kill();
        PayReward(pendingSmallReward, pendingSmallDue, LVUPPlane);
        pendingSmallReward = LVUPRewardMoney;
        pendingSmallDue = due;
        if (LVUPPlane) {
            LVUPPlane->SetActive(true);
            if (LVUPPlane->childCount() > 0)
                if (Image* first = LVUPPlane->GetChild(0)->GetComponent<Image>()) first->color.a = 0;
        }
        audio->PlayEffectFromRes("Sound/Clip/levelUp");
        auto seq = DOTween::Sequence();
        auto scaleAt = [&seq](float at, GameObject* g, float to) {
            if (g) seq->Insert(at, DOScale(g, to, 0.5f));
        };
        if (LVUPPlane) seq->Insert(0.0f, DOLocalMoveY(LVUPPlane, levelLocalY, 0.5f));
        scaleAt(0.5f, LevelImage, 1.0f);
        scaleAt(0.6f, LevelPlane, 1.0f);
        scaleAt(2.1f, LevelImage, 0.0f);  // a 1 s pause after the level, while the plane stays
        scaleAt(2.7f, FreeCreditsImage, 1.0f);
        scaleAt(2.8f, RewardMoneyPlane, 1.0f);
        Handle<GameObject> plane(LVUPPlane);
        Handle<UIBottomController> self(this);
        seq->SetLink(this);
        seq->InsertCallback(3.3f, [self, plane] {
            if (UIBottomController* bar = self.Get())
                bar->PayReward(bar->pendingSmallReward, bar->pendingSmallDue, plane.Get());
        });
        if (LVUPPlane) seq->Insert(4.3f, DOLocalMoveY(LVUPPlane, kHiddenPlaneY, 0.5f));
        seq->InsertCallback(4.8f, [plane] {
            if (GameObject* g = plane.Get()) g->SetActive(false);
        });
        smallRun_ = seq;
    }

    if (txtLevel) txtLevel->text = std::to_string(NowPlayerLevel);
    if (txtRewardMoney) txtRewardMoney->text = MyExtension::ToValue(LVUPRewardMoney);
    if (imgBlackBg) DOFade(imgBlackBg, 0.5f, 2.0f);
    CancelInvoke("CloseExtraLevelPlay");
    Invoke("CloseExtraLevelPlay", kExtraPlaneCloseSeconds, [this] { CloseExtraLevelPlay(); });
}

void UIBottomController::CloseExtraLevelPlay() {
    CancelInvoke("CloseExtraLevelPlay");
    const bool open = ExtraLVUPPlane && ExtraLVUPPlane->activeSelf();
    if (open) {
        if (AnimTool::instance)
            AnimTool::instance->ScaleClose(ExtraLVUPPlane, 0);
        else
            ExtraLVUPPlane->SetActive(false);
    }
    if (imgBlackBg) {
        DOTween::Complete(imgBlackBg);
        DOFade(imgBlackBg, 0.0f, 0.2f);
    }
    PayReward(pendingLargeReward, pendingLargeDue, ExtraLVUPPlane);
}
