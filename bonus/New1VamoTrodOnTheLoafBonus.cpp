#include "bonus/New1VamoTrodOnTheLoafBonus.h"

#include "bonus/New1TheElfOfTheRoseBonus.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "services/AudioManager.h"
#include "services/MyExtension.h"

namespace {
constexpr const char* kName = "New1VamoTrodOnTheLoafBonus";
constexpr const char* kOpenSound = "Sound/Clip/btnFastBonus";
}  // namespace

void New1VamoTrodOnTheLoafBonus::References(ReferenceVisitor& v) {
    BonusGameFrame::References(v);
    REFERENCES(v, Chests, ChestsAnim, Rewards, animators, cutAnim);
}

void New1VamoTrodOnTheLoafBonus::Awake() {
    BonusGameFrame::Awake();
    animators = gameObject->GetComponentsInChildren<Animator>(true);
    for (size_t i = 0; i < Chests.size(); ++i) {
        if (!Chests[i]) continue;
        // Only the animation under a spot is seen; the button's own picture just takes the tap.
        if (Image* picture = Chests[i]->gameObject->GetComponent<Image>()) picture->color.a = 0;
        const int index = static_cast<int>(i);
        BindClick(Chests[i], this, [this, index] { GetReward(index); });
    }
}

ChestPickRules::Prizes New1VamoTrodOnTheLoafBonus::GetBonusProbability() {
    return New1TheElfOfTheRoseBonus::GetBonusProbability();
}

void New1VamoTrodOnTheLoafBonus::ResetGame() {
    winCoins = 0;
    for (Button* chest : Chests)
        if (chest) chest->interactable = true;
    for (GameObject* anim : ChestsAnim)
        if (anim) anim->SetActive(false);
    for (Text* reward : Rewards) {
        if (!reward) continue;
        DOTween::Kill(reward->gameObject);
        reward->gameObject->localScale = {1, 1, 1};
        reward->gameObject->SetActive(false);
    }
    // The row first, then one key per prize in spot order.
    const ChestPickRules::Prizes row = GetBonusProbability();
    ChestPickRules::Keys keys{};
    for (uint8_t& key : keys) key = Random::Byte();
    RewardValue = ChestPickRules::Order(row, keys);
    for (size_t i = 0; i < Rewards.size() && i < RewardValue.size(); ++i)
        if (Rewards[i]) Rewards[i]->text = MyExtension::ToValue(GetRealReward(RewardValue[i]));
    for (Animator* animator : animators)
        if (animator) animator->gameObject->SetActive(true);
}

void New1VamoTrodOnTheLoafBonus::GetReward(int index) {
    // One pick per play: a second tap, on any spot, finds the play decided.
    if (IsDecided() || !isActiveAndEnabled() || !ChestPickRules::IsChest(index) || size_t(index) >= Chests.size() ||
        !Chests[size_t(index)])
        return;
    const size_t i = size_t(index);
    for (Button* chest : Chests)
        if (chest) chest->interactable = false;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayEffectFromRes(kOpenSound);

    // Paid the moment it is decided, so leaving during the show neither loses nor repeats it.
    winCoins = GetRealReward(RewardValue[i]);
    AllWinCoins = winCoins;
    Decide(Chests[i]->gameObject->position(), false);

    if (i < Rewards.size() && Rewards[i])
        DOShakeScale(Rewards[i]->gameObject, 2.0f, 1.0f, 10, 90, true);
    for (Text* reward : Rewards)
        if (reward) reward->gameObject->SetActive(true);
    // The picked spot plays its opening.
    if (i < ChestsAnim.size() && ChestsAnim[i]) ChestsAnim[i]->SetActive(true);
    if (cutAnim) {
        if (i < animators.size() && animators[i]) animators[i]->gameObject->SetActive(false);
        GameObject* cut = GameObject::Instantiate(cutAnim, Chests[i]->gameObject);
        cut->localPosition = {0, 0, 0};
        cut->SetActive(true);
        Object::Destroy(cut, kCutAnimSeconds);
    }
}

std::vector<int> New1VamoTrodOnTheLoafBonus::PickableChests() const {
    std::vector<int> open;
    if (IsDecided() || !isActiveAndEnabled() || !RewardFather || !RewardFather->activeInHierarchy()) return open;
    for (size_t i = 0; i < Chests.size() && i < size_t(ChestPickRules::kChests); ++i)
        if (Chests[i] && Chests[i]->interactable && Chests[i]->isActiveAndEnabled()) open.push_back(int(i));
    return open;
}

int New1VamoTrodOnTheLoafBonus::AutoPlayChoiceCount() const { return int(PickableChests().size()); }

void New1VamoTrodOnTheLoafBonus::AutoPlayChoose(int k) {
    const std::vector<int> open = PickableChests();
    if (k < 0 || size_t(k) >= open.size()) return;
    Chests[size_t(open[size_t(k)])]->Click();
}

std::string New1VamoTrodOnTheLoafBonus::CheckSceneData() const {
    const std::string name = kName;
    if (!RewardFather) return name + ".RewardFather: missing";
    // Before the game's first start its animators are not gathered yet: check the ones it will find.
    const std::vector<Animator*> found =
        awakeCalled_ || !gameObject ? animators : gameObject->GetComponentsInChildren<Animator>(true);
    for (const std::string& problem : {CheckChestPickList(name + ".Chests", Chests, ChestPickRules::kChests),
                                       CheckChestPickList(name + ".ChestsAnim", ChestsAnim, ChestPickRules::kChests),
                                       CheckChestPickList(name + ".Rewards", Rewards, ChestPickRules::kChests),
                                       CheckChestPickList(name + ".animators", found, ChestPickRules::kChests)})
        if (!problem.empty()) return problem;
    return {};
}
