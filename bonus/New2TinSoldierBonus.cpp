#include "bonus/New2TinSoldierBonus.h"

#include <set>

#include "bonus/New2NightingaleBonus.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "machine/MachineController.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"
#include "services/MyExtension.h"

namespace {

constexpr const char* kGame = "New2TinSoldierBonus";

// The element at i, or null when the scene's list is too short: a damaged list never reads out of range.
template <class T>
T* At(const std::vector<T*>& list, int i) {
    return i >= 0 && size_t(i) < list.size() ? list[size_t(i)] : nullptr;
}

void PlayClip(const AudioClipPtr& clip) {
    if (clip) AudioManager::Instance()->PlayEffect(clip);
}

void SetFace(Button* card, const SpritePtr& face) {
    if (!card) return;
    if (auto* picture = card->gameObject->GetComponent<Image>()) picture->sprite = face;
}

// A list of the scene's objects must have its size, every entry present and no entry twice.
template <class T>
std::string CheckList(const std::vector<T*>& list, const char* name, size_t wanted) {
    const std::string field = std::string(kGame) + "." + name + ": ";
    if (list.size() != wanted)
        return field + std::to_string(list.size()) + " entries where " + std::to_string(wanted) + " are needed";
    std::set<const T*> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) return field + "entry " + std::to_string(i) + " is missing";
        if (!seen.insert(list[i]).second) return field + "entry " + std::to_string(i) + " repeats an earlier one";
    }
    return {};
}

}  // namespace

New2TinSoldierBonus* New2TinSoldierBonus::instance = nullptr;

void New2TinSoldierBonus::References(ReferenceVisitor& v) {
    BonusGameFrame::References(v);
    REFERENCES(v, RewardNumberChests, RewardNumberText, CardsFather, Cards, RewardText, animTransition, MC);
}

int32_t New2TinSoldierBonus::GetBonusProbability() { return New2NightingaleBonus::GetBonusProbability(); }

int64_t New2TinSoldierBonus::GetRealReward(int64_t nowValue) const {
    const MachineController* mc = MC ? MC : MachineController::curMachine;
    ERR_FAIL_NULL_V(mc, 0);
    return MultiPickRules::BoxCoins(nowValue, mc->BetCoinsNow, mc->RewardLinesNumber);
}

std::string New2TinSoldierBonus::CheckSceneData() const {
    using R = MultiPickRules;
    for (const std::string& error : {CheckList(RewardNumberChests, "RewardNumberChests", R::kItems),
                                     CheckList(RewardNumberText, "RewardNumberText", R::kItems),
                                     CheckList(Cards, "Cards", R::kBoxes),
                                     CheckList(RewardText, "RewardText", R::kBoxes)})
        if (!error.empty()) return error;
    const std::string game(kGame);
    if (!RewardFather) return game + ".RewardFather: missing";
    if (!RewardTransitions) return game + ".RewardTransitions: missing";
    if (RewardTransitions->gameObject->IsChildOf(gameObject))
        return game + ".RewardTransitions: inside the game, it would vanish with it";
    if (!CardsFather) return game + ".CardsFather: missing";
    for (size_t i = 0; i < Cards.size(); ++i) {
        if (!Cards[i]->gameObject->IsChildOf(CardsFather))
            return game + ".Cards: card " + std::to_string(i) + " is not held by CardsFather";
        if (!Cards[i]->gameObject->GetComponent<Image>())
            return game + ".Cards: card " + std::to_string(i) + " has no picture to show its face";
    }
    if (!OpenedCard) return game + ".OpenedCard: no picture";
    if (!ClosedCard) return game + ".ClosedCard: no picture";
    if (!ChooseAC) return game + ".ChooseAC: no clip";
    if (!FlipCardAC) return game + ".FlipCardAC: no clip";
    return {};
}

