/*
 * Every opening rebuilds the coin store for the player's level and the sale of the moment.
 * OnEnable calls UpdateCoinValue, which refills listNewValues, writes the pack texts, closes gaps
 * in the grid and picks a banner; ShowPanel then lets that banner choose the music. listNewValues
 * holds amounts before any sale bonus, and both the packs and the state report add the bonus from
 * extraRate. Awake must run first, since it collects the buy controls and builds the banner lists
 * that the rest index into.
 */
#include "store/UIShopPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/StateReport.h"
#include "engine/Log.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "hud/TipPanel.h"
#include "profile/DataManager.h"
#include "services/MyExtension.h"
#include "hud/UITopController.h"
#include "profile/PiggyBankCap.h"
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

// The music playing now, none when the player is silent.
AudioClipPtr MusicNow() {
    AudioSource* player = AudioManager::Instance()->_musicSourceClip.Get();
    return player && player->isPlaying() ? player->clip : nullptr;
}

// Shows or hides a named decoration of a pack (the bonus badge, the line through the old amount).
void ShowDecor(BuyScript* buy, const char* name, bool shown) {
    if (GameObject* g = buy->gameObject->FindDeep(name)) g->SetActive(shown);
}

bool Shown(const GameObject* g) { return g && g->activeSelf(); }

}  // namespace

// The name must match exactly. An unknown or empty one gives "", which ShowSaleTimeObj takes to
// mean that the general banner has no words for it.
std::string UIShopPanel::SaleBannerText(const std::string& saleName) {
    static const std::pair<const char*, const char*> words[] = {
        {"HappyHour", "HAPPY HOUR \u2014 3X COINS"},
        {"HotWeekend", "HOT WEEKEND SALE"},
        {"LimitedTimeOffer", "LIMITED TIME OFFER"},
        {"WelcomeOffer", "WELCOME OFFER \u2014 3X COINS"},
        {"DealOfTheMonth", "DEAL OF THE MONTH"},
        {"StPatricksDay", "ST. PATRICK'S DAY SALE"},
        {"EasterDay", "EASTER SALE"},
        {"Halloween", "HALLOWEEN SALE"},
        {"ThanksgivingDay", "THANKSGIVING SALE"},
        {"MerryChristmas", "MERRY CHRISTMAS SALE"},
        {"ValentinesDay", "VALENTINE'S DAY SALE"},
        {"NewYear", "HAPPY NEW YEAR SALE"},
    };
    for (const auto& [name, text] : words)
        if (saleName == name) return text;
    return "";
}

// An installed IsOutOfCoins hook has the final say. Otherwise the balance decides, and a missing
// profile does not count as out of coins.
bool UIShopPanel::OutOfCoinsNow() {
    if (IsOutOfCoins) return IsOutOfCoins();
    DataManager* data = DataManager::Instance();
    return data && data->TotalCoins() <= 0;
}

int UIShopPanel::CurrentLevel() {
    DataManager* data = DataManager::Instance();
    return data ? data->PlayerLevel() : 1;
}

StoreValues::CoinAmounts UIShopPanel::UpdateNewValues(int level) {
    // extraRate is the sale calendar's to set; with no calendar running there is no sale.
    listNewValues = StoreValues::UpdateNewValues(level);
    return listNewValues;
}

