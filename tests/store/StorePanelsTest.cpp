/*
 * Checks the coin and diamond stores on bare panels assembled by hand, without the scenes' artwork
 * or layout. MakeStore builds nine packs and then adds the panel component, which collects them by
 * position; one frame later the store hides itself, and ShowPanel opens or closes it. What a pack
 * shows depends on the player's level and on the static UIShopPanel::extraRate, both of which are
 * set before opening because the texts are refreshed then. The remaining tests cover spending
 * diamonds, sounds and music, the scaling animation, the top bar's mask and the buy buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/ProfileFixture.h"
#include "engine/Button.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "hud/UITopController.h"
#include "profile/PiggyBankCap.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"
#include "store/BuyScript.h"
#include "store/UIDiamondShop.h"
#include "store/UIShopPanel.h"

namespace {

// A store panel with nine buy controls, each with its four texts, as the scene data builds it.
template <class Panel>
Panel* MakeStore(const std::string& name) {
    GameObject* panel = GameObject::Create(name);
    for (int i = 0; i < StoreValues::kPackCount; ++i) {
        GameObject* pack = GameObject::Create("Pack" + std::to_string(i), panel);
        pack->AddComponent<Button>();
        BuyScript* buy = pack->AddComponent<BuyScript>();
        buy->txtNewValue = GameObject::Create("New", pack)->AddComponent<Text>();
        buy->txtOldValue = GameObject::Create("Old", pack)->AddComponent<Text>();
        buy->txtMultiple = GameObject::Create("Multiple", pack)->AddComponent<Text>();
        buy->txtUsd = GameObject::Create("Usd", pack)->AddComponent<Text>();
    }
    // The panel comes last because tests read listBuyScript right after this call, with no frame
    // in between: the packs must already be children when the panel is added.
    return panel->AddComponent<Panel>();
}

class StorePanelsTest : public ProfileTest {
protected:
    void TearDown() override {
        // The sale rate is static and would otherwise carry a sale over into the next test.
        UIShopPanel::extraRate = 0;
        ProfileTest::TearDown();
    }
    // Lists the prices of the active packs in position order. It asks for activeSelf, so a pack
    // counts by its own switch, whether or not the panel around it is open.
    std::vector<std::string> ShownPrices(UIShopPanel* shop) {
        std::vector<std::string> prices;
        for (BuyScript* buy : shop->listBuyScript)
            if (buy->gameObject->activeSelf()) prices.push_back(buy->txtUsd->text);
        return prices;
    }
};

TEST_F(StorePanelsTest, CoinStoreGivesItsPositionsTheirProductsAndStartsHidden) {
    UIShopPanel* shop = MakeStore<UIShopPanel>("ShopPanel");
    EXPECT_EQ(UIShopPanel::instance, shop);
    ASSERT_EQ(shop->listBuyScript.size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(shop->listBuyScript[i]->Product, StoreValues::kCoinProducts[i]);
    // The store is hidden only after this first frame; until then the new panel is still active.
    engine().RunFrames(1);
    EXPECT_FALSE(shop->gameObject->activeSelf());
    EXPECT_EQ(shop->listBuyScript[0]->txtUsd->text, "$2.99");
    EXPECT_EQ(shop->listBuyScript[8]->txtUsd->text, "$99.99");
    EXPECT_EQ(shop->GetGoodsIndex(ProductId::zel_coin3_9p9), 3);

    LogCapture log;
    // A diamond product has no place in the coin store, so the search returns -1 and logs the
    // product's name. Callers must not use the result as an index unchecked.
    EXPECT_EQ(shop->GetGoodsIndex(ProductId::zel_gem_2p9), -1);
    EXPECT_TRUE(log.Contains("GetGoodsIndex no zel_gem_2p9"));

    Object::DestroyImmediate(shop->gameObject);
    // Destroying the panel clears the static pointer, so later code sees null and not a dead
    // store.
    EXPECT_EQ(UIShopPanel::instance, nullptr);
}

TEST_F(StorePanelsTest, OpeningTheStoreShowsThePacksOfTheLevel) {
    // 39 is the last level with the low set of packs and 40 the first with the high set, so the
    // two halves of this test straddle the switch.
    Data()->SetPlayerLevel(39);
    UIShopPanel* shop = MakeStore<UIShopPanel>("ShopPanel");
    engine().RunFrames(1);
    shop->ShowPanel(true);
    EXPECT_TRUE(shop->gameObject->activeSelf());
    EXPECT_EQ(ShownPrices(shop), (std::vector<std::string>{"$2.99", "$4.99", "$9.99", "$14.99", "$19.99", "$29.99"}));
    EXPECT_EQ(shop->listBuyScript[6]->txtNewValue->text, "260,000");
    // Position 6 is the best value on show here: 260,000 coins for $29.99 is about 8,670 a dollar,
    // against about 3,330 for the 10,000 coins at $2.99 on level 1. From level 40 the $99.99 pack
    // at position 8 takes over with 3,000,000.
    EXPECT_EQ(shop->GetOneDollarCoinsMaxScript(), shop->listBuyScript[6]);
    shop->ShowPanel(false);

    Data()->SetPlayerLevel(40);
    shop->ShowPanel(true);
    EXPECT_EQ(ShownPrices(shop), (std::vector<std::string>{"$2.99", "$5.99", "$9.99", "$19.99", "$49.99", "$99.99"}));
    EXPECT_EQ(shop->listBuyScript[8]->txtNewValue->text, "3,000,000");
    EXPECT_EQ(shop->listBuyScript[1]->txtNewValue->text, "1,000");  // hidden placeholder
    EXPECT_EQ(shop->GetOneDollarCoinsMaxScript(), shop->listBuyScript[8]);
}

TEST_F(StorePanelsTest, DuringASaleAPackReadsOldAndTripledNew) {
    UIShopPanel* shop = MakeStore<UIShopPanel>("ShopPanel");
    engine().RunFrames(1);
    // The rate is a bonus on top of the base amount: 10,000 * (1 + 2) = 30,000, shown as +200%. It
    // is set before ShowPanel because the texts are written on opening.
    UIShopPanel::extraRate = 2;
    shop->ShowPanel(true);
    BuyScript* first = shop->listBuyScript[0];
    EXPECT_EQ(first->txtOldValue->text, "10,000");
    EXPECT_EQ(first->txtNewValue->text, "30,000");
    EXPECT_EQ(first->txtMultiple->text, "+200%");
    EXPECT_TRUE(first->txtMultiple->gameObject->activeSelf());

    shop->ShowPanel(false);
    UIShopPanel::extraRate = 0;
    shop->ShowPanel(true);
    // After the sale the same pack objects are reused, so the old amount must be emptied and the
    // multiple hidden again, or the last sale would still be readable.
    EXPECT_EQ(first->txtOldValue->text, "");
    EXPECT_EQ(first->txtNewValue->text, "10,000");
    EXPECT_FALSE(first->txtMultiple->gameObject->activeSelf());
}

TEST_F(StorePanelsTest, ValuesFollowTheCurrentLevelWithOrWithoutAPanel) {
    // Levels come in pairs at both ends of each band. The expected figures equal coins divided by
    // the price rounded up to whole dollars, with the fraction dropped: on level 1, 10,000 / 3 =
    // 3333 and 130,000 / 30 = 4333; on level 50, 51,000 / 3 = 17000 and 4,800,000 / 100 = 48000.
    const struct { int level; int64_t perDollar; int64_t perDollarMax; int64_t cap; } cases[] = {
        {1, 3333, 4333, 20000}, {9, 3333, 4333, 20000}, {10, 6666, 8666, 50000}, {39, 6666, 8666, 50000},
        {40, 10666, 30000, 180000}, {49, 10666, 30000, 180000}, {50, 17000, 48000, 280000}, {59, 17000, 48000, 280000},
    };
    DataManager* data = Data();
    for (const auto& c : cases) {
        data->SetPlayerLevel(c.level);
        EXPECT_EQ(UIShopPanel::GetOneDollarCoins(), c.perDollar) << c.level;
        EXPECT_EQ(UIShopPanel::GetOneDollarCoinsMax(), c.perDollarMax) << c.level;
        UIShopPanel::SetMaxPiggyBankCoins();
        EXPECT_EQ(PiggyBankCap::maxCoins, c.cap) << c.level;
    }
    data->SetPlayerLevel(50);
    EXPECT_EQ(UIShopPanel::GetNewCoinValue(ProductId::zel_coin6_99p9), 4800000);
    // The static list already holds the level 50 amounts although this test has not created a
    // panel yet.
    EXPECT_EQ(UIShopPanel::listNewValues[8], 4800000);
    // A product that is no coin pack falls back to the first pack's amount, 51,000 on level 50.
    EXPECT_EQ(UIShopPanel::GetNewCoinValue(ProductId::zel_luckycard_1p9), 51000);
    // Creating the store sets the cap too.
    PiggyBankCap::maxCoins = 0;
    MakeStore<UIShopPanel>("ShopPanel");
    EXPECT_EQ(PiggyBankCap::maxCoins, 280000);
}

TEST_F(StorePanelsTest, DiamondStoreShowsItsFixedPacks) {
    UIDiamondShop* shop = MakeStore<UIDiamondShop>("DiamondShop");
    EXPECT_EQ(UIDiamondShop::instance, shop);
    engine().RunFrames(1);
    EXPECT_FALSE(shop->gameObject->activeSelf());
    const char* diamonds[] = {"10", "15", "20", "40", "60", "80", "150", "300", "1,000"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(shop->listBuyScript[i]->Product, StoreValues::kDiamondProducts[i]);
        EXPECT_EQ(shop->listBuyScript[i]->txtNewValue->text, diamonds[i]);
        // Both stores take their price texts from the same table, so a position costs the same in
        // each.
        EXPECT_EQ(shop->listBuyScript[i]->txtUsd->text, StoreValues::GetUsdText(i));
    }
    EXPECT_EQ(shop->GetGoodsIndex(ProductId::zel_gem_99p9), 8);
    LogCapture log;
    EXPECT_EQ(shop->GetGoodsIndex(ProductId::zel_coin2_2p9), -1);
    EXPECT_TRUE(log.Contains("GetGoodsIndex no zel_coin2_2p9"));
}

TEST_F(StorePanelsTest, UseDiamondSpendsOnlyWhatThePlayerHas) {
    UIDiamondShop* shop = MakeStore<UIDiamondShop>("DiamondShop");
    engine().RunFrames(1);
    DataManager* data = Data();
    data->SetDiamond(2);
    // The price is refused as a whole: with 2 diamonds and a cost of 3, the balance stays at 2 and
    // is not drained to 0.
    EXPECT_FALSE(UIDiamondShop::UseDiamond(3));
    EXPECT_EQ(data->Diamond(), 2);
    EXPECT_TRUE(shop->gameObject->activeSelf());  // the store opens instead
    shop->ShowPanel(false);

    // Spending the exact balance is allowed and leaves 0. The new balance is written to
    // PlayerPrefs as text under Diamond, and the store stays closed.
    EXPECT_TRUE(UIDiamondShop::UseDiamond(2));
    EXPECT_EQ(data->Diamond(), 0);
    EXPECT_EQ(PlayerPrefs::GetString("Diamond"), "0");
    EXPECT_FALSE(shop->gameObject->activeSelf());

    LogCapture log;
    // A negative amount has to be refused, since taking away -4 would add four diamonds.
    EXPECT_FALSE(UIDiamondShop::UseDiamond(-4));
    EXPECT_EQ(data->Diamond(), 0);
    EXPECT_TRUE(log.Contains("UseDiamond error -4"));
}

// Registers a silent clip under the given path and names it by that path, so the test can both
// have it loaded by the stores and compare it afterwards.
AudioClipPtr MakeClip(const std::string& path) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = path;
    clip->samples.assign(22050, 0);
    Resources::AddAudioClip(path, clip);
    return clip;
}

TEST_F(StorePanelsTest, StoresSoundAndGiveTheMusicBack) {
    MakeClip("Sound/Clip/panelStore");
    MakeClip("Sound/Clip/Sound/pa");
    AudioClipPtr lobbyMusic = MakeClip("Sound/Bgm/lobby");
    AudioClipPtr holiday = MakeClip("Sound/Bgm/MerryChristmas");
    UIShopPanel* shop = MakeStore<UIShopPanel>("ShopPanel");
    UIDiamondShop* diamonds = MakeStore<UIDiamondShop>("DiamondShop");
    engine().RunFrames(1);
    AudioManager* audio = AudioManager::Instance();
    audio->PlayMusic(lobbyMusic);
    // Music is given two seconds to change over before the source's clip is compared; the same
    // wait follows each later change.
    engine().RunFor(2);
    ASSERT_EQ(audio->_musicSourceClip->clip, lobbyMusic);

    shop->ShowPanel(true);
    EXPECT_EQ(AudioSource::Recording()->CountPlays("Sound/Clip/panelStore"), 1);
    // On opening, the store remembers what was playing. On closing it returns to this clip, which
    // is why the lobby music comes back below and not the holiday music started in between.
    EXPECT_EQ(shop->lastClip, lobbyMusic);
    audio->PlayMusic(holiday);  // a banner's music while the store is open
    engine().RunFor(2);
    shop->ShowPanel(false);
    EXPECT_EQ(AudioSource::Recording()->CountPlays("Sound/Clip/Sound/pa"), 1);
    engine().RunFor(2);
    EXPECT_EQ(audio->_musicSourceClip->clip, lobbyMusic);

    // The diamond store uses the same open and close sounds as the coin store, so each count rises
    // from 1 to 2.
    diamonds->ShowPanel(true);
    diamonds->ShowPanel(false);
    EXPECT_EQ(AudioSource::Recording()->CountPlays("Sound/Clip/panelStore"), 2);
    EXPECT_EQ(AudioSource::Recording()->CountPlays("Sound/Clip/Sound/pa"), 2);
}

TEST_F(StorePanelsTest, WithTheToolkitStoresScaleOpenAndClosed) {
    // With an AnimTool present, opening and closing are animated. The panel must stay active until
    // it has finished shrinking, so code that needs it hidden has to wait.
    GameObject::Create("Tools")->AddComponent<AnimTool>();
    UIShopPanel* shop = MakeStore<UIShopPanel>("ShopPanel");
    engine().RunFrames(1);
    shop->ShowPanel(true);
    EXPECT_TRUE(shop->gameObject->activeSelf());
    engine().RunFor(1);
    EXPECT_EQ(shop->gameObject->localScale, Vector3::one());
    shop->ShowPanel(false);
    EXPECT_TRUE(shop->gameObject->activeSelf());  // still shrinking
    engine().RunFor(0.5f);
    EXPECT_FALSE(shop->gameObject->activeSelf());
    // The packs are still the nine buy controls: the backdrop is no buy control.
    EXPECT_EQ(shop->listBuyScript.size(), 9u);
    EXPECT_EQ(shop->GetGoodsIndex(ProductId::zel_coin6_99p9), 8);
}

TEST_F(StorePanelsTest, ClosingTheCoinStoreLiftsTheTopBarsMask) {
    UITopController* top = GameObject::Create("Top")->AddComponent<UITopController>();
    top->UTMask = GameObject::Create("UTMask", top->gameObject);
    UIShopPanel* shop = MakeStore<UIShopPanel>("ShopPanel");
    engine().RunFrames(1);
    shop->ShowPanel(true);
    // Opening the coin store raises the top bar's mask; closing lowers it within the ShowPanel
    // call itself, as no frame runs before the next check.
    EXPECT_TRUE(top->UTMask->activeSelf());
    shop->ShowPanel(false);
    EXPECT_FALSE(top->UTMask->activeSelf());
}

TEST_F(StorePanelsTest, BuyButtonsAskForTheirProduct) {
    UIShopPanel* shop = MakeStore<UIShopPanel>("ShopPanel");
    engine().RunFrames(1);
    shop->ShowPanel(true);
    engine().RunFrames(1);
    LogCapture log;
    // Position 3 sells zel_coin3_9p9. The click is seen through the log, and the coins stay at the
    // 1000 this test found, since a request alone pays nothing.
    shop->listBuyScript[3]->btnBuy->Click();
    EXPECT_TRUE(log.Contains("zel_coin3_9p9"));
    // Nothing is granted without a purchase.
    EXPECT_EQ(Data()->TotalCoins(), 1000);
}

}  // namespace
