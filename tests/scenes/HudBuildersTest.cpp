// The shared interface and the spin meter as templates: a copy's references all point into the copy, so
// the template itself is never touched by play, and the machine scene's own dispatcher and gem throw.
#include <gtest/gtest.h>

#include "../hud/HudFixture.h"
#include "bonus/SpecialRewardController.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "bonus/ThrowCoin.h"

namespace {
// Whether every object is inside root (or is root).
bool AllInside(const GameObject* root, std::initializer_list<const GameObject*> objects) {
    // A null entry fails just like an object from another tree, so each list below checks both
    // that a reference is wired and that it points into the copy. The answer does not say which
    // entry failed.
    for (const GameObject* g : objects)
        if (!g || !(g == root || g->IsChildOf(root))) return false;
    return true;
}
// Turns a component into its game object and passes null through, so an unwired reference reaches
// AllInside and fails there instead of crashing the test.
template <class T>
const GameObject* Of(const T* c) {
    return c ? c->gameObject : nullptr;
}
}  // namespace

// Adds nothing to HudTest; it only gives these tests a suite name of their own.
class HudBuildersTest : public HudTest {};

TEST_F(HudBuildersTest, ACopyOfTheSharedInterfaceRefersOnlyToItself) {
    MakeUI();
    engine().RunFrames(1);
    UITopController* top = Top();
    UIBottomController* bottom = Bottom();
    TipPanel* tips = Tips();
    // All of these are dereferenced below, so the test stops here if one is missing.
    ASSERT_TRUE(top && bottom && tips && AnimTool::instance && SpinButtonScript::instance &&
                SpecialRewardController::instance);
    // The root is the copy itself. A reference that Instantiate failed to redirect would still
    // point into the template, which is not under ui, and would fail here.
    EXPECT_TRUE(AllInside(ui, {Of(top), Of(top->LevelView), Of(top->LevelProgress), Of(top->TotalCoinsView),
                               Of(top->txtDiamond), top->CoinBox, top->GameUI, top->UTMask, Of(top->btnDiamond),
                               Of(top->btnAd), Of(top->btnMenu), Of(top->btnShop), Of(top->btnLobby),
                               Of(top->btnCloseMenu), top->objBtnPiggyFull}));
    // Being inside the tree does not prove that a field holds the right object, so this one is
    // also checked by name.
    EXPECT_EQ(top->CoinBox->name, "CoinBox");
    EXPECT_TRUE(AllInside(ui, {Of(bottom->WinCoinsText), Of(bottom->BetCoinsText), Of(bottom->FreeSpinView),
                               Of(bottom->ImagE), Of(bottom->AddBet), Of(bottom->ReduceBet), bottom->ChangeRewardLine,
                               Of(bottom->AddRewardLine), Of(bottom->SubRewardLine), Of(bottom->txtBetTip),
                               bottom->objBetTip, bottom->LVUPPlane, Of(bottom->NowLV), bottom->LevelImage,
                               bottom->LevelPlane, Of(bottom->RewardMoney), bottom->FreeCreditsImage,
                               bottom->RewardMoneyPlane, bottom->ExtraLVUPPlane, Of(bottom->txtLevel),
                               Of(bottom->txtRewardMoney), Of(bottom->imgBlackBg), Of(bottom->btnExtraCollect),
                               bottom->BigLVUPPanle}));
    // Reached through a method and not a field, and checked only for being there.
    EXPECT_NE(bottom->LineCountText(), nullptr);
    EXPECT_TRUE(AllInside(ui, {tips->objMask, tips->tipPanel, Of(tips->txtNormalTip), tips->miniTipPanel,
                               Of(tips->txtMiniTip), tips->winPanel, Of(tips->txtWinTip), Of(tips->txtWinCoins),
                               Of(tips->btnWinCollect), tips->rewardPanel, Of(tips->txtRewardTip), Of(tips->imgReward),
                               tips->funTipPanel, Of(tips->txtFunTip), Of(tips->btnFunOK), tips->tipParentRect,
                               Of(tips->txtTip), tips->accessParent, tips->objPiggyFullTipPanel,
                               tips->objPiggyRewardPanel, Of(tips->txtPiggyReward), tips->objPiggyPurchaseTip,
                               tips->objDailyFreespinPanel, Of(tips->txtDailyFreespinCount),
                               Of(tips->txtDailyFreespinBet), Of(tips->btnDailyFreespin), tips->objExitSliderTipPanel,
                               Of(tips->txtSliderRate), tips->adPanel, Of(tips->txtADReward)}));
    // A list of its own, so its entries are checked one by one; a null entry fails too.
    for (GameObject* a : tips->accessTrans) EXPECT_TRUE(AllInside(ui, {a}));
    SpinButtonScript* spin = SpinButtonScript::instance;
    EXPECT_TRUE(AllInside(ui, {Of(spin), Of(spin->ThisImage)}));
    // These four are checked only for being set, not for belonging to the tree.
    EXPECT_TRUE(spin->OnButtonNomal && spin->OnButtonDown && spin->OnButtonHold && spin->OnButtonAuto);
    EXPECT_TRUE(AllInside(ui, {Of(AnimTool::instance), Of(AnimTool::instance->mask), AnimTool::instance->coinGroup}));
    EXPECT_TRUE(AllInside(ui, {Of(SpecialRewardController::instance),
                               Of(SpecialRewardController::instance->imgTransition)}));
    // Every child of the interface's root stands at x = 0, as the machine expects to find them.
    for (const auto& child : ui->children()) EXPECT_EQ(child->localPosition.x, 0.0f) << child->name;
}

