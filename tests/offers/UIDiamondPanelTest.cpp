// The diamond chest in a machine scene: offered through the reward ladder's hook, opened for 2 diamonds in
// one step of the profile with its prize stored as due, collected once, declined without cost, and handed
// back to the ladder exactly once.
#include <gtest/gtest.h>

#include "../scenes/MachineSceneFixture.h"
#include "bonus/SpecialRewardController.h"
#include "core/DiamondChestRules.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/StateReport.h"
#include "hud/StorePanel.h"
#include "machine/TestTool.h"
#include "offers/UIDiamondPanel.h"
#include "engine/Text.h"
#include "services/MyExtension.h"

namespace {

// The ladder the chest hands back to.
struct CountingLadder : RewardDispatch {
    // How often the chest has handed control back; each way out of it must add exactly one.
    int calls = 0;
    void StartSpecailState() override { ++calls; }
    void MakeCurrent() override { current = this; }
};

// Counts requests to open the store without showing one. The bool is added as 0 or 1, so a call
// that hides the panel adds nothing.
struct FakeStore : StorePanel {
    int opened = 0;
    void ShowPanel(bool isTrue) override { opened += isTrue; }
};

class DiamondChestTest : public MachineSceneTest {
protected:
    void SetUp() override {
        MachineSceneTest::SetUp();
        Object::DestroyImmediate(manager);
        UseProfileFile(folder_.File("profile.db"));
        Data()->SetTotalCoins(1000000);
        StorePanel::diamondStore = &store;
        // Two tests call SetUp again for each case on the same fixture object, so the counters
        // have to be reset here.
        ladder.calls = 0;
        store.opened = 0;
    }
    void TearDown() override {
        StorePanel::diamondStore = nullptr;
        RewardDispatch::current = nullptr;
        // The flag is static and would otherwise offer a chest in a later test.
        TestTool::isNeedDiamondChest = false;
        MachineSceneTest::TearDown();
    }
    // The chest of a machine scene, offered by the hook, handing back to a counting ladder.
    UIDiamondPanel* Offer() {
        // A null return stands for a scene that did not open or has no hook; callers must check it
        // before using the chest.
        if (!OpenMachine("New3atkTheLittleMermaid")) return nullptr;
        // The scene builds its own diamond store: the counting one stands in for it.
        StorePanel::diamondStore = &store;
        ladder.MakeCurrent();
        if (!SpecialRewardController::ShowDiamondPanel) return nullptr;
        SpecialRewardController::ShowDiamondPanel(true);
        engine().RunFrames(30);
        return UIDiamondPanel::instance;
    }
    bool PrizeShown(UIDiamondPanel* chest) { return chest->objRewardPanel->activeSelf(); }

    TempFolder folder_;
    CountingLadder ladder;
    FakeStore store;
};

TEST_F(DiamondChestTest, TheLaddersHookOffersTheChest) {
    UIDiamondPanel* chest = Offer();
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->IsShown());
    EXPECT_FALSE(PrizeShown(chest));
    EXPECT_EQ(chest->txtMaxReward->text, "WIN UP TO 1,000,000,000,000");
    EXPECT_EQ(chest->txtCost->text, "OPEN FOR 2");
    const nlohmann::json state = StateReport::Capture()["diamondChest"];
    EXPECT_EQ(state["open"], true);
    EXPECT_EQ(state["opened"], false);
    EXPECT_EQ(state["cost"], 2);
    // A scene without the chest leaves the ladder without it.
    SceneManager::LoadScene("LobbyScene");
    engine().RunFrames(2);
    EXPECT_FALSE(SpecialRewardController::ShowDiamondPanel);
}

TEST_F(DiamondChestTest, WithOneDiamondTheStoreOpensAndNothingIsTaken) {
    UIDiamondPanel* chest = Offer();
    ASSERT_NE(chest, nullptr);
    // One short of the cost of 2.
    Data()->SetDiamond(1);
    const int64_t dues = Data()->DueCount();
    chest->btnOpenBox->Click();
    EXPECT_EQ(store.opened, 1);
    EXPECT_EQ(Data()->Diamond(), 1);
    EXPECT_EQ(Data()->DueCount(), dues);
    EXPECT_FALSE(chest->IsOpened());
    EXPECT_FALSE(PrizeShown(chest));
    // Still offered: the player may buy diamonds and come back, or decline.
    EXPECT_TRUE(chest->IsShown());
    EXPECT_TRUE(chest->btnGoOn->interactable);
    EXPECT_EQ(ladder.calls, 0);
}

