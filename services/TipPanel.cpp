/*
 * Holds the single shared pointer to the live panel and, when the panel is copied, points the
 * copy's references at the objects they stand for in the new tree. Awake publishes the pointer and
 * OnDestroy withdraws it, so code that reaches the panel through instance must expect null outside
 * that span.
 */
#include "services/TipPanel.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "rewards/RewardData.h"

TipPanel* TipPanel::instance = nullptr;

void TipPanel::Awake() { instance = this; }
void TipPanel::Start() {}
// The check matters when a second panel has already replaced this one in Awake: destroying the
// older panel must not clear the pointer to the newer one.
void TipPanel::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Each pointer is passed through the map and replaced by its answer. A reference field added to
// the class needs a line here too, or a copy would go on driving the original's object through it.
void TipPanel::RemapReferences(const CloneMap& map) {
    objMask = map.Remap(objMask);
    tipPanel = map.Remap(tipPanel);
    txtNormalTip = map.Remap(txtNormalTip);
    miniTipPanel = map.Remap(miniTipPanel);
    txtMiniTip = map.Remap(txtMiniTip);
    winPanel = map.Remap(winPanel);
    txtWinTip = map.Remap(txtWinTip);
    txtWinCoins = map.Remap(txtWinCoins);
    btnWinCollect = map.Remap(btnWinCollect);
    rewardPanel = map.Remap(rewardPanel);
    txtRewardTip = map.Remap(txtRewardTip);
    imgReward = map.Remap(imgReward);
    funTipPanel = map.Remap(funTipPanel);
    txtFunTip = map.Remap(txtFunTip);
    btnFunOK = map.Remap(btnFunOK);
    tipParentRect = map.Remap(tipParentRect);
    txtTip = map.Remap(txtTip);
    accessParent = map.Remap(accessParent);
    // The loop variable is a reference to the pointer, so the assignment changes the stored entry
    // and not a temporary.
    for (auto*& g : accessTrans) g = map.Remap(g);
    randAccess = map.Remap(randAccess);
    objPiggyFullTipPanel = map.Remap(objPiggyFullTipPanel);
    objPiggyRewardPanel = map.Remap(objPiggyRewardPanel);
    txtPiggyReward = map.Remap(txtPiggyReward);
    objPiggyPurchaseTip = map.Remap(objPiggyPurchaseTip);
    objDailyFreespinPanel = map.Remap(objDailyFreespinPanel);
    txtDailyFreespinCount = map.Remap(txtDailyFreespinCount);
    txtDailyFreespinBet = map.Remap(txtDailyFreespinBet);
    btnDailyFreespin = map.Remap(btnDailyFreespin);
    objExitSliderTipPanel = map.Remap(objExitSliderTipPanel);
    txtSliderRate = map.Remap(txtSliderRate);
    adPanel = map.Remap(adPanel);
    txtADReward = map.Remap(txtADReward);
}

void TipPanel::ShowPanel(GameObject* panel, bool isTrue) {}
// Opening and closing share ShowPanel and differ only in the flag, so a change made there reaches
// both.
void TipPanel::OpenPanel(GameObject* panel) { ShowPanel(panel, true); }
void TipPanel::ClosePanel(GameObject* panel) { ShowPanel(panel, false); }
void TipPanel::ShowTipPanelWithString(const std::string& tip) {}
void TipPanel::ShowMiniTipPanelWithString(const std::string& tip, const GameObject* transTarPos) {}
void TipPanel::ShowWinPanelWithString(bool isTrue, int64_t winCoins, const std::string& tip) {}
void TipPanel::ShowRewardTipPanelWithString(const RewardData& rewardData, const std::string& tip) {}
// The callback is moved into tempFun and not run here. A second call replaces the one kept before
// it.
void TipPanel::ShowFunTipPanelWithString(const std::string& tip, CallBack fun) { tempFun = std::move(fun); }
void TipPanel::OnBtnFunOK() {}
void TipPanel::ShowBannerTip(const std::string& tip, float showTime) {}
void TipPanel::ShowAccess(float delayTime, int accessIndex) {}
void TipPanel::ShowPiggyFullTipPanel(bool isTrue) {}
void TipPanel::ShowPiggyRewardPanel(bool isTrue) {}
void TipPanel::UpdatePiggyReward(int64_t reward) {}
void TipPanel::ShowDailyFreespinPanel(bool isTrue) {}
void TipPanel::OnBtnStartDailyFreespin() {}
void TipPanel::ShowExitSliderTipPanel(bool isTrue) {}
void TipPanel::OnBtnExit() {}
void TipPanel::ShowAdPanel(bool isTrue) {}
