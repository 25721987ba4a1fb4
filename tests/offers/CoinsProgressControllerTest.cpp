// The piggy bank: fed by every paid spin up to a cap that follows the level, full once with its message,
// broken open through its purchase in one step of the profile, never sold empty.
#include <gtest/gtest.h>

#include "../hud/HudFixture.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/StateReport.h"
#include "offers/CoinsProgressController.h"
#include "store/IAPManager.h"
#include "store/UIShopPanel.h"

namespace {

// The full-message flag and the cap are static, so they outlive the panel and would leak from one
// test into the next. The fixture therefore resets them itself and gives each test level 1, a cap
// of 20000 and an empty bank.
class PiggyBankTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        CoinsProgressController::isFullTip = false;
        SetLevel(1);
        Data()->SetPiggyBankCoins(0);
    }
    void TearDown() override {
        CoinsProgressController::isFullTip = false;
        HudTest::TearDown();
    }
    void SetLevel(int level) {
        Data()->SetPlayerLevel(level);
        // The cap is a stored value, so it is recomputed right after the level changes. Tests go
        // through this helper to keep level and cap in step before they fill the bank.
        UIShopPanel::SetMaxPiggyBankCoins();
    }
    CoinsProgressController* Piggy() {
        // The UI is built on first use and then reused. The frame lets the new panel start, which
        // is when it subscribes to the machine, so a test that needs this link must open its
        // machine before its first call here.
        if (!ui) {
            MakeUI();
            engine().RunFrames(1);
        }
        return CoinsProgressController::instance;
    }
    bool FullTipShown() { return Tips()->objPiggyFullTipPanel->activeSelf(); }
    // What the purchase bridge does with a completed purchase of the bank.
    bool BuyTheBank() {
        // The amount is read once, before the transaction, because applying the grant empties the
        // bank it is read from. An empty bank returns here without touching the profile.
        const IAPManager::ProductGrant grant = CoinsProgressController::PiggyGrant();
        const int64_t coins = grant.coins();
        if (coins <= 0) return false;
        // Credit and emptying share one transaction: if the write fails, neither the payment nor
        // the emptying remains. The grant's follow-up runs after a stored purchase and is skipped
        // otherwise.
        const bool stored = Data()->Atomically([&] {
            Data()->Credit(coins, CoinFlow::Purchase);
            grant.apply();
        });
        if (stored) grant.after();
        return stored;
    }
};

TEST_F(PiggyBankTest, APaidSpinDropsNinetyPercentOfItsBetIntoTheBank) {
    // The cap of level 10 (50000) holds a bet of 30000's share whole.
    SetLevel(10);
    MachineController* mc = OpenBareMachine("New1VamoTheElfOfTheRose");
    ASSERT_NE(mc, nullptr);
    // The bet is set directly and the coins inserted without a spin, so the balance changes by the
    // share of this one bet.
    mc->BetCoinsNow = 30000;
    mc->InsertCoins();
    EXPECT_EQ(Data()->PiggyBankCoins(), 27000);
    mc->BetCoinsNow = 33;
    mc->InsertCoins();
    EXPECT_EQ(Data()->PiggyBankCoins(), 27000 + 29);  // 29.7 truncated
}

TEST_F(PiggyBankTest, TheCapFollowsTheLevel) {
    // The pairs 9/10, 39/40 and 49/50 sit on both sides of each step, so a boundary shifted by one
    // level fails here.
    const struct {
        int level;
        int64_t cap;
    } cases[] = {{1, 20000}, {9, 20000}, {10, 50000}, {39, 50000}, {40, 180000}, {49, 180000}, {50, 280000}, {59, 280000}};
    for (const auto& c : cases) {
        SetLevel(c.level);
        EXPECT_EQ(CoinsProgressController::maxCoins, c.cap) << c.level;
        // Comparing addresses proves that both names are one variable, so a cap written through
        // one class is the cap read through the other.
        EXPECT_EQ(&CoinsProgressController::maxCoins, &PiggyBankCap::maxCoins);
    }
}