// Each pack is first written as if there were no sale and then changed if one runs, so nothing of
// an ended sale stays on the controls.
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
        // With extraRate 0.5 the plain amount moves to the old text, the badge reads "+50%" and
        // the new text gets the amount with its bonus. The cast drops fractions, so 0.125 reads
        // "+12%".
        if (extraRate > 0) {
            SetText(buy->txtOldValue, MyExtension::ToStringN0(coins));
            SetText(buy->txtMultiple, "+" + std::to_string(static_cast<int>(extraRate * 100)) + "%");
            SetText(buy->txtNewValue, MyExtension::ToStringN0(StoreValues::WithSaleBonus(coins, extraRate)));
        }
        ShowDecor(buy, "SaleBadge", extraRate > 0);
        ShowDecor(buy, "SaleStrike", extraRate > 0);
    }
    // The shown packs close ranks: the hidden ones leave no gap in the grid.
    size_t slot = 0;
    // This has to follow the loop that decides which packs are active. With pack 1 hidden, packs 0
    // and 2 take slots 0 and 1, because slot advances only for a shown pack. Without packSlots the
    // controls stay where they are.
    for (size_t i = 0; i < count && !packSlots.empty(); ++i)
        if (listBuyScript[i]->gameObject->activeSelf() && slot < packSlots.size())
            listBuyScript[i]->gameObject->SetAnchoredPosition(packSlots[slot++]);
    // The banner follows the sale current now: a store made before the sale began learns of it here, and
    // one made during a sale that has ended since shows none.
    if (extraRate <= 0) {
        // An empty name matches no banner, which makes ShowSaleTimeObj switch them all off. A sale
        // with no CurrentSaleName hook leaves the banners as they are.
        ShowSaleTimeObj("");
    } else if (CurrentSaleName) {
        ShowSaleTimeObj(CurrentSaleName());
    }
}

void UIShopPanel::ShowSaleTimeObj(const std::string& saleName) {
    // One banner at a time: they all stand in the same place across the top.
    GameObject* chosen = nullptr;
    for (size_t i = 0; i < SaleBanners(); ++i)
        if (dicSaleNames[i] == saleName) chosen = dicSaleObj[i];
    const std::string words = SaleBannerText(saleName);
    // The general banner steps in for a sale without a picture of its own. "HappyHour" is not
    // among the names Awake registers, so it comes here; "Halloween" does so only when
    // objHalloween is unset.
    if (!chosen && !words.empty() && objSaleBanner) {
        chosen = objSaleBanner;
        SetText(txtSaleBanner, words);
    }
    if (!chosen && !saleName.empty()) return;  // a sale this store has no banner for changes nothing
    // Comparing with chosen turns one banner on and the others off in a single pass; when chosen
    // is null, all go off.
    for (GameObject* banner : dicSaleObj)
        if (banner) banner->SetActive(banner == chosen);
    if (objSaleBanner) objSaleBanner->SetActive(objSaleBanner == chosen);
}

// The answer is read from the active objects and not from the current sale, so the state report
// tells what the panel is set to show.
std::string UIShopPanel::ShownBanner() const {
    for (size_t i = 0; i < SaleBanners(); ++i)
        if (Shown(dicSaleObj[i])) return SaleBannerText(dicSaleNames[i]);
    if (Shown(objSaleBanner)) return txtSaleBanner ? txtSaleBanner->text : "";
    return "";
}

// The refresh replaces listNewValues for the current level, so asking for a price also updates the
// amounts that the state report lists.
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
    // Positions count from zero: the seventh control below kBigPackLevel, the ninth from that
    // level on. A store with fewer controls gives null.
    const size_t position = CurrentLevel() < StoreValues::kBigPackLevel ? 6 : 8;
    return position < listBuyScript.size() ? listBuyScript[position] : nullptr;
}

void UIShopPanel::SetMaxPiggyBankCoins() {
    PiggyBankCap::maxCoins = StoreValues::GetMaxPiggyBankCoins(CurrentLevel());
}

int UIShopPanel::GetGoodsIndex(ProductId id) const {
    return BuyScript::GetGoodsIndex(listBuyScript, id);
}

