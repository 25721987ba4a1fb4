/*
 * Runs the game's pop-ups: messages, wins, rewards, the piggy bank, daily free spins, the exit
 * question and the video offer, along with a sliding banner and brief pictures. Start hides them
 * and binds their buttons. Dialogs open in one of two ways: ShowPanel also switches the shared
 * mask, while ScaleShow leaves it alone, so a panel has to be closed the way it was opened. Both
 * animate through AnimTool when it exists and otherwise just switch the object. Timer and tween
 * callbacks hold handles, because their targets may be gone when they run.
 */
#include "hud/TipPanel.h"

#include <algorithm>

#include "machine/MachineController.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "services/MissionsManager.h"
#include "profile/DataManager.h"
#include "services/MyExtension.h"
#include "hud/SpinSlider.h"
#include "hud/UITopController.h"
#include "rewards/RewardData.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"

TipPanel* TipPanel::instance = nullptr;

namespace {
constexpr float kMiniTipSeconds = 3.0f;
constexpr float kPurchaseTipSeconds = 3.0f;
constexpr int kCountSteps = 25;
// Where the banner rests when unseen. ShowBannerTip slides it from here to {0, 0} and back.
const Vector2 kBannerHidden{0, 200};

// An empty message stands for the panel's standard text.
std::string Or(const std::string& text, const char* fallback) { return text.empty() ? std::string(fallback) : text; }
void Hide(GameObject* g) {
    if (g) g->SetActive(false);
}
}  // namespace

void TipPanel::Awake() {
    instance = this;
    DailyFreeSpinOffer::current = this;
}

// Each pointer is cleared only if it still names this object, so a newer panel that has taken over
// stays registered.
void TipPanel::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (DailyFreeSpinOffer::current == this) DailyFreeSpinOffer::current = nullptr;
}

void TipPanel::References(ReferenceVisitor& v) {
    REFERENCES(v, objMask, tipPanel, txtNormalTip, miniTipPanel, txtMiniTip, winPanel, txtWinTip, txtWinCoins,
               btnWinCollect, rewardPanel, txtRewardTip, imgReward, funTipPanel, txtFunTip, btnFunOK, tipParentRect,
               txtTip, accessParent, accessTrans, randAccess, objPiggyFullTipPanel, objPiggyRewardPanel, txtPiggyReward,
               objPiggyPurchaseTip, objDailyFreespinPanel, txtDailyFreespinCount, txtDailyFreespinBet, btnDailyFreespin,
               objExitSliderTipPanel, txtSliderRate, txtExitLine, adPanel, txtADReward);
}

// Looks for the close button at any depth below the panel; a panel without one is left as it is.
void TipPanel::BindClose(GameObject* panel, std::function<void()> close) {
    if (!panel) return;
    if (GameObject* g = panel->FindDeep(kCloseButtonName))
        BindClick(g->GetComponent<Button>(), this, std::move(close));
}

