#include "bonus/New1TheElfOfTheRoseBonus.h"

#include "engine/AnimatedPicture.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "services/AudioManager.h"
#include "services/MyExtension.h"

New1TheElfOfTheRoseBonus* New1TheElfOfTheRoseBonus::instance = nullptr;

namespace {
constexpr const char* kName = "New1TheElfOfTheRoseBonus";
}

void New1TheElfOfTheRoseBonus::References(ReferenceVisitor& v) {
    BonusGameFrame::References(v);
    REFERENCES(v, Chests, Basket, Light, Rewards);
}

void New1TheElfOfTheRoseBonus::Awake() {
    BonusGameFrame::Awake();
    instance = this;
    for (size_t i = 0; i < Chests.size(); ++i) {
        const int index = static_cast<int>(i);
        BindClick(Chests[i], this, [this, index] { GetReward(index); });
    }
}

void New1TheElfOfTheRoseBonus::OnDestroy() {
    if (instance == this) instance = nullptr;
}

ChestPickRules::Prizes New1TheElfOfTheRoseBonus::GetBonusProbability() {
    return ChestPickPrizes::GetBonusProbability(Random::Range(0, ChestPickPrizes::kDrawRange));
}

void New1TheElfOfTheRoseBonus::ResetGame() {
    winCoins = 0;
    for (Button* chest : Chests)
        if (chest) chest->interactable = true;
    // The baskets only sway; their speeds are looks, not outcomes.
    for (AnimatedPicture* basket : Basket)
        if (basket) basket->timeScale = Random::PresentationRange(0.8f, 2.0f);
    for (Image* glow : Light) {
        if (!glow) continue;
        glow->SetSprite(LightOff);
        glow->gameObject->SetActive(false);
    }
    for (Text* reward : Rewards) {
        if (!reward) continue;
        DOTween::Kill(reward->gameObject);
        reward->gameObject->localScale = {1, 1, 1};
        reward->gameObject->SetActive(false);
    }
    // The row first, then one key per prize in chest order.
    const ChestPickRules::Prizes row = GetBonusProbability();
    ChestPickRules::Keys keys{};
    for (uint8_t& key : keys) key = Random::Byte();
    RewardValue = ChestPickRules::Order(row, keys);
    for (size_t i = 0; i < Rewards.size() && i < RewardValue.size(); ++i)
        if (Rewards[i]) Rewards[i]->text = MyExtension::ToValue(GetRealReward(RewardValue[i]));
}

void New1TheElfOfTheRoseBonus::GetReward(int index) {
    // One pick per play: a second tap, on any chest, finds the play decided.
    if (IsDecided() || !isActiveAndEnabled() || !ChestPickRules::IsChest(index) || size_t(index) >= Chests.size() || !Chests[size_t(index)])
        return;
    const size_t i = size_t(index);
    for (Button* chest : Chests)
        if (chest) chest->interactable = false;
    if (OpenChestAC)
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayEffect(OpenChestAC);

    // Paid the moment it is decided, so leaving during the show neither loses nor repeats it.
    winCoins = GetRealReward(RewardValue[i]);
    AllWinCoins = winCoins;
    Decide(Chests[i]->gameObject->position(), true);

    if (i < Rewards.size() && Rewards[i])
        DOShakeScale(Rewards[i]->gameObject, 2.0f, 1.0f, 10, 90, true);
    for (Text* reward : Rewards)
        if (reward) reward->gameObject->SetActive(true);
    for (size_t k = 0; k < Light.size(); ++k) {
        if (!Light[k]) continue;
        Light[k]->SetSprite(k == i ? LightOn : LightOff);
        Light[k]->gameObject->SetActive(true);
    }
}

std::vector<int> New1TheElfOfTheRoseBonus::PickableChests() const {
    std::vector<int> open;
    if (IsDecided() || !isActiveAndEnabled() || !RewardFather || !RewardFather->activeInHierarchy()) return open;
    for (size_t i = 0; i < Chests.size() && i < size_t(ChestPickRules::kChests); ++i)
        if (Chests[i] && Chests[i]->interactable && Chests[i]->isActiveAndEnabled()) open.push_back(int(i));
    return open;
}

int New1TheElfOfTheRoseBonus::AutoPlayChoiceCount() const { return int(PickableChests().size()); }

void New1TheElfOfTheRoseBonus::AutoPlayChoose(int k) {
    const std::vector<int> open = PickableChests();
    if (k < 0 || size_t(k) >= open.size()) return;
    Chests[size_t(open[size_t(k)])]->Click();
}

std::string New1TheElfOfTheRoseBonus::CheckSceneData() const {
    const std::string name = kName;
    if (!RewardFather) return name + ".RewardFather: missing";
    for (const std::string& problem :
         {CheckChestPickList(name + ".Chests", Chests, ChestPickRules::kChests),
          CheckChestPickList(name + ".Light", Light, ChestPickRules::kChests),
          CheckChestPickList(name + ".Rewards", Rewards, ChestPickRules::kChests),
          CheckChestPickList(name + ".Basket", Basket, 0)})
        if (!problem.empty()) return problem;
    if (!LightOn) return name + ".LightOn: missing";
    if (!LightOff) return name + ".LightOff: missing";
    return {};
}