TEST_F(PiggyBankTest, AtLevelNineTheBankStopsAtItsCapAndSaysSoOnce) {
    SetLevel(9);
    CoinsProgressController* piggy = Piggy();
    EXPECT_EQ(piggy->txtMaxCoins->text, "MAX: 20,000");
    EXPECT_FALSE(FullTipShown());
    Data()->SetPiggyBankCoins(19000);
    piggy->UpdateCoins();
    EXPECT_EQ(piggy->SaveCoinsNow->text, "19,000");
    // 19000 of 20000 fills 0.95 of the bar.
    EXPECT_FLOAT_EQ(piggy->imgProgress->fillAmount, 0.95f);
    EXPECT_FALSE(FullTipShown());
    EXPECT_FALSE(Top()->objBtnPiggyFull->activeSelf());

    // The first round gives 19900, the second would give 20800 and is cut to 20000, where the rest
    // stay. The panel is not refreshed inside the loop, so the limit is held by the balance setter
    // itself.
    for (int spin = 0; spin < 5; ++spin) {
        Data()->SetPiggyBankCoins(Data()->PiggyBankCoins() + 900);
        EXPECT_LE(Data()->PiggyBankCoins(), 20000);
    }
    piggy->UpdateCoins();
    EXPECT_EQ(piggy->SaveCoinsNow->text, "20,000");
    EXPECT_TRUE(FullTipShown());
    EXPECT_TRUE(CoinsProgressController::isFullTip);
    EXPECT_TRUE(Top()->objBtnPiggyFull->activeSelf());
    // Closed, the message does not come back at the next refreshes of this run.
    Tips()->ShowPiggyFullTipPanel(false);
    engine().RunFrames(60);
    piggy->UpdateCoins();
    piggy->UpdateCoins();
    engine().RunFrames(5);
    EXPECT_FALSE(FullTipShown());

    // Level 10 raises the cap: the bank fills on to 50000 and is no longer full.
    SetLevel(10);
    piggy->UpdateCoins();
    EXPECT_EQ(piggy->txtMaxCoins->text, "MAX: 50,000");
    EXPECT_FALSE(Top()->objBtnPiggyFull->activeSelf());
    // 20000 carried over plus 27000 makes 47000, under the new cap. The same amount again would
    // make 74000 and is cut to 50000.
    Data()->SetPiggyBankCoins(Data()->PiggyBankCoins() + 27000);
    EXPECT_EQ(Data()->PiggyBankCoins(), 47000);
    Data()->SetPiggyBankCoins(Data()->PiggyBankCoins() + 27000);
    EXPECT_EQ(Data()->PiggyBankCoins(), 50000);
}

TEST_F(PiggyBankTest, TheMachineRefreshesTheBankWhenItComesToRest) {
    SetLevel(9);
    MachineController* mc = OpenBareMachine("New1VamoTheElfOfTheRose");
    ASSERT_NE(mc, nullptr);
    // The panel subscribes to the machine that is there when it starts.
    CoinsProgressController* piggy = Piggy();
    Data()->SetPiggyBankCoins(20000);
    // Raising the idle event stands in for a finished spin. The test never calls UpdateCoins, so
    // the new text and flag must come through the panel's subscription.
    mc->Dele_Idle.Raise();
    EXPECT_TRUE(CoinsProgressController::isFullTip);
    EXPECT_EQ(piggy->SaveCoinsNow->text, "20,000");
}

TEST_F(PiggyBankTest, TheBarsPiggyButtonOpensThePanelWithTheCapRecomputed) {
    SetLevel(12);
    CoinsProgressController* piggy = Piggy();
    ASSERT_EQ(Top()->PiggyUI, piggy->objPanel);
    CoinsProgressController::maxCoins = 1;  // stale
    // The wrong cap of 1 must be gone after the tap: opening works it out again from level 12,
    // which gives 50000.
    Tap(Top()->btnPiggy);
    engine().RunFrames(30);
    EXPECT_TRUE(piggy->objPanel->activeSelf());
    EXPECT_TRUE(Top()->UTMask->activeSelf());
    EXPECT_EQ(CoinsProgressController::maxCoins, 50000);
    EXPECT_EQ(piggy->txtMaxCoins->text, "MAX: 50,000");
    Tap(piggy->btnClose);
    engine().RunFrames(30);
    EXPECT_FALSE(piggy->objPanel->activeSelf());
    EXPECT_FALSE(Top()->UTMask->activeSelf());
}

TEST_F(PiggyBankTest, BreakingPaysTheBalanceShownAndLeavesTheBankEmpty) {
    // Both passes share one UI, so each must leave it ready for the next. The purchase clears the
    // full flag, which lets the message appear again in the second pass, and the end of the loop
    // closes the reward panel and removes the camera.
    for (bool panelOpen : {false, true}) {
        SCOPED_TRACE(panelOpen);
        SetLevel(9);
        CoinsProgressController* piggy = Piggy();
        // The camera has to exist before the purchase, since the break shakes it.
        auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        Data()->SetPiggyBankCoins(20000);
        piggy->UpdateCoins();
        Tips()->ShowPiggyFullTipPanel(false);
        if (panelOpen) piggy->ShowPanel(true);
        engine().RunFrames(30);
        ASSERT_EQ(piggy->SaveCoinsNow->text, "20,000");
        ASSERT_TRUE(CoinsProgressController::IsBreakable());
        ASSERT_TRUE(piggy->btnBreak->interactable);
        // Taken inside the loop because the first pass has already added 20000.
        const int64_t coins = Data()->TotalCoins();

        ASSERT_TRUE(BuyTheBank());
        EXPECT_EQ(Data()->TotalCoins(), coins + 20000);
        EXPECT_EQ(Data()->PiggyBankCoins(), 0);
        // Reads the stored text, so the emptied balance is checked in the saved profile as well as
        // in memory.
        EXPECT_EQ(PlayerPrefs::GetString(DataManager::kPiggyBankCoinsKey), "0");
        EXPECT_FALSE(CoinsProgressController::isFullTip);
        EXPECT_FALSE(Top()->objBtnPiggyFull->activeSelf());
        EXPECT_EQ(piggy->SaveCoinsNow->text, "0");
        // The reward text keeps the amount paid out although the balance is already 0.
        EXPECT_EQ(Tips()->txtPiggyReward->text, "20,000");
        EXPECT_TRUE(Tips()->objPiggyRewardPanel->activeSelf());
        EXPECT_TRUE(camera->HasEffect(Camera::EffectKind::Shake));
        engine().RunFrames(30);
        EXPECT_FALSE(piggy->objPanel->activeSelf());
        // Empty now: nothing more to sell.
        EXPECT_FALSE(CoinsProgressController::IsBreakable());
        EXPECT_FALSE(BuyTheBank());
        EXPECT_EQ(Data()->TotalCoins(), coins + 20000);
        Tips()->ShowPiggyRewardPanel(false);
        Object::DestroyImmediate(camera->gameObject);
    }
}