TEST_F(DiamondChestTest, WithTwoDiamondsItTakesThemAndPaysTheDrawnPrizeOnce) {
    // Draw 0 gives the smallest prize listed and 999999999 the maximum the panel advertises; the
    // two in between pin the curve, 500000000 paying 8607.
    const struct {
        int draw;
        int64_t coins;
    } cases[] = {{0, 500}, {999999999, 1000000000000}, {500000000, 8607}, {700000000, 10125}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        SetUp();
        UIDiamondPanel* chest = Offer();
        ASSERT_NE(chest, nullptr);
        Data()->SetDiamond(2);
        const int64_t coins = Data()->TotalCoins();
        const int64_t dues = Data()->DueCount();
        // Scripted right before the opening, so that the chest's draw is the one to take it.
        Random::Script().PushInt(c.draw);
        chest->btnOpenBox->Click();
        EXPECT_EQ(Data()->Diamond(), 0);
        // Opening moves the prize into the profile as a due while the wallet stays as it was; the
        // coins arrive only with Collect.
        EXPECT_EQ(Data()->DueCount(), dues + 1);
        EXPECT_EQ(Data()->TotalCoins(), coins);
        EXPECT_EQ(chest->reward, c.coins);
        engine().RunFrames(30);
        EXPECT_TRUE(PrizeShown(chest));
        EXPECT_EQ(chest->txtReward->text, MyExtension::ToStringN0(c.coins));
        EXPECT_TRUE(chest->btnCollect->interactable);

        // Opened: only Collect remains.
        EXPECT_FALSE(chest->btnOpenBox->interactable);
        EXPECT_FALSE(chest->btnGoOn->interactable);
        // With 5 diamonds the cost is covered, so the calls below are refused because the chest is
        // already open, not for want of diamonds.
        Data()->SetDiamond(5);
        chest->OnBtnOpenBox();
        chest->OnBtnGoOn();
        EXPECT_EQ(Data()->Diamond(), 5);
        EXPECT_EQ(Data()->DueCount(), dues + 1);
        EXPECT_TRUE(chest->IsShown());
        EXPECT_EQ(ladder.calls, 0);

        chest->btnCollect->Click();
        // A second collect straight after the click: the coins, the due and the ladder's count
        // must show just one.
        chest->OnBtnCollect();
        EXPECT_EQ(Data()->TotalCoins(), coins + c.coins);
        EXPECT_EQ(Data()->DueCount(), dues);
        EXPECT_FALSE(chest->btnCollect->interactable);
        EXPECT_EQ(ladder.calls, 1);
        engine().RunFrames(60);
        EXPECT_FALSE(chest->IsShown());
        EXPECT_FALSE(PrizeShown(chest));
        TearDown();
    }
}

TEST_F(DiamondChestTest, DecliningTakesNothingAndGoesOnOnce) {
    UIDiamondPanel* chest = Offer();
    ASSERT_NE(chest, nullptr);
    Data()->SetDiamond(7);
    // The two calls after this click come before any frame has run. With 7 diamonds the opening
    // could be paid for, so it is the decline that stops it.
    chest->btnGoOn->Click();
    chest->OnBtnGoOn();
    chest->OnBtnOpenBox();
    EXPECT_EQ(ladder.calls, 1);
    EXPECT_EQ(Data()->Diamond(), 7);
    engine().RunFrames(60);
    EXPECT_FALSE(chest->IsShown());
}