void TipPanel::Start() {
    gameObject->localPosition = Vector3::zero();
    // Pictures assigned beforehand take precedence; the parent's children are used only when the
    // list is empty.
    if (accessTrans.empty() && accessParent)
        for (const auto& child : accessParent->children()) accessTrans.push_back(child.get());
    // Hidden by scale, not by SetActive: DelayShowAccess only animates scale and alpha and never
    // activates the object.
    for (GameObject* access : accessTrans)
        if (access) access->localScale = Vector3::zero();
    if (tipParentRect) {
        tipParentRect->SetAnchoredPosition(kBannerHidden);
        tipParentRect->SetActive(false);
    }
    for (GameObject* g : {objMask, tipPanel, miniTipPanel, winPanel, rewardPanel, funTipPanel, objPiggyRewardPanel,
                          objPiggyPurchaseTip})
        Hide(g);
    // These panels are also moved to their parent's origin, wherever they were placed in the
    // layout.
    for (GameObject* g : {objDailyFreespinPanel, objPiggyFullTipPanel, objExitSliderTipPanel, adPanel}) {
        if (!g) continue;
        g->localPosition = Vector3::zero();
        g->SetActive(false);
    }

    BindClose(tipPanel, [this] { ClosePanel(tipPanel); });
    // The mini tip opens without the mask, so hiding the object is enough. The panels opened
    // through ShowPanel must close through it too, or the mask would stay up.
    BindClose(miniTipPanel, [this] { Hide(miniTipPanel); });
    BindClose(winPanel, [this] { ShowPanel(winPanel, false); });
    BindClose(rewardPanel, [this] { ClosePanel(rewardPanel); });
    BindClose(objPiggyFullTipPanel, [this] { ShowPiggyFullTipPanel(false); });
    BindClose(objPiggyRewardPanel, [this] { ShowPiggyRewardPanel(false); });
    BindClose(objExitSliderTipPanel, [this] { ShowExitSliderTipPanel(false); });
    BindClose(adPanel, [this] { ShowAdPanel(false); });
    BindClick(btnWinCollect, this, [this] { ShowPanel(winPanel, false); });
    BindClick(btnDailyFreespin, this, [this] { OnBtnStartDailyFreespin(); });
    if (objExitSliderTipPanel)
        if (GameObject* g = objExitSliderTipPanel->FindDeep(kExitButtonName))
            BindClick(g->GetComponent<Button>(), this, [this] { OnBtnExit(); });
    if (adPanel)
        if (Button* watch = adPanel->GetComponentInChildren<Button>(true); watch && watch->gameObject->name != kCloseButtonName)
            BindClick(watch, this, [] {
                // The reward is asked for at the press, not when the button is bound; without
                // GetRewardCoins it is 0.
                if (ShowRewardVideo) ShowRewardVideo(GetRewardCoins ? GetRewardCoins() : 0);
            });
}

// ---- opening and closing ------------------------------------------------------------------------

void TipPanel::ScaleOpen(GameObject* panel, bool sound) {
    if (!panel) return;
    if (AnimTool::instance)
        AnimTool::instance->ScaleOpen(panel, 0, sound);
    else
        panel->SetActive(true);
}

void TipPanel::ScaleClose(GameObject* panel) {
    if (!panel) return;
    if (AnimTool::instance)
        AnimTool::instance->ScaleClose(panel, 0);
    else
        panel->SetActive(false);
}

void TipPanel::ScaleShow(GameObject* panel, bool isTrue) {
    if (!panel) return;
    if (AnimTool::instance)
        AnimTool::instance->ScaleShow(panel, isTrue);
    else
        panel->SetActive(isTrue);
}

void TipPanel::ShowPanel(GameObject* panel, bool isTrue) {
    if (!panel) return;
    // Ends a tween still running on the panel, so that a close in progress does not work against a
    // new open.
    DOTween::Complete(panel);
    if (isTrue)
        ScaleOpen(panel, false);
    else
        ScaleClose(panel);
    // The mask is shared by the panels shown here and follows the latest call.
    if (objMask) objMask->SetActive(isTrue);
}

void TipPanel::OpenPanel(GameObject* panel) { ShowPanel(panel, true); }
void TipPanel::ClosePanel(GameObject* panel) { ShowPanel(panel, false); }

// ---- messages -----------------------------------------------------------------------------------

void TipPanel::ShowTipPanelWithString(const std::string& tip) {
    if (txtNormalTip) txtNormalTip->text = Or(tip, oriTip);
    ShowPanel(tipPanel, true);
}

