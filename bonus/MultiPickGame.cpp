/*
 * Keeps the state of a two-stage pick and rebuilds it for each play. BindPicks records where the
 * buttons stand, and ResetItems and ResetBoxes put them back from those records. BeginPlay opens
 * the first stage, DrawNumbers and DrawPrizes fill in what the items hide, and TakeNumber closes
 * the first stage by turning one hidden number into the picks left. Choices reads that same state,
 * so the autoplay driver is offered only buttons that are open to a pick at that moment.
 */
#include "bonus/MultiPickGame.h"

#include <set>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "machine/MachineController.h"
#include "services/MyExtension.h"

namespace {

// A list of the scene's objects must have its size, every entry present and no entry twice.
template <class T>
std::string CheckList(const char* game, const std::vector<T*>& list, const char* name, size_t wanted) {
    const std::string field = std::string(game) + "." + name + ": ";
    if (list.size() != wanted)
        return field + std::to_string(list.size()) + " entries where " + std::to_string(wanted) + " are needed";
    // Remembers the pointers already met, so a list of a, b, a fails at entry 2. One object listed
    // twice would otherwise stand for two picks.
    std::set<const T*> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) return field + "entry " + std::to_string(i) + " is missing";
        if (!seen.insert(list[i]).second) return field + "entry " + std::to_string(i) + " repeats an earlier one";
    }
    return {};
}

}  // namespace

MultiPickGame::MultiPickGame(const char* game) : game_(game) {
    prizeRule = PrizeRule::LineBet;
    closeDelay = kCloseDelay;
}

int32_t MultiPickGame::GetBonusProbability() {
    return MultiPickPrizes::GetBonusProbability(Random::Range(0, MultiPickPrizes::kDrawRange));
}

// The machine taken by BeginPlay comes before the current one, so a play keeps pricing by the
// machine it began on.
int64_t MultiPickGame::GetRealReward(int64_t nowValue) const {
    const MachineController* mc = MC ? MC : MachineController::curMachine;
    ERR_FAIL_NULL_V(mc, 0);
    return MultiPickRules::BoxCoins(nowValue, mc->BetCoinsNow, mc->RewardLinesNumber);
}

std::string MultiPickGame::CheckStages(const char* boxesName) const {
    using R = MultiPickRules;
    // All four checks run before the loop looks at them; the first failure in this order is the
    // one reported.
    for (const std::string& error : {CheckList(game_, RewardNumberChests, "RewardNumberChests", R::kItems),
                                     CheckList(game_, RewardNumberText, "RewardNumberText", R::kItems),
                                     CheckList(game_, Boxes(), boxesName, R::kBoxes),
                                     CheckList(game_, RewardText, "RewardText", R::kBoxes)})
        if (!error.empty()) return error;
    const std::string game(game_);
    if (!RewardFather) return game + ".RewardFather: missing";
    if (!RewardTransitions) return game + ".RewardTransitions: missing";
    if (RewardTransitions->gameObject->IsChildOf(gameObject))
        return game + ".RewardTransitions: inside the game, it would vanish with it";
    return {};
}

void MultiPickGame::BindPicks(const std::vector<Button*>& buttons, std::vector<Vector3>& places,
                              std::function<void(int)> pick) {
    places.clear();
    for (size_t k = 0; k < buttons.size(); ++k) {
        Button* button = buttons[k];
        // A missing button still gets a place, which keeps the two lists in step: with button 1
        // absent, places[2] is still that of button 2.
        places.push_back(button ? button->gameObject->localPosition : Vector3::zero());
        const int index = int(k);
        BindClick(button, this, [pick, index] { pick(index); });
    }
}

void MultiPickGame::BeginPlay() {
    MC = MachineController::curMachine;
    NowRewardNumber = 0;
    firstStageOpen_ = true;
}

void MultiPickGame::ResetItems() {
    for (size_t k = 0; k < RewardNumberChests.size(); ++k) {
        Button* item = RewardNumberChests[k];
        if (!item) continue;
        GameObject* g = item->gameObject;
        // Stopped before the place and scale are set, or a running tween would go on writing over
        // them.
        DOTween::Kill(g);
        item->interactable = true;
        if (k < RewardNumberChestsPos.size()) g->localPosition = RewardNumberChestsPos[k];
        g->localScale = Vector3::one();
    }
}

