#pragma once
// The coin store. Its nine packs are not fixed: their coins are recomputed from the player's level each
// time the store opens (and swap three packs for bigger ones from level 40), and every pack pays three
// times its coins during a sale. The store is also the game's measure of value: the coins one dollar buys
// at the current level, in which the level-up reward, the daily bonus, the collect wheel and the
// piggy-bank cap are counted. Those values are needed whether or not the store's panel exists, so they
// are static and follow the profile's current level.
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "hud/StorePanel.h"
#include "engine/Resources.h"
#include "economy/ProductId.h"
#include "economy/StoreValues.h"

class BuyScript;
class Button;
class GameObject;
class Text;

class UIShopPanel : public Component, public StorePanel {
public:
    COMPONENT(UIShopPanel)

    static UIShopPanel* instance;

    // The buy controls below the panel, in child order: nine positions.
    std::vector<BuyScript*> listBuyScript;
    // Coins per position at the level last computed, before the sale bonus.
    static inline StoreValues::CoinAmounts listNewValues = StoreValues::UpdateNewValues(1);
    static constexpr const std::array<float, StoreValues::kPackCount>& listUsds = StoreValues::listUsds;
    static constexpr const std::array<int64_t, StoreValues::kPackCount>& listOriDiamonds = StoreValues::listOriDiamonds;
    // The sale bonus: 0, or 2 during any sale (every pack pays three times its coins).
    static inline float extraRate = 0.0f;
    // Raised each time the coin store opens (the weekend's happy-hour offer shows then).
    static inline Event<> Dele_OnStoreOpen;

    GameObject* btnRestore = nullptr;  // restore purchases: iPhone only
    AudioClipPtr lastClip;             // the music that played before the store opened
    Button* btnClose = nullptr;        // closes the store

    // The holiday banners across the top of the store; each plays its holiday's music while the store is
    // open. dicSaleObj holds the banners that are set, in the order the music is chosen; dicSaleNames
    // their sale kinds' names.
    GameObject* objChristmas = nullptr;
    GameObject* objNewYear = nullptr;
    GameObject* objEasterDay = nullptr;
    GameObject* objThanksgivingDay = nullptr;
    GameObject* objHalloween = nullptr;
    GameObject* objStPatricksDay = nullptr;
    GameObject* objValentinesDay = nullptr;
    std::vector<GameObject*> dicSaleObj;
    std::vector<std::string> dicSaleNames;
    // The banner of the other sales (happy hour, the welcome offer, the deal of the month ...): its text
    // names the sale.
    GameObject* objSaleBanner = nullptr;
    Text* txtSaleBanner = nullptr;

    // Shown when the player cannot afford a spin: the message and the free ways to more coins.
    GameObject* objOutOfCoins = nullptr;
    Text* txtOutOfCoins = nullptr;
    Button* btnFreeCoins = nullptr;    // a rewarded video, when one is ready
    Button* btnFreeBonuses = nullptr;  // on a machine: back to the lobby's daily bonus and timed collect
    bool outOfCoins = false;           // the store was last opened with the player out of coins
    // Where the shown packs stand, in order (the hidden packs leave no gap); empty: where the scene put them.
    std::vector<Vector2> packSlots;

    static constexpr const char* kOutOfCoinsMessage =
        "You are out of coins! Get more in the store, or collect your free bonuses.";
    // The sale calendar's current sale, by name ("" on an ordinary day); set where the calendar is known.
    static inline std::function<std::string()> CurrentSaleName;
    // Whether the machine's lowest bet is out of reach (with no free spins left); without a machine,
    // whether the wallet is empty. Set where the machine is known; null: the wallet is empty.
    static inline std::function<bool()> IsOutOfCoins;
    // Back to the lobby (where the daily bonus and the timed collect are); set where the scenes are known.
    static inline std::function<void()> GoToLobby;
    // The words of a sale's banner ("MERRY CHRISTMAS SALE"), "" for no sale.
    static std::string SaleBannerText(const std::string& saleName);

    // Recompute listNewValues (and the sale bonus) for a level.
    static StoreValues::CoinAmounts UpdateNewValues(int level);
    // Also refresh the buy controls' texts and show the packs of the level.
    void UpdateCoinValue(int level);
    // The coins of a coin pack at the current level (the first pack's for any other product).
    static int64_t GetNewCoinValue(ProductId productId);
    // Coins per dollar at the current level.
    static int64_t GetOneDollarCoins();
    // Coins per dollar of the biggest pack shown at the current level.
    static int64_t GetOneDollarCoinsMax();
    // The buy control of that biggest pack (null without a panel).
    BuyScript* GetOneDollarCoinsMaxScript() const;
    // Set the piggy-bank cap for the current level.
    static void SetMaxPiggyBankCoins();
    // The position of a product's buy control, or -1 with the error line "GetGoodsIndex no <product>".
    int GetGoodsIndex(ProductId id) const;

    // Open or close the store. Opening plays the store's sound and remembers the music; closing plays
    // the close sound and brings that music back if the store changed it.
    void ShowPanel(bool isTrue) override;
    // Remember the music playing now and play the holiday music of the first shown holiday banner.
    void CheckPlayBgm();
    // Show the banner of a sale (by its kind's name); a store shows one banner at a time.
    void ShowSaleTimeObj(const std::string& saleName);
    // The words of the banner shown now, "" when none.
    std::string ShownBanner() const;
    // Whether the player has nothing to spin with now.
    static bool OutOfCoinsNow();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

    // How many banners dicSaleObj and dicSaleNames pair up.
    size_t SaleBanners() const { return std::min(dicSaleObj.size(), dicSaleNames.size()); }

    // The level the values follow: the profile's, or 1 before there is a profile.
    static int CurrentLevel();
};
