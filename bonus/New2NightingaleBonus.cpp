#include "bonus/New2NightingaleBonus.h"

#include <set>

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

constexpr const char* kGame = "New2NightingaleBonus";
constexpr const char* kPickNumberClip = "Sound/Clip/btnLogoClick";
constexpr const char* kPickBoxClip = "Sound/Clip/btnFastBonus";
constexpr float kFlashSeconds = 3.0f;

// The element at i, or null when the scene's list is too short: a damaged list never reads out of range.
template <class T>
T* At(const std::vector<T*>& list, int i) {
    return i >= 0 && size_t(i) < list.size() ? list[size_t(i)] : nullptr;
}

void PlayClip(const char* path) { AudioManager::Instance()->PlayEffectFromRes(path); }

void SetFace(Button* box, const SpritePtr& face) {
    if (!box) return;
    if (auto* picture = box->gameObject->GetComponent<Image>()) picture->sprite = face;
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

New2NightingaleBonus* New2NightingaleBonus::instance = nullptr;

void New2NightingaleBonus::References(ReferenceVisitor& v) {
    BonusGameFrame::References(v);
    REFERENCES(v, RewardNumberChests, RewardNumberText, Chests, RewardText, openBoxFlashAnim, MC);
}

int32_t New2NightingaleBonus::GetBonusProbability() {
    return MultiPickPrizes::GetBonusProbability(Random::Range(0, MultiPickPrizes::kDrawRange));
}

int64_t New2NightingaleBonus::GetRealReward(int64_t nowValue) const {
    const MachineController* mc = MC ? MC : MachineController::curMachine;
    ERR_FAIL_NULL_V(mc, 0);
    return MultiPickRules::BoxCoins(nowValue, mc->BetCoinsNow, mc->RewardLinesNumber);
}

std::string New2NightingaleBonus::CheckSceneData() const {
    using R = MultiPickRules;
    for (const std::string& error : {CheckList(RewardNumberChests, "RewardNumberChests", R::kItems),
                                     CheckList(RewardNumberText, "RewardNumberText", R::kItems),
                                     CheckList(Chests, "Chests", R::kBoxes),
                                     CheckList(RewardText, "RewardText", R::kBoxes)})
        if (!error.empty()) return error;
    if (!RewardFather) return std::string(kGame) + ".RewardFather: missing";
    if (!RewardTransitions) return std::string(kGame) + ".RewardTransitions: missing";
    if (RewardTransitions->gameObject->IsChildOf(gameObject))
        return std::string(kGame) + ".RewardTransitions: inside the game, it would vanish with it";
    if (!OpenedBox) return std::string(kGame) + ".OpenedBox: no picture";
    if (!ClosedBox) return std::string(kGame) + ".ClosedBox: no picture";
    for (size_t i = 0; i < Chests.size(); ++i)
        if (Chests[i] && !Chests[i]->gameObject->GetComponent<Image>())
            return std::string(kGame) + ".Chests: box " + std::to_string(i) + " has no picture to show its face";
    return {};
}

void New2NightingaleBonus::Awake() {
    instance = this;
    BonusGameFrame::Awake();
    RewardNumberChestsPos.clear();
    for (size_t k = 0; k < RewardNumberChests.size(); ++k) {
        Button* item = RewardNumberChests[k];
        RewardNumberChestsPos.push_back(item ? item->gameObject->localPosition : Vector3::zero());
        const int index = int(k);
        BindClick(item, this, [this, index] { GetRewardNumber(index); });
    }
    ChestsPos.clear();
    for (size_t k = 0; k < Chests.size(); ++k) {
        Button* box = Chests[k];
        ChestsPos.push_back(box ? box->gameObject->localPosition : Vector3::zero());
        const int index = int(k);
        BindClick(box, this, [this, index] { GetReward(index); });
    }
}

void New2NightingaleBonus::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void New2NightingaleBonus::ResetGame() {
    MC = MachineController::curMachine;
    NowRewardNumber = 0;
    firstStageOpen_ = true;
    boxesDown_ = false;
    opened_.fill(false);

    for (size_t k = 0; k < RewardNumberChests.size(); ++k) {
        Button* item = RewardNumberChests[k];
        if (!item) continue;
        GameObject* g = item->gameObject;
        DOTween::Kill(g);
        item->interactable = true;
        g->SetActive(true);
        if (k < RewardNumberChestsPos.size()) g->localPosition = RewardNumberChestsPos[k];
        g->localScale = Vector3::one();
    }
    for (Text* number : RewardNumberText) {
        if (!number) continue;
        DOTween::Kill(number->gameObject);
        number->gameObject->localScale = Vector3::one();
        number->gameObject->SetActive(false);
    }
    for (size_t k = 0; k < Chests.size(); ++k) {
        Button* box = Chests[k];
        if (!box) continue;
        DOTween::Kill(box->gameObject);
        box->interactable = false;
        SetFace(box, ClosedBox);
        if (k < ChestsPos.size()) box->gameObject->localPosition = ChestsPos[k];
    }
    for (Text* prize : RewardText) {
        if (!prize) continue;
        DOTween::Kill(prize->gameObject);
        prize->text.clear();
        prize->gameObject->localScale = Vector3::one();
        prize->gameObject->SetActive(false);
        prize->color = Color::grey();
    }

    // The numbers first (one byte each), then the nine boxes: the order the rules' play draws them in.
    std::vector<int32_t> numbers(MultiPickRules::kRewardNumbers.begin(), MultiPickRules::kRewardNumbers.end());
    ShuffleByBytes(numbers);
    for (size_t k = 0; k < RewardNumber.size(); ++k) RewardNumber[k] = numbers[k];
    for (size_t k = 0; k < RewardNumberText.size() && k < RewardNumber.size(); ++k)
        if (Text* number = RewardNumberText[k]) number->text = "×" + std::to_string(RewardNumber[k]);
    for (Button* item : RewardNumberChests)
        if (item && AnimTool::instance) AnimTool::instance->KeyShaking(item->gameObject);

    RewardValue = MultiPickRules::DrawBoxValues([](uint32_t n) { return uint32_t(Random::Range(0, int(n))); });
    for (size_t k = 0; k < RewardText.size() && k < RewardValue.size(); ++k)
        if (Text* prize = RewardText[k]) prize->text = MyExtension::ToValue2(GetRealReward(RewardValue[k]));
}

void New2NightingaleBonus::GetRewardNumber(int index) {
    Button* picked = At(RewardNumberChests, index);
    if (!firstStageOpen_ || !picked || size_t(index) >= RewardNumber.size()) return;
    firstStageOpen_ = false;
    PlayClip(kPickNumberClip);
    for (Button* item : RewardNumberChests) {
        if (!item) continue;
        item->interactable = false;
        DOTween::Kill(item->gameObject);  // the sway stops
    }
    for (Text* number : RewardNumberText) {
        if (!number) continue;
        number->gameObject->SetActive(true);
        DOShakeScale(number->gameObject, 3.0f, 1.0f, 10, 90);
    }
    for (size_t k = 0; k < Chests.size() && k < opened_.size(); ++k)
        if (Chests[k]) Chests[k]->interactable = true;
    NowRewardNumber = RewardNumber[size_t(index)];

    if (AnimTool::instance)
        AnimTool::instance->KeyMove(picked->gameObject, [this] { BoxDown(); });
    else
        BoxDown();
    for (Button* item : RewardNumberChests) {
        if (!item || item == picked) continue;
        DOScale(item->gameObject, 0.0f, Random::PresentationRange(0.8f, 1.2f))->SetEase(Ease::InBack);
    }
}

void New2NightingaleBonus::BoxDown() {
    if (boxesDown_) return;
    boxesDown_ = true;
    for (size_t k = 0; k < Chests.size(); ++k) {
        Button* box = Chests[k];
        if (!box || (k < opened_.size() && opened_[k])) continue;  // an opened box has landed already
        DOLocalMoveY(box->gameObject, BoxDownY(int(k)), BoxDownSeconds(int(k)));
    }
}

void New2NightingaleBonus::GetReward(int i) {
    Button* box = At(Chests, i);
    if (!box || size_t(i) >= opened_.size() || IsDecided()) return;
    if (!MultiPickRules::MayOpen(NowRewardNumber, opened_[size_t(i)])) return;
    // A box can be tapped before it has dropped: it lands in its row at once, so its shake starts from its
    // place there (and the drop leaves it alone).
    DOTween::Kill(box->gameObject);
    box->gameObject->localPosition.y = BoxDownY(i);

    PlayClip(kPickBoxClip);
    AllWinCoins += GetRealReward(RewardValue[size_t(i)]);
    opened_[size_t(i)] = true;
    box->interactable = false;
    if (Text* prize = At(RewardText, i)) {
        prize->gameObject->SetActive(true);
        prize->color = Color::yellow();
        DOShakeScale(prize->gameObject, 3.0f, 1.0f, 10, 90);
    }
    --NowRewardNumber;

    Handle<Button> shaken(box);
    DOShakePosition(box->gameObject, 0.5f, 20.0f, 20, 90, false, true)->OnComplete([this, shaken] {
        Button* b = shaken.Get();
        if (!b) return;
        SetFace(b, OpenedBox);
        if (openBoxFlashAnim) {
            GameObject* flash = GameObject::Instantiate(openBoxFlashAnim, b->gameObject);
            flash->localPosition = Vector3::zero();
            flash->SetAsFirstSibling();  // behind the prize text
            flash->SetActive(true);
            Object::Destroy(flash, kFlashSeconds);
        }
    });

    if (NowRewardNumber > 0) return;
    // The last pick decides the game: it is paid now, before anything is shown, so leaving the scene during
    // the reveal loses nothing and pays nothing twice; from here no box can be picked.
    Decide(Vector3::zero());  // coins fly from the screen centre (the canvas centre is the world origin)
    for (size_t k = 0; k < Chests.size(); ++k) {
        Button* other = Chests[k];
        if (!other) continue;
        other->interactable = false;
        SetFace(other, OpenedBox);
    }
    for (Text* prize : RewardText)
        if (prize) prize->gameObject->SetActive(true);
}

std::vector<Button*> New2NightingaleBonus::Choices() const {
    std::vector<Button*> choices;
    if (!RewardFather || !RewardFather->activeInHierarchy() || IsDecided()) return choices;
    if (firstStageOpen_) {
        for (Button* item : RewardNumberChests)
            if (item && item->interactable) choices.push_back(item);
        return choices;
    }
    if (NowRewardNumber <= 0) return choices;
    for (size_t k = 0; k < Chests.size() && k < opened_.size(); ++k)
        if (Chests[k] && Chests[k]->interactable && !opened_[k]) choices.push_back(Chests[k]);
    return choices;
}

int New2NightingaleBonus::AutoPlayChoiceCount() const { return int(Choices().size()); }

void New2NightingaleBonus::AutoPlayChoose(int k) {
    const std::vector<Button*> choices = Choices();
    if (k < 0 || size_t(k) >= choices.size()) {
        Debug::LogError(std::string(kGame) + ": no choice " + std::to_string(k) + " of " +
                        std::to_string(choices.size()));
        return;
    }
    choices[size_t(k)]->Click();
}