TEST_F(DiamondChestTest, AnOpeningTheProfileRefusesTakesNothing) {
    UIDiamondPanel* chest = Offer();
    ASSERT_NE(chest, nullptr);
    Data()->SetDiamond(3);
    // Taken before the write is made to fail, as the refused step must leave both the diamonds and
    // the dues at these values.
    const int64_t dues = Data()->DueCount();
    PlayerPrefs::Store().FailNextWrites(1);
    LogCapture log;
    chest->OnBtnOpenBox();
    EXPECT_EQ(Data()->Diamond(), 3);
    EXPECT_EQ(Data()->DueCount(), dues);
    EXPECT_FALSE(chest->IsOpened());
    // The button stays usable, so the player can try again.
    EXPECT_TRUE(chest->btnOpenBox->interactable);
}

TEST_F(DiamondChestTest, ACrashAfterOpeningPaysThePrizeOnceAtTheNextStart) {
    UIDiamondPanel* chest = Offer();
    ASSERT_NE(chest, nullptr);
    Data()->SetDiamond(4);
    const int64_t coins = Data()->TotalCoins();
    Random::Script().PushInt(0);
    chest->OnBtnOpenBox();
    ASSERT_EQ(chest->reward, 500);
    // The prize was drawn but not collected, so it exists only as a due. The restart pays it and
    // closes it: 4 diamonds less 2, and 500 coins more.
    CrashAndRestart();
    EXPECT_EQ(Data()->Diamond(), 2);
    EXPECT_EQ(Data()->TotalCoins(), coins + 500);
    EXPECT_EQ(Data()->DueCount(), 0);
    // With no due left, another start has nothing to pay.
    CrashAndRestart();
    EXPECT_EQ(Data()->TotalCoins(), coins + 500);
}

TEST_F(DiamondChestTest, TheAutoplayDeclinesWithoutTheDiamondsElseOpensAndCollects) {
    // One diamond below the cost and exactly the cost, to reach both branches.
    for (int64_t diamonds : {1, 2}) {
        SCOPED_TRACE(diamonds);
        SetUp();
        UIDiamondPanel* chest = Offer();
        ASSERT_NE(chest, nullptr);
        Data()->SetDiamond(diamonds);
        const int64_t coins = Data()->TotalCoins();
        // The chest offers the autoplay a single choice at a time, and what choice 0 does depends
        // on the state: decline, open or, once the prize is shown, collect.
        ASSERT_EQ(chest->AutoPlayChoiceCount(), 1);
        chest->AutoPlayChoose(0);
        if (diamonds >= 2) {
            EXPECT_TRUE(chest->IsOpened());
            EXPECT_EQ(ladder.calls, 0);
            engine().RunFrames(30);
            ASSERT_EQ(chest->AutoPlayChoiceCount(), 1);
            chest->AutoPlayChoose(0);
            EXPECT_EQ(Data()->TotalCoins(), coins + chest->reward);
        }
        // Unlike a player's tap on the open button, the autoplay leaves the store shut when
        // diamonds are short.
        EXPECT_EQ(store.opened, 0);
        EXPECT_EQ(Data()->Diamond(), diamonds >= 2 ? diamonds - 2 : diamonds);
        EXPECT_EQ(ladder.calls, 1);
        EXPECT_EQ(chest->AutoPlayChoiceCount(), 0);
        TearDown();
    }
}

TEST_F(DiamondChestTest, TheDevelopersChestFlagOffersItAfterTheNextSpin) {
    ASSERT_TRUE(OpenMachine("New3atkTheLittleMermaid"));
    ASSERT_TRUE(TestTool::SetFlag("chest"));
    ASSERT_TRUE(RunUntilIdle());
    // A grid without a win keeps win rewards out of the way, so the chest seen next comes from the
    // flag.
    MC()->forcedResult = NoWinGrid();
    MC()->OneSpin();
    ASSERT_TRUE(RunUntil([] { return UIDiamondPanel::instance && UIDiamondPanel::instance->IsShown(); }));
    // The offer uses the flag up, so one setting gives one chest.
    EXPECT_FALSE(TestTool::isNeedDiamondChest);
    // Declining must let the machine come to rest again, which the last check waits for.
    UIDiamondPanel::instance->OnBtnGoOn();
    EXPECT_TRUE(RunUntilIdle());
}

}  // namespace
