#include "store/BuyScript.h"

#include <algorithm>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "services/AnimTool.h"

void BuyScript::Start() {
    if (!btnBuy) btnBuy = gameObject->GetComponent<Button>();
    BindClick(btnBuy, this, [this] { Buy(); });
}

void BuyScript::References(ReferenceVisitor& v) {
    REFERENCES(v, btnBuy, txtNewValue, txtOldValue, txtMultiple, txtUsd);
}

void BuyScript::Buy() {
    // Purchases go through the purchase bridge; without one nothing is sold and nothing changes.
    Debug::Log("BuyScript -> no purchase service for " + ProductIdText(Product));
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
    if (AnimTool::instance)
        AnimTool::instance->ScaleShow(panel, isTrue);
    else
        panel->SetActive(isTrue);
}
