#pragma once
// One buy control of a store: the product it sells, its button and the texts that show the amount, the
// amount before a sale bonus, the bonus and the price.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "economy/ProductId.h"
#include "economy/StoreValues.h"

class Button;
class Text;

class BuyScript : public Component {
public:
    COMPONENT(BuyScript)
    BuyScript() = default;
    // A copy sells the same product with the same texts but is not yet wired to any button.
    BuyScript(const BuyScript& o)
        : Component(o), Product(o.Product), btnBuy(o.btnBuy), txtNewValue(o.txtNewValue), txtOldValue(o.txtOldValue),
          txtMultiple(o.txtMultiple), txtUsd(o.txtUsd) {}

    ProductId Product = ProductId::zel_coin2_2p9;
    Button* btnBuy = nullptr;  // the button on the same object when not set
    Text* txtNewValue = nullptr;
    Text* txtOldValue = nullptr;
    Text* txtMultiple = nullptr;
    Text* txtUsd = nullptr;

    void Start() override;
    void References(ReferenceVisitor& v) override;

    // What the button does: start the purchase of Product.
    void Buy();

    // A store's controls in child order take the store's products by position.
    static void AssignProducts(const std::vector<BuyScript*>& controls,
                               const std::array<ProductId, StoreValues::kPackCount>& products);
    // A store panel opens and closes with the toolkit's scale move over a dimmed backdrop when the
    // toolkit is there, and simply shows or hides otherwise.
    static void ShowStorePanel(GameObject* panel, bool isTrue);
    // The position of the control that sells id, or -1 with the error line "GetGoodsIndex no <product>".
    static int GetGoodsIndex(const std::vector<BuyScript*>& controls, ProductId id);
};