void TipPanel::ShowMiniTipPanelWithString(const std::string& tip, const GameObject* transTarPos) {
    if (!miniTipPanel) return;
    if (txtMiniTip) txtMiniTip->text = Or(tip, oriMiniTip);
    // The tip stands one kWorldUnit above the given object, or at its anchor when there is none.
    if (transTarPos)
        miniTipPanel->SetPosition(transTarPos->position() + Vector3(0, AnimTool::kWorldUnit, 0));
    else
        miniTipPanel->SetAnchoredPosition({0, 0});
    ScaleOpen(miniTipPanel, true);
    Handle<GameObject> panel(miniTipPanel);
    // Restarts the clock: a tip shown at 0 s and replaced at 2 s hides at 5 s, not at 3 s.
    CancelInvoke("HideMiniTip");
    Invoke("HideMiniTip", kMiniTipSeconds, [panel] { Hide(panel.Get()); });
}

// Plays the win in steps, each started by the end of the one before: the title swells and settles,
// the amount counts up from 0, then the collect button pops in. Closing sets the title text and
// stops there, without starting the steps.
void TipPanel::ShowWinPanelWithString(bool isTrue, int64_t winCoins, const std::string& tip) {
    if (txtWinTip) txtWinTip->text = Or(tip, oriWinTip);
    ShowPanel(winPanel, isTrue);
    if (!isTrue) return;
    if (txtWinCoins) txtWinCoins->text = "0";
    Handle<Button> collect(btnWinCollect);
    // Hidden until showCollect runs, so the button appears only after the amount has been counted.
    if (btnWinCollect) btnWinCollect->gameObject->SetActive(false);
    auto showCollect = [collect] {
        Button* b = collect.Get();
        if (!b) return;
        GameObject* g = b->gameObject;
        g->localScale = Vector3::zero();
        g->SetActive(true);
        DOScale(g, 1.0f, 0.3f)->SetDelay(0.3f)->SetEase(Ease::OutBack);
    };
    Handle<Text> amount(txtWinCoins);
    auto count = [amount, winCoins, showCollect] {
        Text* t = amount.Get();
        if (t && AnimTool::instance) {
            AnimTool::instance->ChangeValue(t, winCoins, kCountSteps, showCollect);
            return;
        }
        // Without AnimTool the full amount appears at once. The button must follow even when the
        // amount text is missing, because it would otherwise stay hidden.
        if (t) t->text = MyExtension::ToStringN0(winCoins);
        showCollect();
    };
    // With no title there is no tween whose end could start the count, so it starts directly.
    if (!txtWinTip) {
        count();
        return;
    }
    GameObject* title = txtWinTip->gameObject;
    DOTween::Complete(title);
    DOScale(title, 2.0f, 0.5f);
    // The delay equals the length of the growth to 2.0, so the title is back at 1.0 after 0.8 s,
    // and only then does the count begin.
    DOScale(title, 1.0f, 0.3f)->SetDelay(0.5f)->SetEase(Ease::OutBack)->OnComplete(count);
}

void TipPanel::ShowRewardTipPanelWithString(const RewardData& rewardData, const std::string& tip) {
    // Without a tip the text is the reward's amount behind a multiplication sign.
    if (txtRewardTip) txtRewardTip->text = tip.empty() ? "\u00d7" + MyExtension::ToValue2(rewardData.num) : tip;
    // A reward without a picture leaves the previous one in place.
    if (imgReward && rewardData.sprReward) imgReward->SetSprite(rewardData.sprReward);
    ShowPanel(rewardPanel, true);
}

void TipPanel::ShowFunTipPanelWithString(const std::string& tip, CallBack fun) {
    if (txtFunTip) txtFunTip->text = Or(tip, oriTip);
    // One pending action: a new message replaces the one before.
    tempFun = std::move(fun);
    ShowPanel(funTipPanel, true);
    if (btnFunOK) {
        // The button is bound again at each showing; without clearing, one press would call the
        // handler once for every earlier showing as well.
        btnFunOK->onClick.Clear();
        BindClick(btnFunOK, this, [this] { OnBtnFunOK(); });
    }
}