void MultiPickGame::ResetBoxes(const std::vector<Vector3>& places, const SpritePtr& closedFace) {
    const std::vector<Button*>& boxes = Boxes();
    for (size_t k = 0; k < boxes.size(); ++k) {
        Button* box = boxes[k];
        if (!box) continue;
        DOTween::Kill(box->gameObject);
        // Boxes start locked, which also keeps them out of Choices until they are made
        // interactable again.
        box->interactable = false;
        SetFace(box, closedFace);
        if (k < places.size()) box->gameObject->localPosition = places[k];
    }
}

void MultiPickGame::ResetPrizes() {
    for (Text* prize : RewardText) {
        if (!prize) continue;
        DOTween::Kill(prize->gameObject);
        // Clears the old amounts, so this has to run before DrawPrizes writes the new ones.
        prize->text.clear();
        prize->gameObject->localScale = Vector3::one();
        prize->gameObject->SetActive(false);
        prize->color = Color::grey();
    }
}

void MultiPickGame::DrawNumbers() {
    // A copy of the fixed numbers is shuffled, so each of them lies under exactly one item and the
    // constant stays as it is.
    std::vector<int32_t> numbers(MultiPickRules::kRewardNumbers.begin(), MultiPickRules::kRewardNumbers.end());
    ShuffleByBytes(numbers);
    for (size_t k = 0; k < RewardNumber.size(); ++k) RewardNumber[k] = numbers[k];
    for (size_t k = 0; k < RewardNumberText.size() && k < RewardNumber.size(); ++k)
        if (Text* number = RewardNumberText[k]) number->text = "×" + std::to_string(RewardNumber[k]);
}

void MultiPickGame::DrawPrizes() {
    // RewardValue keeps the values as drawn; only the text is turned into coins. That conversion
    // reads MC, so BeginPlay must come first.
    RewardValue = MultiPickRules::DrawBoxValues([](uint32_t n) { return uint32_t(Random::Range(0, int(n))); });
    for (size_t k = 0; k < RewardText.size() && k < RewardValue.size(); ++k)
        if (Text* prize = RewardText[k]) prize->text = MyExtension::ToValue2(GetRealReward(RewardValue[k]));
}

Button* MultiPickGame::TakeNumber(int index) {
    Button* picked = At(RewardNumberChests, index);
    // At has already turned a negative index into null, so the cast to size_t is only reached with
    // a valid one.
    if (!firstStageOpen_ || !picked || size_t(index) >= RewardNumber.size()) return nullptr;
    // Closed before returning, so a second tap gets null. With numbers 3, 2, 4, taking index 2
    // leaves 4 picks, and a later tap on index 0 changes nothing.
    firstStageOpen_ = false;
    NowRewardNumber = RewardNumber[size_t(index)];
    return picked;
}

void MultiPickGame::SetFace(Button* item, const SpritePtr& face) {
    if (!item) return;
    if (auto* picture = item->gameObject->GetComponent<Image>()) picture->sprite = face;
}

std::vector<Button*> MultiPickGame::Choices() const {
    std::vector<Button*> choices;
    if (!RewardFather || !RewardFather->activeInHierarchy() || IsDecided()) return choices;
    if (firstStageOpen_) {
        for (Button* item : RewardNumberChests)
            if (item && item->interactable) choices.push_back(item);
        return choices;
    }
    // The first stage is closed here, so zero means the picks are used up and no box may be
    // offered, even one still interactable.
    if (NowRewardNumber <= 0) return choices;
    const std::vector<Button*>& boxes = Boxes();
    const std::array<bool, MultiPickRules::kBoxes>& opened = Opened();
    for (size_t k = 0; k < boxes.size() && k < opened.size(); ++k)
        if (boxes[k] && boxes[k]->interactable && !opened[k]) choices.push_back(boxes[k]);
    return choices;
}

int MultiPickGame::AutoPlayChoiceCount() const { return int(Choices().size()); }

void MultiPickGame::AutoPlayChoose(int k) {
    // The list is rebuilt on each call and k counts within it, not within the boxes: with boxes 0
    // and 1 opened, choice 0 is box 2. A count asked for earlier holds only while the play has not
    // moved on.
    const std::vector<Button*> choices = Choices();
    if (k < 0 || size_t(k) >= choices.size()) {
        Debug::LogError(std::string(game_) + ": no choice " + std::to_string(k) + " of " +
                        std::to_string(choices.size()));
        return;
    }
    choices[size_t(k)]->Click();
}