void UIShopPanel::ShowPanel(bool isTrue) {
    BuyScript::ShowStorePanel(gameObject, isTrue);
    AudioManager* audio = AudioManager::Instance();
    if (isTrue) {
        audio->PlayEffectFromRes("Sound/Clip/panelStore");
        Dele_OnStoreOpen.Raise();
        // CheckPlayBgm goes by the banner active at this moment, so it comes last, after the
        // opening and the handlers of Dele_OnStoreOpen have had their chance to change it.
        CheckPlayBgm();
        return;
    }
    if (UITopController::instance && UITopController::instance->UTMask) UITopController::instance->UTMask->SetActive(false);
    audio->PlayEffectFromRes("Sound/Clip/Sound/pa");
    // The music of before comes back; a store opened in silence that played a holiday's music stops it.
    if (MusicNow() != lastClip) {
        // Reached only when the clip has changed, so music that played on through the visit is not
        // started afresh.
        if (lastClip)
            audio->PlayMusic(lastClip, true);
        else
            audio->StopMusic();
    }
}

void UIShopPanel::CheckPlayBgm() {
    // The clip must be noted before a holiday's music replaces it, since ShowPanel compares with
    // it on closing.
    lastClip = MusicNow();
    for (size_t i = 0; i < SaleBanners(); ++i) {
        if (!Shown(dicSaleObj[i])) continue;
        // The banner's name is also the clip's name, as in "Sound/Bgm/Halloween". The first active
        // banner wins, and the general banner is not in this list, so it leaves the music alone.
        AudioManager::Instance()->PlayMusicFromRes("Sound/Bgm/" + dicSaleNames[i], true);
        return;
    }
}

void UIShopPanel::Awake() {
    instance = this;
    StorePanel::coinStore = this;
    listBuyScript = gameObject->GetComponentsInChildren<BuyScript>(true);
    BuyScript::AssignProducts(listBuyScript, StoreValues::kCoinProducts);
    SetMaxPiggyBankCoins();
    const std::pair<const char*, GameObject*> banners[] = {
        {"MerryChristmas", objChristmas}, {"NewYear", objNewYear}, {"EasterDay", objEasterDay},
        {"ThanksgivingDay", objThanksgivingDay}, {"Halloween", objHalloween}, {"StPatricksDay", objStPatricksDay},
        {"ValentinesDay", objValentinesDay}};
    dicSaleObj.clear();
    dicSaleNames.clear();
    // Object and name are added together and unset banners are skipped in both lists, so one index
    // fits both. A new holiday needs a row here, and a row in SaleBannerText for its words.
    for (const auto& [name, banner] : banners)
        if (banner) {
            dicSaleObj.push_back(banner);
            dicSaleNames.emplace_back(name);
            banner->SetActive(false);
        }
    if (objSaleBanner) objSaleBanner->SetActive(false);
    if (objOutOfCoins) objOutOfCoins->SetActive(false);
    BindClick(btnClose, this, [this] { ShowPanel(false); });
    BindClick(btnFreeCoins, this, [this] {
        ShowPanel(false);
        if (TipPanel::instance) TipPanel::instance->ShowAdPanel(true);
    });
    BindClick(btnFreeBonuses, this, [this] {
        // Disabled until OnEnable switches it on again, so a quick second press cannot call
        // GoToLobby twice.
        if (btnFreeBonuses) btnFreeBonuses->interactable = false;
        ShowPanel(false);
        if (GoToLobby) GoToLobby();
    });
    StateReport::Add("stores", this, [this] {
        nlohmann::json packs = nlohmann::json::array();
        const int level = CurrentLevel();
        for (size_t i = 0; i < listBuyScript.size() && i < StoreValues::kPackCount; ++i) {
            const int64_t coins = listNewValues[i];
            // The reported coins include the sale bonus, as on the pack itself. The price is
            // rounded to cents to remove float noise: 4.98999977 becomes 498.999977, then 499,
            // then 4.99.
            packs.push_back({{"product", ProductIdText(listBuyScript[i]->Product)},
                             {"coins", extraRate > 0 ? StoreValues::WithSaleBonus(coins, extraRate) : coins},
                             {"shown", StoreValues::IsPackShown(level, static_cast<int>(i))},
                             {"price", std::round(double(StoreValues::listUsds[i]) * 100) / 100}});
        }
        const std::string banner = ShownBanner();
        const auto open = [](StorePanel* store) {
            Component* c = store ? store->AsComponent() : nullptr;
            // activeInHierarchy also asks for active parents, so a panel under a hidden parent
            // counts as closed.
            return c && c->gameObject->activeInHierarchy();
        };
        nlohmann::json free = nlohmann::json::array();
        // The free buttons keep their own active flags while the block around them is hidden, so
        // they are listed only when the block shows.
        if (Shown(objOutOfCoins)) {
            if (btnFreeCoins && btnFreeCoins->gameObject->activeSelf()) free.push_back(btnFreeCoins->gameObject->name);
            if (btnFreeBonuses && btnFreeBonuses->gameObject->activeSelf()) free.push_back(btnFreeBonuses->gameObject->name);
        }
        // outOfCoins keeps its value from the last opening, so it is reported only while the store
        // is open.
        return nlohmann::json{{"coinStore", open(this)},
                              {"diamondStore", open(StorePanel::diamondStore)},
                              {"packs", packs},
                              {"extraRate", extraRate},
                              {"banner", banner.empty() ? nlohmann::json(nullptr) : nlohmann::json(banner)},
                              {"outOfCoins", outOfCoins && open(this)},
                              {"message", Shown(objOutOfCoins) && txtOutOfCoins ? nlohmann::json(txtOutOfCoins->text)
                                                                                : nlohmann::json(nullptr)},
                              {"freePaths", free}};
    });
}

