/*
 * Drives purchases from the buy call to the wallet against a scripted store. A purchase gets a
 * journal row as it starts; the service answers some frames later, and the bridge then moves the
 * row to granted or failed, or leaves it approved while the grant cannot be made. The tests
 * compare that row with the wallets, the money journal and the announcement, since a grant must
 * show once in each. The service factory, the product owners and the extra rate are static, so the
 * fixture resets them, and a second fixture repeats the path over a file that outlives the engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "profile/ProfileFixture.h"
#include "engine/PlayerPrefs.h"
#include "store/IAPManager.h"
#include "store/PurchaseJournal.h"
#include "store/ScriptedPurchaseService.h"
#include "store/UIShopPanel.h"

namespace {
using Answer = ScriptedPurchaseService::Answer;

// The purchase rows of the money journal: (wallet, amount).
std::vector<std::pair<std::string, int64_t>> PurchaseRows() {
    std::vector<std::pair<std::string, int64_t>> rows;
    for (const StoredRecord& r : PlayerPrefs::Store().ReadRecords(DataManager::kJournalTable)) {
        const auto row = nlohmann::json::parse(r.data);
        // The rows keep the order of the journal, so back() on the result is the latest grant.
        if (row["reason"] == "purchase") rows.push_back({row["wallet"], row["amount"]});
    }
    return rows;
}
}  // namespace

class IAPManagerTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        Data();
    }
    // These settings belong to no engine object, so they would reach the next test. Registered
    // owners can hold lambdas that refer to a test's local variables, which is why each product is
    // cleared.
    void TearDown() override {
        PurchaseService::Install(nullptr);
        for (int i = 0; i < kProductIdCount; ++i) IAPManager::ClearProductGrant(ProductId(i));
        UIShopPanel::extraRate = 0;
        ProfileTest::TearDown();
    }
    // The bridge on the persistent object with a scripted service answering at once (deliverSeconds after
    // the payment), ready after readySeconds.
    IAPManager* Start(Answer answer, float deliverSeconds = 0, float readySeconds = 0) {
        // The factory runs later, when the bridge asks for its service, so it captures the
        // arguments by value; references to them would dangle after Start returns.
        PurchaseService::Install([=] {
            auto service = std::make_unique<ScriptedPurchaseService>(answer);
            service->answerSeconds = 0;
            service->deliverSeconds = deliverSeconds;
            service->readySeconds = readySeconds;
            return service;
        });
        // A bridge the persistent object was made with starts again with this service.
        if (IAPManager* old = manager->GetComponent<IAPManager>()) Object::DestroyImmediate(old);
        IAPManager* bridge = IAPManager::Instance();
        // Two frames let a service with readySeconds 0 become ready. Purchases left over from an
        // earlier run are granted in these frames too, before the listener below is added, so they
        // do not appear in completed.
        engine().RunFrames(2);
        bridge->Dele_OnPurchaseComplete.Add([this](ProductId id) {
            completed.push_back(id);
            // The wallets are read inside the callback, which lets a test prove that the grant
            // came before the announcement.
            walletsAtComplete.push_back({Data()->TotalCoins(), Data()->Diamond()});
        }, this);
        return bridge;
    }
    // Buys and lets the service answer; the transaction's id ("" when none started).
    std::string Buy(ProductId id, int frames = 5) {
        // The row is written inside BuyProducts, so comparing the count before with the list right
        // after tells whether a purchase started. The id is taken before the frames run and stays
        // good whatever the answer does to the row.
        const int64_t rows = PlayerPrefs::Store().CountRecords(PurchaseJournal::kTable);
        IAPManager::Instance()->BuyProducts(id);
        const std::vector<PurchaseRecord> all = PurchaseJournal::All();
        engine().RunFrames(frames);
        return static_cast<int64_t>(all.size()) > rows ? all.back().id : "";
    }
    PurchaseService* Service() { return IAPManager::Instance()->Service(); }
    std::string State(const std::string& id) {
        const std::optional<PurchaseRecord> r = PurchaseJournal::Find(id);
        return r ? r->state : "none";
    }

    std::vector<ProductId> completed;
    std::vector<std::pair<int64_t, int64_t>> walletsAtComplete;
};

TEST_F(IAPManagerTest, RegistersEveryProductInItsOrder) {
    Start(Answer::Approve);
    std::vector<std::string> names;
    // The order is part of the check and is not the numeric one: 23 comes between 19 and 20, and
    // 18 follows 22.
    for (int v : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 23, 20, 21, 22, 18, 24})
        names.emplace_back(ProductIdName(ProductId(v)));
    EXPECT_EQ(Service()->Products(), names);
    EXPECT_TRUE(IAPManager::Instance()->IsInitialized());
}

TEST_F(IAPManagerTest, BuyingBeforeTheServiceIsReadyChangesNothing) {
    // Ready only after 10 seconds, while Start and this test run 32 frames, about half a second.
    // The refusal comes before a journal row is made, so nothing is left to be completed later.
    IAPManager* bridge = Start(Answer::Approve, 0, 10);
    ASSERT_FALSE(bridge->IsInitialized());
    LogCapture log;
    bridge->BuyProducts(ProductId::zel_coin2_2p9);
    engine().RunFrames(30);
    EXPECT_TRUE(log.Contains("Purchase is fail, no initialize."));
    EXPECT_EQ(Data()->TotalCoins(), 1000);
    EXPECT_EQ(PlayerPrefs::Store().CountRecords(PurchaseJournal::kTable), 0);
    EXPECT_TRUE(completed.empty());
}

// The amount depends on level and extra rate: the same pack at level 1 gives 10,000 at rate 0 and
// 30,000 at rate 2, that is 10,000 * (1 + 2).
TEST_F(IAPManagerTest, PacksGrantTheStoresAmountsOnceThenAnnounceIt) {
    struct Case {
        int level;
        float sale;
        ProductId product;
        int64_t coins, diamonds;
    };
    const Case cases[] = {
        {1, 0, ProductId::zel_coin2_2p9, 10000, 0},     {1, 2, ProductId::zel_coin2_2p9, 30000, 0},
        {15, 0, ProductId::zel_coin_29p9, 260000, 0},   {15, 2, ProductId::zel_coin4_19p9, 480000, 0},
        {45, 0, ProductId::zel_coin6_99p9, 3000000, 0}, {55, 0, ProductId::zel_coin_5p9, 102000, 0},
        {1, 2, ProductId::zel_gem_9p9, 0, 40},          {30, 0, ProductId::zel_gem_99p9, 0, 1000},
    };
    Start(Answer::Approve);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ProductIdName(c.product)) + " at level " + std::to_string(c.level));
        Data()->SetPlayerLevel(c.level);
        UIShopPanel::extraRate = c.sale;
        completed.clear();
        walletsAtComplete.clear();
        // The wallets carry over from case to case, so each case is measured against the balance
        // just before it, read after the level and the rate are set.
        const int64_t coins = Data()->TotalCoins(), diamonds = Data()->Diamond();
        const std::string id = Buy(c.product);
        EXPECT_EQ(State(id), PurchaseJournal::kGranted);
        EXPECT_EQ(Data()->TotalCoins(), coins + c.coins);
        EXPECT_EQ(Data()->Diamond(), diamonds + c.diamonds);
        // Announced once, after the wallet holds the grant.
        ASSERT_EQ(completed, std::vector<ProductId>{c.product});
        EXPECT_EQ(walletsAtComplete[0], std::make_pair(coins + c.coins, diamonds + c.diamonds));
        // One of the two amounts is 0 in each case, so their sum is the amount of the wallet
        // named.
        EXPECT_EQ(PurchaseRows().back(), std::make_pair(std::string(c.coins ? "coins" : "diamonds"), c.coins + c.diamonds));
    }
}

// A declined and a failed payment both end the row as failed and differ only in the log. A
// deferred one stays started, so that it can still be approved.
TEST_F(IAPManagerTest, DeclinedDeferredAndFailedPurchasesGrantNothing) {
    struct Case {
        Answer answer;
        const char* state;
        const char* log;
    };
    const Case cases[] = {{Answer::Decline, PurchaseJournal::kFailed, "'zel_coin2_2p9' Purchase is fail: declined"},
                          {Answer::Fail, PurchaseJournal::kFailed, "Purchase is fail: the payment failed"},
                          {Answer::Defer, PurchaseJournal::kStarted, "Purchase deferred: zel_coin2_2p9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ScriptedPurchaseService::AnswerName(c.answer));
        if (IAPManager::instance) Object::DestroyImmediate(IAPManager::instance);
        Start(c.answer);
        LogCapture log;
        const std::string id = Buy(ProductId::zel_coin2_2p9, 60);
        EXPECT_EQ(State(id), c.state);
        EXPECT_TRUE(log.Contains(c.log));
        EXPECT_EQ(Data()->TotalCoins(), 1000);
        EXPECT_TRUE(completed.empty());
    }
}

TEST_F(IAPManagerTest, ADeferredPurchaseApprovedLaterGrantsOnce) {
    Start(Answer::Defer);
    const std::string id = Buy(ProductId::zel_coin3_9p9);
    ASSERT_TRUE(PurchaseJournal::Find(id)->deferred);
    Service()->Approve(id);
    engine().RunFrames(5);
    EXPECT_EQ(State(id), PurchaseJournal::kGranted);
    EXPECT_EQ(Data()->TotalCoins(), 1000 + 38000);
    // A second approval of a granted purchase must change nothing: the wallet stays at 39,000 and
    // the listener has been called once.
    Service()->Approve(id);
    engine().RunFrames(5);
    EXPECT_EQ(Data()->TotalCoins(), 1000 + 38000);
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(IAPManagerTest, ACompletionDeliveredAgainGrantsNothing) {
    Start(Answer::Approve);
    const std::string id = Buy(ProductId::zel_coin2_2p9);
    ASSERT_EQ(Data()->TotalCoins(), 11000);
    LogCapture log;
    // The repeat comes in by two ways, once through the service and once as a direct call to the
    // bridge. Each is recognised by the transaction's id and logged, hence the count of 2.
    Service()->DeliverAgain(id);
    engine().RunFrames(5);
    IAPManager::Instance()->OnPurchaseCompleted(id, "zel_coin2_2p9");
    EXPECT_EQ(Data()->TotalCoins(), 11000);
    EXPECT_EQ(log.Count("the transaction was seen before and granted"), 2);
    EXPECT_EQ(PurchaseRows().size(), 1u);
    EXPECT_EQ(completed.size(), 1u);
}

// A result is checked against the known products and the journal row before money moves. A refused
// transaction that has a row is marked failed, and no money row is written.
TEST_F(IAPManagerTest, BadPurchaseResultsAreRefusedLoggedAndGrantNothing) {
    struct Case {
        const char* name;
        std::string product;
        std::optional<int64_t> storedAmount;  // a journal row for the transaction with this amount
        std::string log;
    };
    const Case cases[] = {
        {"unknown product", "zel_gold_1p9", std::nullopt, "unknown product 'zel_gold_1p9'"},
        {"negative amount", "zel_coin2_2p9", -5000, "the amount -5000 coins is out of measure"},
        {"absurd amount", "zel_coin2_2p9", int64_t{4'000'000'000'000'000'000}, "is out of measure"},
        {"product of another transaction", "zel_coin6_99p9", 10000, "started for zel_coin2_2p9"},
    };
    IAPManager* bridge = Start(Answer::Approve);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = "tx-bad-" + std::to_string(++n);
        if (c.storedAmount) {
            PurchaseRecord row;
            row.id = id;
            row.product = "zel_coin2_2p9";
            row.amount = *c.storedAmount;
            ASSERT_TRUE(PurchaseJournal::Add(row));
        }
        LogCapture log;
        bridge->OnPurchaseCompleted(id, c.product);
        EXPECT_TRUE(log.Contains("Purchase refused (" + id + ")"));
        EXPECT_TRUE(log.Contains(c.log));
        EXPECT_EQ(Data()->TotalCoins(), 1000);
        if (c.storedAmount) {
            EXPECT_EQ(State(id), PurchaseJournal::kFailed);
        }
    }
    EXPECT_TRUE(PurchaseRows().empty());
    EXPECT_TRUE(completed.empty());
}

// A pack's amount is fixed in its journal row when it is bought. Completion pays that amount and
// does not ask again whether the pack is sellable; otherwise a purchase already paid for would be
// lost at level 40.
TEST_F(IAPManagerTest, APackGrantsTheAmountShownWhenItWasBought) {
    // Bought at level 39, completed after the level-up that hides the 29.99 pack.
    Start(Answer::Defer);
    Data()->SetPlayerLevel(39);
    const std::string id = Buy(ProductId::zel_coin_29p9);
    Data()->SetPlayerLevel(40);
    ASSERT_FALSE(IAPManager::IsSellable(ProductId::zel_coin_29p9));
    Service()->Approve(id);
    engine().RunFrames(5);
    EXPECT_EQ(Data()->TotalCoins(), 1000 + 260000);
}

TEST_F(IAPManagerTest, AProductThatGrantsNothingIsNotSold) {
    struct Case {
        ProductId product;
        std::optional<int64_t> grant;  // none: no owner registered
    };
    const Case cases[] = {{ProductId::zel_hotweekend_9p9, std::nullopt},
                          {ProductId::zel_luckycard_1p9, std::nullopt},
                          {ProductId::zel_luckycard_1p9, 0},
                          {ProductId::zel_piggybank_2p9, 0},
                          {ProductId::zel_welcome_4p9, -100}};
    Start(Answer::Approve);
    Data()->SetPlayerLevel(40);
    ASSERT_FALSE(IAPManager::IsSellable(ProductId::zel_coin_14p9));  // hidden from level 40
    EXPECT_EQ(Buy(ProductId::zel_coin_14p9), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(ProductIdName(c.product));
        // The value is copied into the lambda. The owner's first function tells what the product
        // is worth now; 0 and a negative worth are treated like a missing owner.
        if (c.grant) IAPManager::SetProductGrant(c.product, {[v = *c.grant] { return v; }, nullptr, nullptr});
        EXPECT_FALSE(IAPManager::IsSellable(c.product));
        LogCapture log;
        EXPECT_EQ(Buy(c.product), "");
        EXPECT_TRUE(log.Contains("grants nothing now"));
        // Takes the owner away again, so a later case without a grant really has none.
        IAPManager::ClearProductGrant(c.product);
    }
    EXPECT_EQ(Data()->TotalCoins(), 1000);
    EXPECT_EQ(PlayerPrefs::Store().CountRecords(PurchaseJournal::kTable), 0);
}

// Unlike a pack, an owner's product is valued when it is granted: bought at 25,000 and approved
// after the offer rose to 40,000, it pays 40,000. The third function runs once for the grant.
TEST_F(IAPManagerTest, AnOwnersProductGrantsWhatItIsWorthWhenGranted) {
    Start(Answer::Defer);
    int64_t offer = 25000;
    int shows = 0;
    IAPManager::SetProductGrant(ProductId::zel_welcome_4p9, {[&] { return offer; }, nullptr, [&] { ++shows; }});
    const std::string id = Buy(ProductId::zel_welcome_4p9);
    offer = 40000;
    Service()->Approve(id);
    engine().RunFrames(5);
    EXPECT_EQ(Data()->TotalCoins(), 1000 + 40000);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(completed, std::vector<ProductId>{ProductId::zel_welcome_4p9});
}

// The owner's second function runs within the grant's step, so the coins and the emptying are kept
// or dropped together. Keeping only one would either pay the bank twice or lose its coins.
TEST_F(IAPManagerTest, ThePiggyBankIsPaidAndEmptiedInOneStep) {
    Start(Answer::Approve);
    Data()->SetPiggyBankCoins(15000);
    bool refuse = true;
    auto grant = [&] {
        IAPManager::SetProductGrant(ProductId::zel_piggybank_2p9, {[this] { return Data()->PiggyBankCoins(); },
                                                                   [&, this] {
                                                                       // The profile refuses the emptying.
                                                                       if (refuse) PlayerPrefs::Store().FailNextWrites(1);
                                                                       Data()->SetPiggyBankCoins(0);
                                                                   },
                                                                   nullptr});
    };
    grant();
    const std::string id = Buy(ProductId::zel_piggybank_2p9);
    // Neither the coins nor the emptying was kept; the purchase waits, approved.
    EXPECT_EQ(Data()->TotalCoins(), 1000);
    EXPECT_EQ(Data()->PiggyBankCoins(), 15000);
    EXPECT_EQ(State(id), PurchaseJournal::kApproved);
    EXPECT_TRUE(completed.empty());
    // Granted when it is tried again (the owner wakes again, or the next start).
    refuse = false;
    // Registering the owner again is what makes the bridge retry the waiting purchase; no new
    // payment or delivery is involved.
    grant();
    engine().RunFrames(2);
    EXPECT_EQ(State(id), PurchaseJournal::kGranted);
    EXPECT_EQ(Data()->TotalCoins(), 1000 + 15000);
    EXPECT_EQ(Data()->PiggyBankCoins(), 0);
    // An emptied bank is worth 0, which takes the product off sale until coins are saved again.
    EXPECT_FALSE(IAPManager::IsSellable(ProductId::zel_piggybank_2p9));
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(IAPManagerTest, AnOwnersPurchaseWaitsForItsOwner) {
    Start(Answer::Defer);
    IAPManager::SetProductGrant(ProductId::zel_limited_1p9, {[] { return int64_t{7000}; }, nullptr, nullptr});
    const std::string id = Buy(ProductId::zel_limited_1p9);
    // With no owner there is no worth to pay, so the approved purchase waits in the journal. It is
    // neither failed nor paid 0, and is granted within two frames once an owner registers.
    IAPManager::ClearProductGrant(ProductId::zel_limited_1p9);
    Service()->Approve(id);
    engine().RunFrames(5);
    EXPECT_EQ(State(id), PurchaseJournal::kApproved);
    EXPECT_EQ(Data()->TotalCoins(), 1000);
    IAPManager::SetProductGrant(ProductId::zel_limited_1p9, {[] { return int64_t{7000}; }, nullptr, nullptr});
    engine().RunFrames(2);
    EXPECT_EQ(State(id), PurchaseJournal::kGranted);
    EXPECT_EQ(Data()->TotalCoins(), 1000 + 7000);
}

// A run that stops between the payment and the grant: the next start grants the purchase once.
class PurchaseCrashTest : public IAPManagerTest {
protected:
    // The base fixture has already made a persistent object over its own store. It is destroyed
    // first, so that the one made in Restart works on the file from the start.
    void SetUp() override {
        IAPManagerTest::SetUp();
        Object::DestroyImmediate(manager);
        path_ = folder_.File("profile.db");
        // Delivery is put 100 seconds away, so the five frames of Buy end with a purchase that is
        // paid and not delivered.
        Restart(Answer::Approve, 100);
    }
    // The file is let go before the engine is reset, so nothing written during the reset can reach
    // it; the file stays as the crash left it. Restart must follow before manager is used again.
    void Crash() {
        PlayerPrefs::UseMemoryStore();
        engine().Reset();
        DateTime::SetNow(kToday);
    }
    // The file has to be open before the persistent object is made, since the profile and the
    // purchase journal are read from it.
    void Restart(Answer answer, float deliverSeconds = 0) {
        PlayerPrefs::OpenFile(path_);
        manager = GameManager::Create();
        Data();
        completed.clear();
        Start(answer, deliverSeconds);
    }
    TempFolder folder_;
    std::string path_;
};

TEST_F(PurchaseCrashTest, PaidAndNotYetDeliveredIsGrantedOnceAtTheNextStart) {
    const std::string id = Buy(ProductId::zel_coin3_9p9);
    ASSERT_EQ(Service()->Find(id)->state, PurchaseService::State::Paid);
    ASSERT_EQ(Data()->TotalCoins(), 1000);
    Crash();
    Restart(Answer::Approve);
    EXPECT_EQ(Data()->TotalCoins(), 1000 + 38000);
    EXPECT_EQ(State(id), PurchaseJournal::kGranted);
    EXPECT_EQ(Service()->Find(id)->state, PurchaseService::State::Finished);
    // A third start proves that the finished state was kept too: without it the same purchase
    // would be paid again.
    Crash();
    Restart(Answer::Approve);
    EXPECT_EQ(Data()->TotalCoins(), 1000 + 38000);
    EXPECT_EQ(PurchaseRows().size(), 1u);
}

TEST_F(PurchaseCrashTest, ApprovedAndNotGrantedIsGrantedOnceAtTheNextStart) {
    // Replaces the service of SetUp, which delivers after 100 seconds, with one that delivers at
    // once.
    Crash();
    Restart(Answer::Approve);
    // The approved state reaches the file; the grant's step does not, and the game stops there.
    IAPManager::SetProductGrant(ProductId::zel_welcome_4p9,
                                {[] { return int64_t{12000}; }, [] { PlayerPrefs::Store().FailNextWrites(1); }, nullptr});
    const std::string id = Buy(ProductId::zel_welcome_4p9);
    ASSERT_EQ(State(id), PurchaseJournal::kApproved);
    ASSERT_EQ(Data()->TotalCoins(), 1000);
    Crash();
    // Registered before the restart, because the retry happens while the bridge starts and would
    // find no owner otherwise. It also replaces the owner whose step makes a write fail.
    IAPManager::SetProductGrant(ProductId::zel_welcome_4p9, {[] { return int64_t{12000}; }, nullptr, nullptr});
    Restart(Answer::Approve);
    EXPECT_EQ(Data()->TotalCoins(), 1000 + 12000);
    EXPECT_EQ(State(id), PurchaseJournal::kGranted);
    EXPECT_EQ(Service()->Find(id)->state, PurchaseService::State::Finished);
    Crash();
    Restart(Answer::Approve);
    EXPECT_EQ(Data()->TotalCoins(), 1000 + 12000);
    EXPECT_EQ(PurchaseRows().size(), 1u);
}
