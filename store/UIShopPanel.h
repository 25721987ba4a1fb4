#pragma once
// The coin store. Its nine packs are not fixed: their coins are recomputed from the player's level each
// time the store opens (and swap three packs for bigger ones from level 40), and every pack pays three
// times its coins during a sale. The store is also the game's measure of value: the coins one dollar buys
// at the current level, in which the level-up reward, the daily bonus, the collect wheel and the
// piggy-bank cap are counted. Those values are needed whether or not the store's panel exists, so they
// are static and follow the profile's current level.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "hud/StorePanel.h"
#include "engine/Resources.h"
#include "economy/ProductId.h"
#include "economy/StoreValues.h"

class BuyScript;
class GameObject;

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

    GameObject* btnRestore = nullptr;  // restore purchases: iPhone only
    AudioClipPtr lastClip;             // the music that played before the store opened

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
    // Remember the music playing now (a holiday banner of the store may then play its own).
    void CheckPlayBgm();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

    // The level the values follow: the profile's, or 1 before there is a profile.
    static int CurrentLevel();
};
