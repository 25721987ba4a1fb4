/*
 * Plays one round of chest picking. DrawPrizes fixes every chest's prize in RewardValue before a
 * tap, so GetReward only looks up the entry at the tapped index, stores the win and passes control
 * to Decide. OpenChests and GetReward switch the chests on and off through interactable, which
 * PickableChests also reads. Autoplay clicks a chest's button, so it takes the same route as a
 * player's tap.
 */
#include "bonus/ChestPickGame.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "services/MyExtension.h"

ChestPickGame::ChestPickGame(float closeAfter, bool flyCoins) : flyCoins_(flyCoins) { closeDelay = closeAfter; }

ChestPickRules::Prizes ChestPickGame::GetBonusProbability() {
    return ChestPickPrizes::GetBonusProbability(Random::Range(0, ChestPickPrizes::kDrawRange));
}

void ChestPickGame::BindChests() {
    for (size_t i = 0; i < Chests.size(); ++i) {
        // Captured by value, so each handler keeps its own chest number after the loop moves on.
        const int index = static_cast<int>(i);
        BindClick(Chests[i], this, [this, index] { GetReward(index); });
    }
}

void ChestPickGame::OpenChests() {
    winCoins = 0;
    for (Button* chest : Chests)
        if (chest) chest->interactable = true;
}

void ChestPickGame::DrawPrizes() {
    for (Text* reward : Rewards) {
        if (!reward) continue;
        // A shake from an earlier pick may still be running and would overwrite the scale reset
        // below.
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

void ChestPickGame::GetReward(int index) {
    // One pick per play: a second tap, on any chest, finds the play decided.
    if (IsDecided() || !isActiveAndEnabled() || !ChestPickRules::IsChest(index) || size_t(index) >= Chests.size() ||
        !Chests[size_t(index)])
        return;
    const size_t i = size_t(index);
    for (Button* chest : Chests)
        if (chest) chest->interactable = false;
    PlayOpenSound();

    // Paid the moment it is decided, so leaving during the show neither loses nor repeats it.
    winCoins = GetRealReward(RewardValue[i]);
    // Decide is given no amount, so the win is recorded here before the call.
    AllWinCoins = winCoins;
    Decide(Chests[i]->gameObject->position(), flyCoins_);

    if (i < Rewards.size() && Rewards[i])
        DOShakeScale(Rewards[i]->gameObject, 2.0f, 1.0f, 10, 90, true);
    for (Text* reward : Rewards)
        if (reward) reward->gameObject->SetActive(true);
    ShowOpened(i);
}

std::vector<int> ChestPickGame::PickableChests() const {
    std::vector<int> open;
    if (IsDecided() || !isActiveAndEnabled() || !RewardFather || !RewardFather->activeInHierarchy()) return open;
    // An empty slot is skipped but the others keep their own index, so the list can have gaps.
    for (size_t i = 0; i < Chests.size() && i < size_t(ChestPickRules::kChests); ++i)
        if (Chests[i] && Chests[i]->interactable && Chests[i]->isActiveAndEnabled()) open.push_back(int(i));
    return open;
}

int ChestPickGame::AutoPlayChoiceCount() const { return int(PickableChests().size()); }

void ChestPickGame::AutoPlayChoose(int k) {
    const std::vector<int> open = PickableChests();
    if (k < 0 || size_t(k) >= open.size()) return;
    // k counts within the open list, not within Chests: with chests 0, 2 and 4 open, k = 1 clicks
    // chest 2.
    Chests[size_t(open[size_t(k)])]->Click();
}
