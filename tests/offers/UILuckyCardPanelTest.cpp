#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "hud/TipPanel.h"
#include "offers/UILuckyCardPanel.h"
#include "scenes/MachineSceneFixture.h"
#include "store/IAPManager.h"
#include "store/ScriptedPurchaseService.h"

namespace {

using Guess = UILuckyCardPanel::Guess;
using T = LuckyCardType;

// The round's stake as the profile holds it: the open dues of the lucky card.
int64_t StakeOnTable() {
    int64_t sum = 0;
    for (const StoredRecord& r : PlayerPrefs::Store().ReadRecords(DataManager::kDueTable)) {
        const nlohmann::json j = nlohmann::json::parse(r.data);
        if (j["kind"] == UILuckyCardPanel::kDueKind) sum += j["amount"].get<int64_t>();
    }
    return sum;
}

class LuckyCardTest : public MachineSceneTest {
protected:
    void SetUp() override {
        MachineSceneTest::SetUp();
        NoChanceRewards();
        ASSERT_TRUE(OpenMachine("New3atkTheSnowMan"));
        panel = UILuckyCardPanel::instance;
        ASSERT_NE(panel, nullptr);
    }
    // A spin that won `win` (already in the wallet), then the gamble opened.
    void Open(int64_t win) {
        MC()->WinCoinsNow = win;
        MC()->FreeSpinTime = 0;
        MC()->Dele_Processing.Raise();
        ASSERT_TRUE(panel->BtnLuckyCard->activeSelf());
        panel->ShowPanel(true);
        engine().RunFor(0.5f);
    }
    // A guess whose card the game stream decides.
    void GuessOn(Guess guess, T card) {
        Random::Script().PushInt(int(card));
        switch (guess) {
            case Guess::Red: panel->OnBtnRed(); break;
            case Guess::Black: panel->OnBtnBlack(); break;
            case Guess::Hei: panel->OnBtnHei(); break;
            case Guess::Hong: panel->OnBtnHong(); break;
            case Guess::Ying: panel->OnBtnYing(); break;
            case Guess::Fang: panel->OnBtnFang(); break;
        }
    }
    UILuckyCardPanel* panel = nullptr;
};

TEST(LuckyCardRules, ColourPaysTwiceSuitFourTimes) {
    const std::tuple<Guess, T, int> cases[] = {
        {Guess::Red, T::hong, 2},   {Guess::Red, T::fang, 2},  {Guess::Red, T::hei, 0},  {Guess::Black, T::ying, 2},
        {Guess::Black, T::hong, 0}, {Guess::Hei, T::hei, 4},   {Guess::Hei, T::ying, 0}, {Guess::Fang, T::fang, 4},
        {Guess::Hong, T::fang, 0},  {Guess::Ying, T::ying, 4},
    };
    for (auto [guess, card, m] : cases) EXPECT_EQ(UILuckyCardPanel::Multiplier(guess, card), m);
}

// The win goes back on the table as a stored stake; Collect at once returns exactly that win.
TEST_F(LuckyCardTest, TheStakeIsStoredFromTheDealAndCollectReturnsIt) {
    const int64_t coins = Data()->TotalCoins();
    Open(5000);
    EXPECT_EQ(Data()->TotalCoins(), coins - 5000);
    EXPECT_EQ(StakeOnTable(), 5000);
    EXPECT_FALSE(MC()->IsAutoSpin);
    // No card the player can see is the one to guess: it is face down.
    EXPECT_FALSE(panel->curLuckyCard->IsFaceUp());
    panel->OnBtnCollect();
    EXPECT_EQ(Data()->TotalCoins(), coins);
    EXPECT_EQ(StakeOnTable(), 0);
    EXPECT_EQ(Data()->RunTotal(CoinFlow::Gamble), 0);
}

TEST_F(LuckyCardTest, RightGuessesGrowTheStakeAndASecondGuessWithinASecondIsRefused) {
    const int64_t coins = Data()->TotalCoins();
    Open(1000);
    GuessOn(Guess::Red, T::hong);
    EXPECT_EQ(panel->curCoin, 2000);
    EXPECT_EQ(StakeOnTable(), 2000);
    panel->OnBtnHei();  // within the second: refused, nothing drawn
    EXPECT_EQ(panel->curCoin, 2000);
    engine().RunFor(1.05f);
    GuessOn(Guess::Ying, T::ying);
    EXPECT_EQ(panel->curCoin, 8000);
    engine().RunFor(1.05f);
    panel->OnBtnCollect();
    EXPECT_EQ(Data()->TotalCoins(), coins + 7000);
    EXPECT_EQ(Data()->RunTotal(CoinFlow::Gamble), 7000);
}

// Below 10,000 a lost stake is gone and the panel closes; from 10,000 one second chance is offered, and after
// it the next loss closes the panel.
TEST_F(LuckyCardTest, ASecondChanceOnlyForLargeWinsAndOnlyOnce) {
    const int64_t coins = Data()->TotalCoins();
    Open(9999);
    GuessOn(Guess::Black, T::hong);
    engine().RunFor(1.6f);
    EXPECT_FALSE(panel->extraLuckyPanel->activeSelf());
    EXPECT_FALSE(panel->RoundOpen());
    engine().RunFor(0.5f);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(Data()->TotalCoins(), coins - 9999);

    Open(10000);
    GuessOn(Guess::Black, T::hong);
    engine().RunFor(1.6f);
    ASSERT_TRUE(panel->extraLuckyPanel->activeSelf());
    ASSERT_TRUE(panel->WaitingSecondChance());
    // Diamonds give the stake back (three of the ten a new player has).
    panel->OnBtnExtraLucky();
    EXPECT_EQ(Data()->Diamond(), 7);
    EXPECT_EQ(panel->curCoin, 10000);
    EXPECT_EQ(StakeOnTable(), 10000);
    EXPECT_FALSE(panel->extraLuckyPanel->activeSelf());
    GuessOn(Guess::Red, T::hei);
    engine().RunFor(1.6f);
    EXPECT_FALSE(panel->extraLuckyPanel->activeSelf());
    engine().RunFor(0.5f);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(StakeOnTable(), 0);
}

// The second chance sold for money grants only while its round waits for it; a video that ends after the
// round was given up gives nothing.
TEST_F(LuckyCardTest, ASecondChanceAfterItsRoundHasClosedGivesNothing) {
    std::function<void()> watched;
    UILuckyCardPanel::ShowExtraLuckVideo = [&](std::function<void()> rewarded) { watched = std::move(rewarded); };
    Open(20000);
    GuessOn(Guess::Red, T::ying);
    engine().RunFor(1.6f);
    ASSERT_TRUE(panel->WaitingSecondChance());
    EXPECT_TRUE(IAPManager::IsSellable(ProductId::zel_luckycard_1p9));
    panel->OnBtnExtraVideo();
    ASSERT_TRUE(watched);
    panel->OnBtnCancel();
    EXPECT_FALSE(IAPManager::IsSellable(ProductId::zel_luckycard_1p9));
    const int64_t coins = Data()->TotalCoins();
    watched();
    EXPECT_EQ(StakeOnTable(), 0);
    EXPECT_EQ(Data()->TotalCoins(), coins);
    UILuckyCardPanel::ShowExtraLuckVideo = nullptr;
}

// The second chance bought for money: approved half a second after the tap and delivered a second after the
// payment. Delivered to a waiting round, the stake goes back on the table; when the player gave the round up
// or took the chance with diamonds in the meantime, the paid stake stays in the wallet and no second round
// or stake appears.
TEST_F(LuckyCardTest, APaidSecondChanceRestoresTheStakeOnlyWhileItsRoundWaits) {
    PurchaseService::Install(
        [] { return std::make_unique<ScriptedPurchaseService>(ScriptedPurchaseService::Answer::Approve); });
    if (IAPManager* old = manager->GetComponent<IAPManager>()) Object::DestroyImmediate(old);
    IAPManager* bridge = IAPManager::Instance();
    engine().RunFor(0.5f);
    ASSERT_TRUE(bridge->IsInitialized());

    enum class Meanwhile { Nothing, GiveUp, Diamonds };
    for (Meanwhile meanwhile : {Meanwhile::Nothing, Meanwhile::GiveUp, Meanwhile::Diamonds}) {
        SCOPED_TRACE(int(meanwhile));
        Open(20000);
        GuessOn(Guess::Red, T::ying);
        engine().RunFor(1.6f);
        ASSERT_TRUE(panel->WaitingSecondChance());
        const int64_t coins = Data()->TotalCoins(), diamonds = Data()->Diamond();
        bridge->BuyProducts(ProductId::zel_luckycard_1p9);
        engine().RunFor(0.7f);  // paid, not yet delivered
        if (meanwhile == Meanwhile::GiveUp) panel->OnBtnCancel();
        if (meanwhile == Meanwhile::Diamonds) panel->OnBtnExtraLucky();
        engine().RunFor(2);
        switch (meanwhile) {
            case Meanwhile::Nothing:
                EXPECT_EQ(StakeOnTable(), 20000);
                EXPECT_EQ(Data()->TotalCoins(), coins);
                EXPECT_EQ(panel->curCoin, 20000);
                EXPECT_FALSE(panel->extraLuckyPanel->activeSelf());
                panel->OnBtnCollect();
                EXPECT_EQ(Data()->TotalCoins(), coins + 20000);
                break;
            case Meanwhile::GiveUp:
                EXPECT_EQ(StakeOnTable(), 0);
                EXPECT_FALSE(panel->RoundOpen());
                EXPECT_EQ(Data()->TotalCoins(), coins + 20000);
                break;
            case Meanwhile::Diamonds:
                EXPECT_EQ(Data()->Diamond(), diamonds - 3);
                EXPECT_EQ(StakeOnTable(), 20000);  // the diamonds' round, once
                EXPECT_EQ(Data()->TotalCoins(), coins + 20000);
                panel->OnBtnCollect();
                EXPECT_EQ(StakeOnTable(), 0);
                EXPECT_EQ(Data()->TotalCoins(), coins + 40000);
                break;
        }
        engine().RunFor(1);
        EXPECT_FALSE(panel->IsOpen());
    }
}

// The gamble never opens over another panel (the menu, a level-up, a message): the win stays in the wallet.
TEST_F(LuckyCardTest, TheGambleWaitsWhileAPanelIsInFront) {
    MC()->WinCoinsNow = 5000;
    MC()->FreeSpinTime = 0;
    MC()->Dele_Processing.Raise();
    TipPanel::instance->ShowTipPanelWithString("A message");
    engine().RunFor(0.5f);
    const int64_t coins = Data()->TotalCoins();
    panel->ShowPanel(true);
    engine().RunFor(0.5f);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(StakeOnTable(), 0);
    EXPECT_EQ(Data()->TotalCoins(), coins);
}

// Leaving the machine mid-round pays the stake as it stands, once.
TEST_F(LuckyCardTest, LeavingMidRoundPaysTheStakeOnTheTable) {
    const int64_t coins = Data()->TotalCoins();
    Open(3000);
    GuessOn(Guess::Fang, T::fang);
    EXPECT_EQ(StakeOnTable(), 12000);
    Object::DestroyImmediate(panel->gameObject);
    EXPECT_EQ(StakeOnTable(), 0);
    EXPECT_EQ(Data()->TotalCoins(), coins + 9000);
}

}  // namespace