void New2TinSoldierBonus::Awake() {
    instance = this;
    BonusGameFrame::Awake();
    RewardNumberChestsPos.clear();
    for (size_t k = 0; k < RewardNumberChests.size(); ++k) {
        Button* item = RewardNumberChests[k];
        RewardNumberChestsPos.push_back(item ? item->gameObject->localPosition : Vector3::zero());
        const int index = int(k);
        BindClick(item, this, [this, index] { GetRewardNumber(index); });
    }
    CardPos.clear();
    for (size_t k = 0; k < Cards.size(); ++k) {
        Button* card = Cards[k];
        CardPos.push_back(card ? card->gameObject->localPosition : Vector3::zero());
        const int index = int(k);
        BindClick(card, this, [this, index] { ChooseCard(index); });
    }
    if (CardsFather) CardsFatherPos = CardsFather->localPosition;
}

void New2TinSoldierBonus::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void New2TinSoldierBonus::ResetGame() {
    if (animTransition) {
        GameObject* opening = GameObject::Instantiate(animTransition, gameObject);
        opening->localPosition = Vector3::zero();
        opening->SetActive(true);
        opening->SetAsLastSibling();
        Object::Destroy(opening, kOpeningSeconds);
    }
    MC = MachineController::curMachine;
    NowRewardNumber = 0;
    firstStageOpen_ = true;
    revealed_ = false;
    picked_.fill(false);

    if (CardsFather) {
        DOTween::Kill(CardsFather);
        CardsFather->localPosition = CardsFatherPos;
    }
    for (size_t k = 0; k < RewardNumberChests.size(); ++k) {
        Button* item = RewardNumberChests[k];
        if (!item) continue;
        GameObject* g = item->gameObject;
        DOTween::Kill(g);
        item->interactable = true;
        if (k < RewardNumberChestsPos.size()) g->localPosition = RewardNumberChestsPos[k];
        g->localScale = Vector3::one();
        g->localEulerAngles = Vector3::zero();
    }
    for (Text* number : RewardNumberText)
        if (number) number->gameObject->SetActive(false);
    for (size_t k = 0; k < Cards.size(); ++k) {
        Button* card = Cards[k];
        if (!card) continue;
        DOTween::Kill(card->gameObject);
        card->interactable = false;
        SetFace(card, ClosedCard);
        if (k < CardPos.size()) card->gameObject->localPosition = CardPos[k];
        card->gameObject->localEulerAngles = Vector3::zero();
    }
    for (Text* prize : RewardText) {
        if (!prize) continue;
        prize->text.clear();
        prize->color = Color::grey();
        prize->gameObject->localScale = Vector3::one();
        prize->gameObject->SetActive(false);
    }

    // Drawn exactly as in the garden game: the numbers (one byte each), then the nine cards.
    std::vector<int32_t> numbers(MultiPickRules::kRewardNumbers.begin(), MultiPickRules::kRewardNumbers.end());
    ShuffleByBytes(numbers);
    for (size_t k = 0; k < RewardNumber.size(); ++k) RewardNumber[k] = numbers[k];
    for (size_t k = 0; k < RewardNumberText.size() && k < RewardNumber.size(); ++k)
        if (Text* number = RewardNumberText[k]) number->text = "×" + std::to_string(RewardNumber[k]);

    RewardValue = MultiPickRules::DrawBoxValues([](uint32_t n) { return uint32_t(Random::Range(0, int(n))); });
    for (size_t k = 0; k < RewardText.size() && k < RewardValue.size(); ++k)
        if (Text* prize = RewardText[k]) prize->text = MyExtension::ToValue2(GetRealReward(RewardValue[k]));
}

void New2TinSoldierBonus::GetRewardNumber(int index) {
    Button* picked = At(RewardNumberChests, index);
    if (!firstStageOpen_ || !picked || size_t(index) >= RewardNumber.size()) return;
    firstStageOpen_ = false;
    PlayClip(ChooseAC);
    for (Button* item : RewardNumberChests)
        if (item) item->interactable = false;
    for (Text* number : RewardNumberText)
        if (number) number->gameObject->SetActive(true);
    for (Button* card : Cards)
        if (card) card->interactable = true;
    NowRewardNumber = RewardNumber[size_t(index)];

    if (CardsFather) DOLocalMoveX(CardsFather, CardsFatherPos.x - kCardsSlide, kCardsSlideSeconds);
    if (AnimTool* tool = AnimTool::instance) {
        tool->RewardNumMove(picked->gameObject);
        for (Button* item : RewardNumberChests)
            if (item && item != picked) tool->RewardNumFall(item->gameObject);
    }
}

