#include "store/UIShopPanel.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "profile/DataManager.h"
#include "services/MyExtension.h"
#include "hud/UITopController.h"
#include "profile/CoinsProgressController.h"
#include "services/AudioManager.h"
#include "store/BuyScript.h"

UIShopPanel* UIShopPanel::instance = nullptr;

namespace {

void SetText(Text* text, const std::string& value) {
    if (text) text->text = value;
}

void ShowText(Text* text, bool shown) {
    if (text) text->gameObject->SetActive(shown);
}

// The clip on the music player, none when nothing is set.
AudioClipPtr MusicNow() {
    AudioSource* player = AudioManager::Instance()->_musicSourceClip.Get();
    return player ? player->clip : nullptr;
}

}  // namespace

int UIShopPanel::CurrentLevel() {
    DataManager* data = DataManager::Instance();
    return data ? data->PlayerLevel() : 1;
}

StoreValues::CoinAmounts UIShopPanel::UpdateNewValues(int level) {
    // extraRate is the sale calendar's to set; with no calendar running there is no sale.
    listNewValues = StoreValues::UpdateNewValues(level);
    return listNewValues;
}

void UIShopPanel::UpdateCoinValue(int level) {
    UpdateNewValues(level);
    const size_t count = std::min<size_t>(listBuyScript.size(), StoreValues::kPackCount);
    for (size_t i = 0; i < count; ++i) {
        BuyScript* buy = listBuyScript[i];
        const int64_t coins = listNewValues[i];
        SetText(buy->txtNewValue, MyExtension::ToStringN0(coins));
        SetText(buy->txtOldValue, "");
        SetText(buy->txtMultiple, "");
        buy->gameObject->SetActive(StoreValues::IsPackShown(level, static_cast<int>(i)));
        // During a sale the player sees the old amount, the bonus and the new amount.
        ShowText(buy->txtMultiple, extraRate > 0);
        if (extraRate > 0) {
            SetText(buy->txtOldValue, MyExtension::ToStringN0(coins));
            SetText(buy->txtMultiple, "+" + std::to_string(static_cast<int>(extraRate * 100)) + "%");
            SetText(buy->txtNewValue, MyExtension::ToStringN0(StoreValues::WithSaleBonus(coins, extraRate)));
        }
    }
}

int64_t UIShopPanel::GetNewCoinValue(ProductId productId) {
    UpdateNewValues(CurrentLevel());
    return StoreValues::GetNewCoinValue(CurrentLevel(), productId);
}

int64_t UIShopPanel::GetOneDollarCoins() {
    UpdateNewValues(CurrentLevel());
    return StoreValues::GetOneDollarCoins(CurrentLevel());
}

int64_t UIShopPanel::GetOneDollarCoinsMax() {
    UpdateNewValues(CurrentLevel());
    return StoreValues::GetOneDollarCoinsMax(CurrentLevel());
}

BuyScript* UIShopPanel::GetOneDollarCoinsMaxScript() const {
    const size_t position = CurrentLevel() < StoreValues::kBigPackLevel ? 6 : 8;
    return position < listBuyScript.size() ? listBuyScript[position] : nullptr;
}

void UIShopPanel::SetMaxPiggyBankCoins() {
    CoinsProgressController::maxCoins = StoreValues::GetMaxPiggyBankCoins(CurrentLevel());
}

int UIShopPanel::GetGoodsIndex(ProductId id) const {
    return BuyScript::GetGoodsIndex(listBuyScript, id);
}

void UIShopPanel::ShowPanel(bool isTrue) {
    BuyScript::ShowStorePanel(gameObject, isTrue);
    AudioManager* audio = AudioManager::Instance();
    if (isTrue) {
        audio->PlayEffectFromRes("Sound/Clip/panelStore");
        CheckPlayBgm();
        return;
    }
    if (UITopController::instance && UITopController::instance->UTMask) UITopController::instance->UTMask->SetActive(false);
    audio->PlayEffectFromRes("Sound/Clip/Sound/pa");
    if (lastClip && MusicNow() != lastClip) audio->PlayMusic(lastClip, true);
}

void UIShopPanel::CheckPlayBgm() { lastClip = MusicNow(); }

void UIShopPanel::Awake() {
    instance = this;
    StorePanel::coinStore = this;
    listBuyScript = gameObject->GetComponentsInChildren<BuyScript>(true);
    BuyScript::AssignProducts(listBuyScript, StoreValues::kCoinProducts);
    SetMaxPiggyBankCoins();
}

void UIShopPanel::Start() {
    gameObject->localPosition = Vector3::zero();
    const size_t count = std::min<size_t>(listBuyScript.size(), StoreValues::kPackCount);
    for (size_t i = 0; i < count; ++i) {
        SetText(listBuyScript[i]->txtOldValue, "");
        ShowText(listBuyScript[i]->txtMultiple, false);
        SetText(listBuyScript[i]->txtUsd, StoreValues::GetUsdText(static_cast<int>(i)));
    }
    gameObject->SetActive(false);
    // The restore button is an iPhone matter.
    if (btnRestore) btnRestore->SetActive(false);
}

void UIShopPanel::OnEnable() { UpdateCoinValue(CurrentLevel()); }

void UIShopPanel::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (StorePanel::coinStore == this) StorePanel::coinStore = nullptr;
}

void UIShopPanel::References(ReferenceVisitor& v) { REFERENCES(v, listBuyScript, btnRestore); }
