// The sandbox store's test-purchase dialog on the persistent object: each purchase asks, and the answer
// decides what the purchase becomes.
#include <gtest/gtest.h>

#include "profile/ProfileFixture.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "scenes/PurchaseModalScene.h"
#include "store/IAPManager.h"
#include "store/PurchaseJournal.h"
#include "store/PurchaseModal.h"
#include "store/ScriptedPurchaseService.h"

// Runs the default sandbox service, whose answer comes from the dialog's buttons and not from a
// script. Modal and bridge both sit on the persistent object and are ready after two frames.
class PurchaseModalTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        Data();
        BuildPurchaseModal(manager);
        engine().RunFrames(2);
        ASSERT_TRUE(PurchaseModal::instance);
        ASSERT_TRUE(IAPManager::Instance()->IsInitialized());
        // Delivery without delay lets an approved purchase be granted within the few frames a test
        // runs after its click.
        IAPManager::Instance()->Service()->deliverSeconds = 0;
    }
    PurchaseModal* Modal() { return PurchaseModal::instance; }
    // Returns the id of the newest journal row without checking that one was added, so it suits
    // only purchases that the bridge accepts.
    std::string Buy(ProductId id) {
        IAPManager::Instance()->BuyProducts(id);
        engine().RunFrames(2);
        return PurchaseJournal::All().back().id;
    }
    std::string State(const std::string& id) { return PurchaseJournal::Find(id)->state; }
};

TEST_F(PurchaseModalTest, AsksWithTheProductAndItsPrice) {
    EXPECT_EQ(IAPManager::Instance()->Service()->Mode(), "sandbox");
    EXPECT_FALSE(Modal()->IsOpen());
    Buy(ProductId::zel_coin3_9p9);
    ASSERT_TRUE(Modal()->IsOpen());
    EXPECT_EQ(Modal()->txtTitle->text, "Test purchase \u2014 no payment is taken");
    EXPECT_EQ(Modal()->txtProduct->text, "38,000 COINS");
    EXPECT_EQ(Modal()->txtPrice->text, "$9.99");
    // The first question has to be answered before the second purchase, which would otherwise wait
    // behind it and leave the old texts showing.
    Modal()->Answer_(PurchaseModal::Answer::Decline);
    Buy(ProductId::zel_gem_14p9);
    EXPECT_EQ(Modal()->txtProduct->text, "60 DIAMONDS");
    EXPECT_EQ(Modal()->txtPrice->text, "$14.99");
}

TEST_F(PurchaseModalTest, EachAnswerDecidesThePurchaseOnce) {
    struct Case {
        // A pointer to a member, so that the table can name a button before a dialog is at hand;
        // it is applied to the current one inside the loop.
        Button* PurchaseModal::*button;
        const char* state;
        int64_t coins;
    };
    const Case cases[] = {{&PurchaseModal::btnPurchaseApprove, PurchaseJournal::kGranted, 10000},
                          {&PurchaseModal::btnPurchaseDecline, PurchaseJournal::kFailed, 0},
                          {&PurchaseModal::btnPurchaseLater, PurchaseJournal::kStarted, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        const int64_t before = Data()->TotalCoins();
        const std::string id = Buy(ProductId::zel_coin2_2p9);
        Button* button = Modal()->*c.button;
        button->Click();
        // Clicked before a frame has run, so the first tap must have settled the answer by itself.
        // For the approval, a second answer could mean 20,000 coins where 10,000 are due.
        button->Click();  // a second tap answers nothing
        engine().RunFrames(3);
        EXPECT_EQ(State(id), c.state);
        EXPECT_EQ(Data()->TotalCoins(), before + c.coins);
        EXPECT_FALSE(Modal()->IsOpen());
    }
    // The case answered with "later" stands last in the table, so the newest row is its row. The
    // started state alone would not tell a deferred purchase from one still waiting for an answer.
    EXPECT_TRUE(PurchaseJournal::All().back().deferred);
}

// Questions are shown one at a time in the order of buying. The second opens within two frames of
// the first answer, and each approval pays its own wallet: 10,000 coins, then 10 diamonds.
TEST_F(PurchaseModalTest, PurchasesAskedTogetherWaitTheirTurn) {
    IAPManager::Instance()->BuyProducts(ProductId::zel_coin2_2p9);
    IAPManager::Instance()->BuyProducts(ProductId::zel_gem_2p9);
    engine().RunFrames(2);
    EXPECT_EQ(Modal()->txtProduct->text, "10,000 COINS");
    Modal()->btnPurchaseApprove->Click();
    engine().RunFrames(2);
    ASSERT_TRUE(Modal()->IsOpen());
    EXPECT_EQ(Modal()->txtProduct->text, "10 DIAMONDS");
    Modal()->btnPurchaseApprove->Click();
    engine().RunFrames(3);
    EXPECT_FALSE(Modal()->IsOpen());
    EXPECT_EQ(Data()->TotalCoins(), 1000 + 10000);
    EXPECT_EQ(Data()->Diamond(), 10 + 10);
}

TEST_F(PurchaseModalTest, ADeferredPurchaseIsAskedAgainWhenTheStoreNextStarts) {
    const std::string id = Buy(ProductId::zel_coin_14p9);
    Modal()->btnPurchaseLater->Click();
    engine().RunFrames(2);
    ASSERT_FALSE(Modal()->IsOpen());
    // The bridge and its store start again (the next run): the dialog asks about the same purchase.
    Object::DestroyImmediate(IAPManager::Instance());
    // Asking for the instance makes a new bridge with a new service, which finds the deferred
    // purchase again. The id compared below shows that it is the old purchase and not a new one.
    IAPManager::Instance();
    engine().RunFrames(2);
    ASSERT_TRUE(Modal()->IsOpen());
    EXPECT_EQ(Modal()->Asking(), id);
    // SetUp changed the delay on the service that is now gone, so the new one needs it set again.
    IAPManager::Instance()->Service()->deliverSeconds = 0;
    Modal()->btnPurchaseApprove->Click();
    engine().RunFrames(3);
    EXPECT_EQ(State(id), PurchaseJournal::kGranted);
    EXPECT_EQ(Data()->TotalCoins(), 1000 + 58000);
}

TEST(PurchaseModeTest, TheOptionTakesTheFourAnswersOnly) {
    for (const char* mode : {"approve", "decline", "defer", "fail"}) {
        std::string error;
        EXPECT_TRUE(PurchaseService::InstallMode(mode, &error)) << mode;
        EXPECT_EQ(PurchaseService::Make()->Mode(), mode);
    }
    // The mode must match exactly: an empty text, a capital letter or a trailing blank is refused,
    // and the error lists the accepted words.
    for (const char* mode : {"", "yes", "Approve", "approve "}) {
        std::string error;
        EXPECT_FALSE(PurchaseService::InstallMode(mode, &error)) << mode;
        EXPECT_NE(error.find("approve, decline, defer, fail, duplicate"), std::string::npos) << error;
    }
    // This test has no fixture to clean up after it, so it restores the default itself; the last
    // mode installed would otherwise serve the tests that follow.
    PurchaseService::Install(nullptr);
    EXPECT_EQ(PurchaseService::Make()->Mode(), "sandbox");
}