void TipPanel::OnBtnFunOK() {
    ClosePanel(funTipPanel);
    // Taken out first: a second press while the panel shrinks finds nothing to run again.
    CallBack fun = std::move(tempFun);
    tempFun = nullptr;
    // Runs last because the action may itself call ShowFunTipPanelWithString: closing the panel or
    // clearing tempFun after it would undo that new message.
    if (fun) fun();
}

void TipPanel::ShowBannerTip(const std::string& tip, float showTime) {
    if (!isCanShowTip || !tipParentRect) return;
    // A banner's sequence ends by hiding the object, so an earlier one is completed before
    // SetActive(true); the other way round it could hide the new banner.
    DOTween::Complete(tipParentRect);
    tipParentRect->SetActive(true);
    if (txtTip) txtTip->text = Or(tip, oriTip);
    Handle<GameObject> banner(tipParentRect);
    // Half a second in, showTime at rest, half a second out: a showTime of 2 takes 3 seconds in
    // all. A negative showTime counts as 0. SetTarget ties the sequence to the banner, so that the
    // Complete above can find it.
    DOTween::Sequence()
        ->Append(DOAnchorPos(tipParentRect, {0, 0}, 0.5f))
        ->AppendInterval(std::max(0.0f, showTime))
        ->Append(DOAnchorPos(tipParentRect, kBannerHidden, 0.5f))
        ->AppendCallback([banner] { Hide(banner.Get()); })
        ->SetTarget(tipParentRect);
}

void TipPanel::ShowAccess(float delayTime, int accessIndex) {
    // The previous picture is finished first, object and image separately, since the scale tweens
    // run on the one and the fades on the other.
    if (randAccess) {
        DOTween::Complete(randAccess);
        if (Image* img = randAccess->GetComponent<Image>()) DOTween::Complete(img);
    }
    if (accessTrans.empty()) return;
    const int last = static_cast<int>(accessTrans.size()) - 1;
    // An index out of range is pulled to the nearest end: with four pictures, 9 shows the last and
    // -1 the first.
    randAccess = accessTrans[static_cast<size_t>(std::clamp(accessIndex, 0, last))];
    // Only one showing may be pending; a new call drops one that is still waiting out its delay.
    if (accessRoutine_) StopCoroutine(accessRoutine_);
    accessRoutine_ = StartCoroutine(DelayShowAccess(randAccess, delayTime), "DelayShowAccess");
}

Routine TipPanel::DelayShowAccess(GameObject* access, float delayTime) {
    Handle<GameObject> shown(access);
    if (delayTime > 0) co_await WaitSeconds(delayTime);
    // The picture may have been destroyed during the wait, so it is fetched again before use.
    GameObject* g = shown.Get();
    if (!g) co_return;
    DOTween::Complete(g);
    Image* img = g->GetComponent<Image>();
    if (img) {
        DOTween::Complete(img);
        DOFade(img, 1.0f, 0.1f);
    }
    g->localScale = Vector3::one() * 0.8f;
    DOScale(g, 1.0f, 0.3f)->SetDelay(0.1f);
    DOScale(g, 1.2f, 0.5f)->SetDelay(0.8f);
    if (img) DOFade(img, 0.0f, 0.5f)->SetDelay(0.8f);
}

// ---- piggy bank ---------------------------------------------------------------------------------

void TipPanel::ShowPiggyFullTipPanel(bool isTrue) { ScaleShow(objPiggyFullTipPanel, isTrue); }

void TipPanel::ShowPiggyRewardPanel(bool isTrue) {
    // Closing the reward panel also brings up the purchase tip. Start binds no close button for
    // that tip, so its closing is ordered right here.
    if (!isTrue && objPiggyPurchaseTip) {
        ScaleOpen(objPiggyPurchaseTip, true);
        if (AnimTool::instance)
            AnimTool::instance->ScaleClose(objPiggyPurchaseTip, kPurchaseTipSeconds);
        else
            Hide(objPiggyPurchaseTip);
    }
    ScaleShow(objPiggyRewardPanel, isTrue);
}

