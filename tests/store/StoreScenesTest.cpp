/*
 * Tests the stores as the game builds them, first on a canvas of their own and then inside the
 * lobby and a machine scene. StoreScenesTest::Build creates both panels, after which tests set the
 * level, the sale rate and the static hooks, open a store with ShowPanel and read back cards,
 * banners and music. One test sends clicks through a scripted purchase service as far as the
 * player's balance. StoreInScenesTest loads whole scenes and reaches the stores through the top
 * bar or a spin that cannot be paid. Hooks and rates are static, so the fixtures reset them after
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/GeneratedSounds.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "hud/SpinButtonScript.h"
#include "hud/TipPanel.h"
#include "hud/UITopController.h"
#include "profile/ProfileFixture.h"
#include "scenes/MachineSceneFixture.h"
#include "scenes/StoreScene.h"
#include "services/AudioManager.h"
#include "store/BuyScript.h"
#include "store/IAPManager.h"
#include "store/ScriptedPurchaseService.h"
#include "store/UIDiamondShop.h"
#include "store/UIShopPanel.h"

namespace {

// Gives null both when the object is missing and when it carries no Button, so callers check once
// before clicking.
Button* ButtonNamed(GameObject* root, const std::string& name) {
    GameObject* g = root->FindDeep(name);
    return g ? g->GetComponent<Button>() : nullptr;
}

// Asks whether the object is really visible: it is false for null and also when a parent is
// switched off, unlike activeSelf, which looks at the object alone.
bool Shown(const GameObject* g) { return g && g->activeInHierarchy(); }

}  // namespace

// The stores as the scenes build them, on a canvas of their own.
class StoreScenesTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        RegisterGeneratedSounds();
        Data();
    }
    void TearDown() override {
        // The service factory, the sale rate and the hooks are static and outlive the fixture, so
        // each one is cleared here.
        PurchaseService::Install(nullptr);
        UIShopPanel::extraRate = 0;
        UIShopPanel::CurrentSaleName = nullptr;
        UIShopPanel::IsOutOfCoins = nullptr;
        ProfileTest::TearDown();
    }
    void Build(bool machine = false) {
        canvas = GameObject::Create("Canvas");
        // The canvas stays inactive while the stores are put together and is switched on once they
        // are complete, so their components start with children and references in place. The frame
        // that follows lets both stores hide themselves.
        canvas->SetActive(false);
        BuildStores(canvas, machine);
        canvas->SetActive(true);
        engine().RunFrames(1);
        shop = UIShopPanel::instance;
        gems = UIDiamondShop::instance;
        // A failed assert leaves only Build, not the test that called it, so a test would go on
        // with null pointers after a failure here.
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(gems, nullptr);
    }
    // Collects the new amounts of the active cards in position order, which leaves out the 1,000
    // coin placeholders on hidden packs.
    std::vector<std::string> ShownAmounts() {
        std::vector<std::string> amounts;
        for (BuyScript* buy : shop->listBuyScript)
            if (buy->gameObject->activeSelf()) amounts.push_back(buy->txtNewValue->text);
        return amounts;
    }
    GameObject* canvas = nullptr;
    UIShopPanel* shop = nullptr;
    UIDiamondShop* gems = nullptr;
};

TEST_F(StoreScenesTest, BothStoresHaveNineWiredBuyControlsSellingTheirProductsByPosition) {
    Build();
    EXPECT_EQ(StorePanel::coinStore, shop);
    EXPECT_EQ(StorePanel::diamondStore, gems);
    EXPECT_FALSE(shop->gameObject->activeSelf());
    EXPECT_FALSE(gems->gameObject->activeSelf());
    const struct { std::vector<BuyScript*> controls; const std::array<ProductId, 9>& products; } stores[] = {
        {shop->listBuyScript, StoreValues::kCoinProducts}, {gems->listBuyScript, StoreValues::kDiamondProducts}};
    for (const auto& store : stores) {
        ASSERT_EQ(store.controls.size(), 9u);
        for (size_t i = 0; i < 9; ++i) {
            BuyScript* buy = store.controls[i];
            EXPECT_EQ(buy->Product, store.products[i]);
            // The object name is btnBuy_ followed by the product, such as btnBuy_zel_coin2_2p9.
            // The purchase test finds its buttons by this name, so changing the pattern breaks
            // that lookup.
            EXPECT_EQ(buy->gameObject->name, "btnBuy_" + ProductIdText(store.products[i]));
            EXPECT_EQ(buy->btnBuy, buy->gameObject->GetComponent<Button>());
            for (Text* t : {buy->txtNewValue, buy->txtOldValue, buy->txtMultiple, buy->txtUsd}) EXPECT_NE(t, nullptr) << i;
            EXPECT_EQ(buy->txtUsd->text, StoreValues::GetUsdText(int(i)));
        }
    }
    EXPECT_EQ(gems->listBuyScript[0]->txtNewValue->text, "10");
    EXPECT_EQ(gems->listBuyScript[8]->txtNewValue->text, "1,000");
    ASSERT_NE(ButtonNamed(canvas, "btnCloseShop"), nullptr);
    ASSERT_NE(ButtonNamed(canvas, "btnCloseDiamondShop"), nullptr);
    gems->ShowPanel(true);
    // Opening and closing are animated, so a second passes before the close button is used and
    // another before the store is expected to be hidden.
    engine().RunFor(1);
    ButtonNamed(canvas, "btnCloseDiamondShop")->Click();
    engine().RunFor(1);
    EXPECT_FALSE(gems->gameObject->activeSelf());
}

TEST_F(StoreScenesTest, TheCoinStoreShowsTheSixPacksOfTheLevelInItsGrid) {
    // One level from each of the four bands, with just the six packs on show. Level 40 lists
    // 32,000, 64,000, 121,000, 256,000, 900,000 and 3,000,000, which are positions 0, 2, 3, 5, 7
    // and 8.
    const struct { int level; std::vector<std::string> amounts; } cases[] = {
        {1, {"10,000", "18,000", "38,000", "58,000", "80,000", "130,000"}},
        {39, {"20,000", "36,000", "76,000", "116,000", "160,000", "260,000"}},
        {40, {"32,000", "64,000", "121,000", "256,000", "900,000", "3,000,000"}},
        {55, {"51,000", "102,000", "194,000", "409,000", "1,441,000", "4,800,000"}},
    };
    Build();
    for (const auto& c : cases) {
        Data()->SetPlayerLevel(c.level);
        shop->ShowPanel(true);
        EXPECT_EQ(ShownAmounts(), c.amounts) << c.level;
        // The shown packs fill the grid's six places in order; the hidden ones are not shown.
        size_t slot = 0;
        for (int i = 0; i < 9; ++i) {
            GameObject* card = shop->listBuyScript[size_t(i)]->gameObject;
            EXPECT_EQ(card->activeSelf(), StoreValues::IsPackShown(c.level, i)) << c.level << " " << i;
            // A hidden card uses up no place in the grid. On level 40 position 1 is hidden, so
            // position 2 moves into slot 1 and position 8 ends in slot 5.
            if (!card->activeSelf()) continue;
            const Vector2 at = card->anchoredPosition(), slotAt = shop->packSlots[slot++];
            EXPECT_EQ(at.x, slotAt.x) << c.level << " " << i;
            EXPECT_EQ(at.y, slotAt.y) << c.level << " " << i;
        }
        // Amounts and places are worked out on opening, so the store is closed and given time to
        // finish before the next level is tried.
        shop->ShowPanel(false);
        engine().RunFor(1);
    }
}

TEST_F(StoreScenesTest, ASaleCrossesOutTheOldAmountsAndShowsItsBannerAndMusic) {
    Build();
    UIShopPanel::extraRate = 2;
    // The name picks the banner and the music, while extraRate decides whether there is a sale at
    // all. Both must be set before ShowPanel.
    UIShopPanel::CurrentSaleName = [] { return std::string("MerryChristmas"); };
    shop->ShowPanel(true);
    BuyScript* first = shop->listBuyScript[0];
    EXPECT_EQ(first->txtOldValue->text, "10,000");
    EXPECT_EQ(first->txtNewValue->text, "30,000");
    EXPECT_EQ(first->txtMultiple->text, "+200%");
    EXPECT_TRUE(Shown(first->txtMultiple->gameObject));
    EXPECT_TRUE(Shown(first->gameObject->FindDeep("SaleStrike")));
    EXPECT_TRUE(Shown(first->gameObject->FindDeep("SaleBadge")));
    // This sale has a banner object of its own, so the general sale banner stays hidden;
    // ShownBanner returns the text of whichever is visible.
    EXPECT_TRUE(Shown(shop->objChristmas));
    EXPECT_FALSE(Shown(shop->objSaleBanner));
    EXPECT_EQ(shop->ShownBanner(), "MERRY CHRISTMAS SALE");
    AudioSource* music = AudioManager::Instance()->_musicSourceClip.Get();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->clip, nullptr);
    // Only part of the clip's name is compared, so the check holds whatever path surrounds it.
    EXPECT_NE(music->clip->name.find("MerryChristmas"), std::string::npos) << music->clip->name;
    engine().RunFor(2);
    EXPECT_TRUE(music->isPlaying());
    shop->ShowPanel(false);
    engine().RunFor(1);
    // Opened in silence, the store leaves silence behind it.
    EXPECT_EQ(shop->lastClip, nullptr);
    // With no clip remembered at opening there is nothing to return to, so closing must stop the
    // sale music and not let it play on.
    EXPECT_FALSE(music->isPlaying());

    // A sale with no holiday banner of its own names itself on the store's banner; no sale, no banner.
    UIShopPanel::CurrentSaleName = [] { return std::string("DealOfTheMonth"); };
    shop->ShowPanel(true);
    EXPECT_FALSE(Shown(shop->objChristmas));
    // The banner text comes from the sale name, split into words and put in capitals:
    // DealOfTheMonth becomes DEAL OF THE MONTH.
    EXPECT_EQ(shop->ShownBanner(), "DEAL OF THE MONTH");
    shop->ShowPanel(false);
    engine().RunFor(1);
    UIShopPanel::extraRate = 0;
    shop->ShowPanel(true);
    // The hook still returns DealOfTheMonth here, so the rate of 0 alone is enough to remove the
    // banner, the strike and the multiple.
    EXPECT_EQ(shop->ShownBanner(), "");
    EXPECT_EQ(first->txtNewValue->text, "10,000");
    EXPECT_FALSE(Shown(first->gameObject->FindDeep("SaleStrike")));
    EXPECT_FALSE(Shown(first->txtMultiple->gameObject));
}

TEST_F(StoreScenesTest, ABuyControlSellsItsPackThroughTheBridge) {
    // Installs a factory whose service approves each purchase, with all three delays at zero. It
    // has to be in place before the IAPManager is created.
    PurchaseService::Install([] {
        auto service = std::make_unique<ScriptedPurchaseService>(ScriptedPurchaseService::Answer::Approve);
        service->answerSeconds = 0;
        service->deliverSeconds = 0;
        service->readySeconds = 0;
        return service;
    });
    // A manager that already exists would keep the service it started with, so it is destroyed at
    // once and Instance() then makes one that uses the scripted service.
    if (IAPManager* old = manager->GetComponent<IAPManager>()) Object::DestroyImmediate(old);
    IAPManager::Instance();
    engine().RunFrames(2);
    Build();
    // Expected gains per purchase: 38,000 for the $9.99 pack on level 1, 3,000,000 for the $99.99
    // pack on level 45, and 10,000 * 3 = 30,000 for the $2.99 pack during a sale. The diamond pack
    // adds 40 diamonds and no coins.
    const struct { int level; float sale; const char* button; int64_t coins; int64_t diamonds; } cases[] = {
        {1, 0, "btnBuy_zel_coin3_9p9", 38000, 0},
        {45, 0, "btnBuy_zel_coin6_99p9", 3000000, 0},
        {1, 2, "btnBuy_zel_coin2_2p9", 30000, 0},
        {1, 0, "btnBuy_zel_gem_9p9", 0, 40},
    };
    for (const auto& c : cases) {
        Data()->SetPlayerLevel(c.level);
        UIShopPanel::extraRate = c.sale;
        // Balances carry over from case to case, so they are read before each purchase and only
        // the difference is checked.
        const int64_t coins = Data()->TotalCoins(), diamonds = Data()->Diamond();
        Button* buy = ButtonNamed(canvas, c.button);
        ASSERT_NE(buy, nullptr) << c.button;
        (c.diamonds ? static_cast<StorePanel*>(gems) : shop)->ShowPanel(true);
        engine().RunFor(1);
        buy->Click();
        engine().RunFor(3);
        EXPECT_EQ(Data()->TotalCoins() - coins, c.coins) << c.button;
        EXPECT_EQ(Data()->Diamond() - diamonds, c.diamonds) << c.button;
        // Only one of the two was opened, but both are closed so that the loop need not know
        // which.
        shop->ShowPanel(false);
        gems->ShowPanel(false);
        engine().RunFor(1);
    }
}

TEST_F(StoreScenesTest, OutOfCoinsTheStoreSaysSoAndOffersTheFreePaths) {
    // The machine flag adds the free bonuses button, which is asserted to exist below.
    Build(true);
    UIShopPanel::IsOutOfCoins = [] { return true; };
    UITopController::HasRewardVideo = [] { return true; };
    shop->ShowPanel(true);
    // The hook is asked when the store opens and its answer is kept in outOfCoins; changing the
    // hook later shows only at the next opening.
    EXPECT_TRUE(shop->outOfCoins);
    EXPECT_TRUE(Shown(shop->objOutOfCoins));
    EXPECT_EQ(shop->txtOutOfCoins->text, "You are out of coins! Get more in the store, or collect your free bonuses.");
    EXPECT_TRUE(Shown(shop->btnFreeCoins->gameObject));
    ASSERT_NE(shop->btnFreeBonuses, nullptr);
    shop->ShowPanel(false);
    engine().RunFor(1);

    // No video ready: no video button; coins enough: no message.
    UITopController::HasRewardVideo = [] { return false; };
    shop->ShowPanel(true);
    // The out of coins hook still answers true here, so the video button depends on the video hook
    // as well and not on the message alone.
    EXPECT_FALSE(Shown(shop->btnFreeCoins->gameObject));
    shop->ShowPanel(false);
    engine().RunFor(1);
    UIShopPanel::IsOutOfCoins = [] { return false; };
    shop->ShowPanel(true);
    EXPECT_FALSE(shop->outOfCoins);
    EXPECT_FALSE(Shown(shop->objOutOfCoins));
    // The fixture's TearDown does not reset this hook, so the test clears it itself.
    UITopController::HasRewardVideo = nullptr;
}

// The stores in the game's own scenes.
class StoreInScenesTest : public MachineSceneTest {
protected:
    void TearDown() override {
        UITopController::HasRewardVideo = nullptr;
        MachineSceneTest::TearDown();
    }
    // Sends a real tap at the button's position rather than calling Click, so anything lying over
    // the button would catch it. Three frames let the queued tap be handled, and the second after
    // that lets a store finish opening.
    void TapSpin() {
        Input::QueueTap(Input::CenterOf(SpinButtonScript::instance->gameObject));
        engine().RunFrames(3);
        engine().RunFor(1);
    }
    // Accepts null as closed. StorePanel is reached through AsComponent because its game object
    // belongs to the component side.
    static bool Open(StorePanel* store) {
        Component* c = store ? store->AsComponent() : nullptr;
        return c && c->gameObject->activeInHierarchy();
    }
};

TEST_F(StoreInScenesTest, TheTopBarsButtonsOpenTheStoresInTheLobbyAndOnAMachine) {
    // The same checks run in the lobby and on a machine, since each scene builds its own stores
    // and the static pointers must follow the scene just loaded.
    for (const char* scene : {"LobbyScene", "New3atkTheSnowMan"}) {
        RegisterScenes();
        SceneManager::LoadScene(scene);
        engine().RunFrames(3);
        UITopController* top = UITopController::instance;
        ASSERT_NE(top, nullptr) << scene;
        ASSERT_NE(StorePanel::coinStore, nullptr) << scene;
        ASSERT_NE(StorePanel::diamondStore, nullptr) << scene;
        top->btnShop->Click();
        engine().RunFor(1);
        EXPECT_TRUE(Open(StorePanel::coinStore)) << scene;
        // Over the pages' panels, under the offers, the message panels and the flying coins.
        GameObject* store = StorePanel::coinStore->AsComponent()->gameObject;
        std::vector<std::string> after;
        bool past = false;
        for (int i = 0; i < store->parent()->childCount(); ++i) {
            GameObject* child = store->parent()->GetChild(i);
            // Siblings are gathered only once the store has been passed; the flag is updated after
            // this line, so the store itself is left out. Later siblings are drawn on top, so the
            // list holds exactly what may cover the store.
            if (past) after.push_back(child->name);
            past = past || child == store;
        }
        const std::vector<std::string> over = std::string(scene) == "LobbyScene"
                                                  ? std::vector<std::string>{"OfferPopups", "TipPanel", "AnimTool"}
                                                  : std::vector<std::string>{"TipPanel", "AnimTool"};
        // Names and order must match exactly, so any new panel placed after the store in either
        // scene has to be added to these lists.
        EXPECT_EQ(after, over) << scene;
        StorePanel::coinStore->ShowPanel(false);
        engine().RunFor(1);
        // The coin store is closed first, so that the check below can tell whether the diamond
        // button opened its own store and nothing else.
        top->btnDiamond->Click();
        engine().RunFor(1);
        EXPECT_TRUE(Open(StorePanel::diamondStore)) << scene;
        EXPECT_FALSE(Open(StorePanel::coinStore)) << scene;
        StorePanel::diamondStore->ShowPanel(false);
        engine().RunFor(1);
    }
}

TEST_F(StoreInScenesTest, SpinWithTooFewCoinsOpensTheStoreWithTheMessageEveryTime) {
    NoChanceRewards();
    ASSERT_TRUE(OpenMachine("New3atkTheSnowMan"));
    UITopController::HasRewardVideo = [] { return true; };
    Data()->SetTotalCoins(0);
    TapSpin();
    UIShopPanel* shop = UIShopPanel::instance;
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(Open(shop));
    EXPECT_TRUE(shop->outOfCoins);
    EXPECT_TRUE(Shown(shop->objOutOfCoins));
    EXPECT_TRUE(Shown(shop->btnFreeCoins->gameObject));
    EXPECT_TRUE(Shown(shop->btnFreeBonuses->gameObject));
    // The spin is refused before it starts: the store opens and the spin counter stays at 0.
    EXPECT_EQ(MC()->totalSpinCount, 0);

    shop->btnClose->Click();
    engine().RunFor(1);
    EXPECT_FALSE(Open(shop));
    // A second spin attempt shows the message again, so nothing may limit it to once per scene.
    TapSpin();
    EXPECT_TRUE(Open(shop));
    EXPECT_TRUE(Shown(shop->objOutOfCoins));

    // The video button closes the store and offers the video.
    shop->btnFreeCoins->Click();
    engine().RunFor(1);
    EXPECT_FALSE(Open(shop));
    // The offer is the ad panel of TipPanel, checked once the store has had a second to close.
    EXPECT_TRUE(Shown(TipPanel::instance->adPanel));
}

TEST_F(StoreInScenesTest, TheFreeBonusesButtonTakesThePlayerToTheLobby) {
    NoChanceRewards();
    ASSERT_TRUE(OpenMachine("New3atkTheSnowMan"));
    Data()->SetTotalCoins(0);
    TapSpin();
    ASSERT_TRUE(Open(UIShopPanel::instance));
    UIShopPanel::instance->btnFreeBonuses->Click();
    // Going to the lobby takes an unknown number of frames, so the test runs on until the scene is
    // active and fails if the limit of 20 is reached first.
    EXPECT_TRUE(RunUntil([] { return SceneManager::ActiveSceneName() == "LobbyScene"; }, 20));
}