void UIShopPanel::Start() {
    gameObject->localPosition = Vector3::zero();
    const size_t count = std::min<size_t>(listBuyScript.size(), StoreValues::kPackCount);
    for (size_t i = 0; i < count; ++i) {
        SetText(listBuyScript[i]->txtOldValue, "");
        ShowText(listBuyScript[i]->txtMultiple, false);
        // Prices depend on neither level nor sale, so they are written once here, while the
        // amounts wait for OnEnable.
        SetText(listBuyScript[i]->txtUsd, StoreValues::GetUsdText(static_cast<int>(i)));
    }
    gameObject->SetActive(false);
    // The restore button is an iPhone matter.
    if (btnRestore) btnRestore->SetActive(false);
}

void UIShopPanel::OnEnable() {
    // Amounts are worked out anew at each opening, so a level gained or a sale begun since the
    // last visit shows at once.
    UpdateCoinValue(CurrentLevel());
    // A player with nothing to spin with is told so, and shown the free ways to more coins.
    outOfCoins = OutOfCoinsNow();
    if (objOutOfCoins) objOutOfCoins->SetActive(outOfCoins);
    if (txtOutOfCoins) txtOutOfCoins->text = kOutOfCoinsMessage;
    if (btnFreeCoins)
        btnFreeCoins->gameObject->SetActive(UITopController::HasRewardVideo && UITopController::HasRewardVideo());
    if (btnFreeBonuses) {
        // The button appears only when there is a lobby hook for it to call.
        btnFreeBonuses->gameObject->SetActive(static_cast<bool>(GoToLobby));
        btnFreeBonuses->interactable = true;
    }
}

void UIShopPanel::OnDestroy() {
    // A newer store may have registered already; its pointers are kept.
    if (instance == this) instance = nullptr;
    if (StorePanel::coinStore == this) StorePanel::coinStore = nullptr;
}

void UIShopPanel::References(ReferenceVisitor& v) { REFERENCES(v, listBuyScript, btnRestore, btnClose, objChristmas, objNewYear, objEasterDay, objThanksgivingDay,
               objHalloween, objStPatricksDay, objValentinesDay, objSaleBanner, txtSaleBanner, objOutOfCoins,
               txtOutOfCoins, btnFreeCoins, btnFreeBonuses, dicSaleObj); }