void TipPanel::UpdatePiggyReward(int64_t reward) {
    if (txtPiggyReward) txtPiggyReward->text = MyExtension::ToStringN0(reward);
}

// ---- daily free spins ---------------------------------------------------------------------------

void TipPanel::ShowDailyFreespinPanel(bool isTrue) {
    // The texts are read from the profile at each opening and show 0 without one. The button is
    // switched back on here because the start press turns it off.
    if (isTrue) {
        DataManager* data = DataManager::Instance();
        const int32_t count = data ? data->dailyFreespinCount : 0;
        const int32_t bet = data ? data->dailyFreespinBet : 0;
        if (txtDailyFreespinCount) txtDailyFreespinCount->text = "FreespinCount: " + std::to_string(count);
        if (txtDailyFreespinBet) txtDailyFreespinBet->text = "FreespinBet: " + MyExtension::ToValue(int64_t{bet});
        if (btnDailyFreespin) btnDailyFreespin->interactable = true;
    }
    ScaleShow(objDailyFreespinPanel, isTrue);
}

void TipPanel::OnBtnStartDailyFreespin() {
    // Pressed once per offer: the button stays off until the offer is shown again.
    if (btnDailyFreespin) {
        if (!btnDailyFreespin->interactable) return;
        btnDailyFreespin->interactable = false;
    }
    ScaleShow(objDailyFreespinPanel, false);
    DataManager* data = DataManager::Instance();
    MachineController* mc = MachineController::curMachine;
    // With no profile, no machine or no spins left, the press only closes the offer.
    if (data && mc && data->dailyFreespinCount > 0) {
        // Set before OneSpin, so that the first spin already belongs to the free series.
        mc->FreeSpinTime = data->dailyFreespinCount;
        mc->OneSpin();
    }
    if (Camera* camera = Camera::main()) camera->RadialBlur(1.5f, 0.05f, {0, 0});
}

// ---- leaving the spin meter ---------------------------------------------------------------------

void TipPanel::ShowExitSliderTipPanel(bool isTrue) {
    if (isTrue) {
        // With spins on the meter it says what leaving loses; with none it only asks.
        const int32_t spins = SpinSlider::instance ? SpinSlider::instance->spinCount : 0;
        if (txtSliderRate) {
            // Twelve spins read "12/30"; at zero the rate is hidden.
            txtSliderRate->text = std::to_string(spins) + "/" + std::to_string(SpinSlider::FULL_NEED_COUNT);
            txtSliderRate->gameObject->SetActive(spins > 0);
        }
        if (txtExitLine) txtExitLine->text = spins > 0 ? kExitLoses : kExitAsks;
    }
    ScaleShow(objExitSliderTipPanel, isTrue);
}

// Spins on an unfilled meter are given up by leaving, while a reward already earned is paid by
// SpinSlider::OnDestroy.
void TipPanel::OnBtnExit() {
    ShowExitSliderTipPanel(false);
    if (MissionsManager* missions = MissionsManager::Instance())
        missions->LoadLevel(MissionLevel::LobbyScene);
}

// ---- video offer --------------------------------------------------------------------------------

void TipPanel::ShowAdPanel(bool isTrue) {
    if (isTrue) {
        // Asked here only for the text; the watch button asks again when pressed.
        if (txtADReward) txtADReward->text = MyExtension::ToStringN0(GetRewardCoins ? GetRewardCoins() : 0);
        AudioManager::Instance()->PlayEffectFromRes("Sound/Clip/Sound/pa");
    } else if (UITopController* top = UITopController::instance; top && top->btnAd) {
        // On closing, the top bar's video button stays visible only if another video is ready. An
        // unset HasRewardVideo counts as none.
        top->btnAd->gameObject->SetActive(UITopController::HasRewardVideo && UITopController::HasRewardVideo());
    }
    ScaleShow(adPanel, isTrue);
}
