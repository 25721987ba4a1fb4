#include "store/BuyScript.h"

#include <algorithm>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "services/AnimTool.h"
#include "store/IAPManager.h"

void BuyScript::Start() {
    if (!btnBuy) btnBuy = gameObject->GetComponent<Button>();
    BindClick(btnBuy, this, [this] { Buy(); });
}

void BuyScript::References(ReferenceVisitor& v) {
    REFERENCES(v, btnBuy, txtNewValue, txtOldValue, txtMultiple, txtUsd);
}

void BuyScript::Buy() {
    // Purchases go through the purchase bridge; without one nothing is sold and nothing changes.
    if (IAPManager* bridge = IAPManager::Instance())
        bridge->BuyProducts(Product);
    else
        Debug::Log("BuyScript -> no purchase bridge for " + ProductIdText(Product));
}

void BuyScript::AssignProducts(const std::vector<BuyScript*>& controls,
                               const std::array<ProductId, StoreValues::kPackCount>& products) {
    const size_t count = std::min(controls.size(), products.size());
    for (size_t i = 0; i < count; ++i) controls[i]->Product = products[i];
}

int BuyScript::GetGoodsIndex(const std::vector<BuyScript*>& controls, ProductId id) {
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i]->Product == id) return static_cast<int>(i);
    Debug::LogError("GetGoodsIndex no " + ProductIdText(id));
    return -1;
}

void BuyScript::ShowStorePanel(GameObject* panel, bool isTrue) {
    // An open store stands over every panel of its canvas (the lobby's buttons, the timed collect, the
    // piggy bank, the diamond chest), under the offer popups (the happy hour opens as the store does),
    // the message panels and the flying coins.
    if (isTrue && panel && panel->parent()) {
        GameObject* canvas = panel->parent();
        panel->SetAsLastSibling();
        for (const char* over : {"OfferPopups", "TipPanel", "AnimTool"})
            if (GameObject* child = canvas->FindChild(over)) child->SetAsLastSibling();
    }
    if (AnimTool::instance)
        AnimTool::instance->ScaleShow(panel, isTrue);
    else
        panel->SetActive(isTrue);
}
