/*
 * The panel fills nine buy controls from the StoreValues tables once, then stays hidden until
 * ShowPanel opens it. Awake registers it both as instance and as StorePanel::diamondStore.
 * UseDiamond is static, so spending works without a store, which is needed only to open on a
 * shortage.
 */
#include "store/UIDiamondShop.h"

#include <algorithm>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "profile/DataManager.h"
#include "services/MyExtension.h"
#include "services/AudioManager.h"
#include "store/BuyScript.h"
#include "economy/StoreValues.h"

UIDiamondShop* UIDiamondShop::instance = nullptr;

void UIDiamondShop::Awake() {
    instance = this;
    StorePanel::diamondStore = this;
    listBuyScript = gameObject->GetComponentsInChildren<BuyScript>(true);
    BuyScript::AssignProducts(listBuyScript, StoreValues::kDiamondProducts);
    BindClick(btnClose, this, [this] { ShowPanel(false); });
}

void UIDiamondShop::Start() {
    // The index i pairs a control with its amount and price, so the child order must follow the
    // tables. The smaller count keeps both within bounds.
    const size_t count = std::min<size_t>(listBuyScript.size(), StoreValues::kPackCount);
    for (size_t i = 0; i < count; ++i) {
        BuyScript* buy = listBuyScript[i];
        if (buy->txtNewValue) buy->txtNewValue->text = MyExtension::ToStringN0(StoreValues::listOriDiamonds[i]);
        if (buy->txtUsd) buy->txtUsd->text = StoreValues::GetUsdText(static_cast<int>(i));
        if (buy->txtMultiple) buy->txtMultiple->text.clear();
    }
    gameObject->localPosition = Vector3::zero();
    gameObject->SetActive(false);
}

void UIDiamondShop::OnDestroy() {
    if (instance == this) instance = nullptr;
    // Each pointer is cleared only while it still names this panel, so a successor's registration
    // survives.
    if (StorePanel::diamondStore == this) StorePanel::diamondStore = nullptr;
}

void UIDiamondShop::References(ReferenceVisitor& v) { REFERENCES(v, listBuyScript, btnClose); }

void UIDiamondShop::ShowPanel(bool isTrue) {
    BuyScript::ShowStorePanel(gameObject, isTrue);
    AudioManager::Instance()->PlayEffectFromRes(isTrue ? "Sound/Clip/panelStore" : "Sound/Clip/Sound/pa");
}

int UIDiamondShop::GetGoodsIndex(ProductId id) const {
    return BuyScript::GetGoodsIndex(listBuyScript, id);
}

bool UIDiamondShop::UseDiamond(int64_t count) {
    if (count < 0) {
        Debug::LogError("UseDiamond error " + std::to_string(count));
        return false;
    }
    DataManager* data = DataManager::Instance();
    // A balance equal to the count is enough: 50 diamonds pay for 50, while 49 open the store and
    // leave the balance untouched.
    if (!data || data->Diamond() < count) {
        if (instance) instance->ShowPanel(true);
        return false;
    }
    return data->DebitDiamonds(count, CoinFlow::Purchase);
}
