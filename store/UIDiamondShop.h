#pragma once
// The diamond store: nine fixed packs of diamonds. Diamonds are spent through UseDiamond, which opens
// this store when the player has too few.
#include <vector>

#include "engine/Component.h"
#include "hud/StorePanel.h"
#include "engine/Resources.h"
#include "economy/ProductId.h"

class BuyScript;
class Button;

class UIDiamondShop : public Component, public StorePanel {
public:
    COMPONENT(UIDiamondShop)

    static UIDiamondShop* instance;

    std::vector<BuyScript*> listBuyScript;  // nine buy controls in child order
    SpritePtr sprDiamond;                   // the diamond picture of the purchase effect
    Button* btnClose = nullptr;             // closes the store

    void ShowPanel(bool isTrue) override;
    // The position of a product's buy control, or -1 with the error line "GetGoodsIndex no <product>".
    int GetGoodsIndex(ProductId id) const;
    // Spend diamonds: with too few (or no profile) nothing is spent, the store opens and the answer is
    // false. A negative count is refused with an error line.
    static bool UseDiamond(int64_t count);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;
};