TEST_F(HudBuildersTest, ACopyOfTheSpinMeterRefersOnlyToItself) {
    SpinSlider* meter = MakeSpinSlider();
    // The meter is a template of its own, so its references are measured against its own object
    // and not against the shared interface.
    const GameObject* root = meter->gameObject;
    EXPECT_TRUE(AllInside(root, {Of(meter->imgFill), Of(meter->txtRate), Of(meter->psSliderFill), Of(meter->imgBox),
                                 meter->objReward, Of(meter->txtReward), meter->objRewardPanel, Of(meter->txtReward2),
                                 Of(meter->btnCollect)}));
    // This is the position in the world, not the one relative to the meter, so it holds wherever
    // the meter itself is placed.
    EXPECT_EQ(meter->objRewardPanel->position().xy(), Vector2(0, 0));  // the panel is in the middle of the canvas
}

TEST_F(HudBuildersTest, TheMachineSceneHasItsOwnDispatcherAndGemThrow) {
    // Opens the whole scene and not the bare machine, because a bare machine is built without a
    // dispatcher.
    ASSERT_TRUE(OpenMachine("New4HexbreaTheSnowQueen"));
    SpecialRewardController* dispatcher = SpecialRewardController::instance;
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_EQ(MC()->SRController, dispatcher);
    // The shared interface's own dispatcher made way for the scene's: one is left.
    EXPECT_EQ(ui, nullptr);
    // Counted through the whole tree of each root, with inactive objects included, so a second
    // dispatcher that was merely switched off would be found as well.
    int dispatchers = 0;
    for (const auto& root : SceneManager::ActiveScene()->roots())
        dispatchers += int(root->GetComponentsInChildren<SpecialRewardController>(true).size());
    EXPECT_EQ(dispatchers, 1);
    ASSERT_NE(ThrowCoin::instance, nullptr);
    EXPECT_NE(ThrowCoin::instance->EmeraldPrefab, nullptr);
    // The gem must be wired but inactive: it is there to be copied for a throw and must not show
    // in the scene itself.
    EXPECT_FALSE(ThrowCoin::instance->EmeraldPrefab->activeInHierarchy());
}