void New2TinSoldierBonus::ChooseCard(int i) {
    if (NowRewardNumber <= 0 || IsDecided()) return;
    Button* card = At(Cards, i);
    if (!card || size_t(i) >= picked_.size() || !MultiPickRules::MayOpen(NowRewardNumber, picked_[size_t(i)])) return;

    AllWinCoins += GetRealReward(RewardValue[size_t(i)]);
    picked_[size_t(i)] = true;
    card->interactable = false;
    Text* prize = At(RewardText, i);
    if (prize) prize->color = Gold;
    --NowRewardNumber;
    PlayClip(FlipCardAC);

    const bool last = NowRewardNumber == 0;
    if (last) {
        // The last pick decides the game: it is paid now, not when the card has turned, so leaving the scene
        // during the reveal loses nothing and pays nothing twice; and no card answers a tap from here on, not
        // even while this one is still turning.
        Decide(Vector3::zero());  // coins fly from the screen centre (the canvas centre is the world origin)
        for (Button* other : Cards)
            if (other) other->interactable = false;
    }

    Handle<Button> turning(card);
    Handle<Text> shown(prize);
    auto atEdge = [this, turning, shown] {
        if (Button* c = turning.Get()) SetFace(c, OpenedCard);
        if (Text* t = shown.Get()) t->gameObject->SetActive(true);
    };
    auto turned = [this, i, last] {
        if (last) GetReward(i);
    };
    if (AnimTool::instance) {
        AnimTool::instance->ReverseCrad(card->gameObject, atEdge, turned);
    } else {
        atEdge();
        turned();
    }
}

void New2TinSoldierBonus::GetReward(int) {
    // Only once the last pick has decided (and paid) the play.
    if (NowRewardNumber != 0 || !IsDecided() || revealed_) return;
    revealed_ = true;
    PlayClip(FlipCardAC);
    for (size_t k = 0; k < Cards.size(); ++k) {
        Button* card = Cards[k];
        if (!card) continue;
        card->interactable = false;
        if (k < picked_.size() && picked_[k]) continue;
        Handle<Button> turning(card);
        auto atEdge = [this, turning] {
            if (Button* c = turning.Get()) SetFace(c, OpenedCard);
        };
        if (AnimTool::instance)
            AnimTool::instance->ReverseCrad(card->gameObject, atEdge, nullptr);
        else
            atEdge();
    }
    for (Text* prize : RewardText)
        if (prize) prize->gameObject->SetActive(true);
}

std::vector<Button*> New2TinSoldierBonus::Choices() const {
    std::vector<Button*> choices;
    if (!RewardFather || !RewardFather->activeInHierarchy() || IsDecided()) return choices;
    if (firstStageOpen_) {
        for (Button* item : RewardNumberChests)
            if (item && item->interactable) choices.push_back(item);
        return choices;
    }
    if (NowRewardNumber <= 0) return choices;
    for (size_t k = 0; k < Cards.size() && k < picked_.size(); ++k)
        if (Cards[k] && Cards[k]->interactable && !picked_[k]) choices.push_back(Cards[k]);
    return choices;
}

int New2TinSoldierBonus::AutoPlayChoiceCount() const { return int(Choices().size()); }

void New2TinSoldierBonus::AutoPlayChoose(int k) {
    const std::vector<Button*> choices = Choices();
    if (k < 0 || size_t(k) >= choices.size()) {
        Debug::LogError(std::string(kGame) + ": no choice " + std::to_string(k) + " of " +
                        std::to_string(choices.size()));
        return;
    }
    choices[size_t(k)]->Click();
}
