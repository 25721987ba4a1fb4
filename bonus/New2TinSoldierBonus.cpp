/*
 * Runs the two-stage pick with cards, settling the money at the tap and leaving the turning to
 * callbacks. GetRewardNumber fixes the number of picks, unlocks the cards and slides their holder
 * in; ChooseCard books a prize, then starts the turn. The last pick calls Decide at once, and when
 * that card has turned, GetReward turns over the rest. picked_ tells GetReward which cards have
 * turned already, and revealed_ limits the reveal to once per play.
 */
#include "bonus/New2TinSoldierBonus.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "machine/MachineController.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"

namespace {

// A clip that is not set is skipped silently.
void PlayClip(const AudioClipPtr& clip) {
    if (clip) AudioManager::Instance()->PlayEffect(clip);
}

}  // namespace

New2TinSoldierBonus* New2TinSoldierBonus::instance = nullptr;

void New2TinSoldierBonus::References(ReferenceVisitor& v) {
    BonusGameFrame::References(v);
    REFERENCES(v, RewardNumberChests, RewardNumberText, CardsFather, Cards, RewardText, animTransition, MC);
}

std::string New2TinSoldierBonus::CheckSceneData() const {
    if (std::string error = CheckStages("Cards"); !error.empty()) return error;
    const std::string game(game_);
    if (!CardsFather) return game + ".CardsFather: missing";
    for (size_t i = 0; i < Cards.size(); ++i) {
        // Only CardsFather is slid into view, so a card held elsewhere would not come in with the
        // others.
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
    BindPicks(RewardNumberChests, RewardNumberChestsPos, [this](int index) { GetRewardNumber(index); });
    BindPicks(Cards, CardPos, [this](int index) { ChooseCard(index); });
    // Recorded before any slide: GetRewardNumber measures its target from this position and
    // ResetGame returns the holder to it.
    if (CardsFather) CardsFatherPos = CardsFather->localPosition;
}

void New2TinSoldierBonus::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void New2TinSoldierBonus::ResetGame() {
    if (animTransition) {
        // A copy is shown, so the scene's own object stays unused and can be copied again at the
        // next start. As last sibling it is drawn over the game.
        GameObject* opening = GameObject::Instantiate(animTransition, gameObject);
        opening->localPosition = Vector3::zero();
        opening->SetActive(true);
        opening->SetAsLastSibling();
        Object::Destroy(opening, kOpeningSeconds);
    }
    BeginPlay();
    revealed_ = false;
    picked_.fill(false);

    if (CardsFather) {
        // A slide still running from the last play would pull the holder away from its start
        // position, so it is stopped first.
        DOTween::Kill(CardsFather);
        CardsFather->localPosition = CardsFatherPos;
    }
    ResetItems();
    for (Button* item : RewardNumberChests)
        if (item) item->gameObject->localEulerAngles = Vector3::zero();
    for (Text* number : RewardNumberText)
        if (number) number->gameObject->SetActive(false);
    ResetBoxes(CardPos, ClosedCard);
    // A turn cut short by a new start could leave a card at an angle, so the rotation is cleared
    // along with the position and face.
    for (Button* card : Cards)
        if (card) card->gameObject->localEulerAngles = Vector3::zero();
    ResetPrizes();

    // Drawn exactly as in the garden game: the numbers (one byte each), then the nine cards.
    DrawNumbers();
    DrawPrizes();
}

void New2TinSoldierBonus::GetRewardNumber(int index) {
    Button* picked = TakeNumber(index);
    // Null means the tap gave no number; nothing has been changed here yet, so the stage stays
    // open.
    if (!picked) return;
    PlayClip(ChooseAC);
    for (Button* item : RewardNumberChests)
        if (item) item->interactable = false;
    for (Text* number : RewardNumberText)
        if (number) number->gameObject->SetActive(true);
    for (Button* card : Cards)
        if (card) card->interactable = true;

    // The target comes from the recorded position, not the current one: a holder starting at x =
    // 1080 ends at 1080 - 1080 = 0. The slide does not depend on AnimTool, so the cards arrive
    // without it too.
    if (CardsFather) DOLocalMoveX(CardsFather, CardsFatherPos.x - kCardsSlide, kCardsSlideSeconds);
    if (AnimTool* tool = AnimTool::instance) {
        tool->RewardNumMove(picked->gameObject);
        for (Button* item : RewardNumberChests)
            if (item && item != picked) tool->RewardNumFall(item->gameObject);
    }
}

void New2TinSoldierBonus::ChooseCard(int i) {
    // No card can be taken while there are no picks to spend or once the play is paid.
    if (NowRewardNumber <= 0 || IsDecided()) return;
    Button* card = At(Cards, i);
    if (!card || size_t(i) >= picked_.size() || !MultiPickRules::MayOpen(NowRewardNumber, picked_[size_t(i)])) return;

    AllWinCoins += GetRealReward(RewardValue[size_t(i)]);
    // Marked before the turn starts, so a second tap on a card that is still turning is refused.
    picked_[size_t(i)] = true;
    card->interactable = false;
    Text* prize = At(RewardText, i);
    if (prize) prize->color = Gold;
    --NowRewardNumber;
    PlayClip(FlipCardAC);

    // Fixed at the tap and captured by value, because NowRewardNumber can drop further while this
    // card turns. With two picks, the first card keeps false even if it finishes turning after the
    // second pick, so the reveal waits for the second card.
    const bool last = NowRewardNumber == 0;
    if (last) {
        // The last pick decides the game: it is paid now, not when the card has turned, so leaving the scene
        // during the reveal loses nothing and pays nothing twice; and no card answers a tap from here on, not
        // even while this one is still turning.
        Decide(Vector3::zero());  // coins fly from the screen centre (the canvas centre is the world origin)
        for (Button* other : Cards)
            if (other) other->interactable = false;
    }

    // Either object may be destroyed before the turn ends, so the callbacks hold handles and test
    // them for null.
    Handle<Button> turning(card);
    Handle<Text> shown(prize);
    // Face and prize change in the same step, so the prize does not appear on a card that is still
    // closed.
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
        // Without AnimTool both steps run right away in the same order, so the reveal still
        // happens.
        atEdge();
        turned();
    }
}

void New2TinSoldierBonus::GetReward(int) {
    // Only once the last pick has decided (and paid) the play.
    if (NowRewardNumber != 0 || !IsDecided() || revealed_) return;
    // Set before the turning starts, so a repeated call cannot turn the cards again.
    revealed_ = true;
    PlayClip(FlipCardAC);
    for (size_t k = 0; k < Cards.size(); ++k) {
        Button* card = Cards[k];
        if (!card) continue;
        card->interactable = false;
        // Picked cards were turned by ChooseCard; turning them again would repeat the animation.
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
    // Only the texts are switched on here. Their colour is left alone, so the Gold set in
    // ChooseCard still marks the prizes that were won.
    for (Text* prize : RewardText)
        if (prize) prize->gameObject->SetActive(true);
}