TEST_F(PiggyBankTest, AnEmptyBankIsNotSold) {
    CoinsProgressController* piggy = Piggy();
    EXPECT_EQ(Data()->PiggyBankCoins(), 0);
    EXPECT_EQ(CoinsProgressController::PiggyGrant().coins(), 0);
    // The panel is alive here, so it is the zero balance that stops the sale.
    EXPECT_FALSE(IAPManager::IsSellable(ProductId::zel_piggybank_2p9));
    EXPECT_FALSE(piggy->btnBreak->interactable);
    LogCapture log;
    // Calling the handler directly bypasses the disabled button and checks that the handler
    // refuses an empty bank by itself.
    piggy->OnBtnBreak();
    EXPECT_TRUE(log.Contains("the piggy bank is empty"));
    EXPECT_FALSE(log.Contains("Purchase"));
    Data()->SetPiggyBankCoins(10);
    // The button's state is brought up to date by this refresh; a balance of 10 is already enough
    // to sell.
    piggy->UpdateCoins();
    EXPECT_TRUE(piggy->btnBreak->interactable);
    EXPECT_TRUE(IAPManager::IsSellable(ProductId::zel_piggybank_2p9));
}

TEST_F(PiggyBankTest, ABreakTheProfileRefusesNeitherPaysNorEmpties) {
    Piggy();
    Data()->SetPiggyBankCoins(5000);
    const int64_t coins = Data()->TotalCoins();
    // With 5000 in the bank the purchase gets past the empty check, so the refusal comes from the
    // failed write.
    PlayerPrefs::Store().FailNextWrites(1);
    LogCapture log;
    EXPECT_FALSE(BuyTheBank());
    EXPECT_EQ(Data()->TotalCoins(), coins);
    EXPECT_EQ(Data()->PiggyBankCoins(), 5000);
    EXPECT_FALSE(Tips()->objPiggyRewardPanel->activeSelf());
}

TEST_F(PiggyBankTest, TheGrantIsTheBanksWhileItsPanelLives) {
    Piggy();
    Data()->SetPiggyBankCoins(700);
    EXPECT_TRUE(IAPManager::IsSellable(ProductId::zel_piggybank_2p9));
    const nlohmann::json state = StateReport::Capture()["piggyBank"];
    EXPECT_EQ(state["balance"], 700);
    EXPECT_EQ(state["cap"], 20000);
    EXPECT_EQ(state["full"], false);
    EXPECT_EQ(state["fullTipShown"], false);
    EXPECT_EQ(state["breakable"], true);
    // The balance is still 700, so the sale ends because the panel is gone. Clearing the pointer
    // keeps Piggy() from taking the destroyed UI for a live one.
    Object::DestroyImmediate(ui);
    ui = nullptr;
    EXPECT_FALSE(IAPManager::IsSellable(ProductId::zel_piggybank_2p9));
}

TEST_F(PiggyBankTest, TheAutoplayClosesTheFullMessage) {
    CoinsProgressController* piggy = Piggy();
    EXPECT_EQ(piggy->AutoPlayChoiceCount(), 0);
    Data()->SetPiggyBankCoins(20000);
    piggy->UpdateCoins();
    engine().RunFrames(30);
    // The open message is the one choice offered to the autoplay; choosing it closes the message
    // and brings the count back to 0.
    ASSERT_EQ(piggy->AutoPlayChoiceCount(), 1);
    piggy->AutoPlayChoose(0);
    engine().RunFrames(30);
    EXPECT_FALSE(FullTipShown());
    EXPECT_EQ(piggy->AutoPlayChoiceCount(), 0);
}

}  // namespace
