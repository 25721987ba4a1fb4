/*
 * Turns one number choice into a count of box picks and adds up the prizes of the boxes opened.
 * ResetGame draws the numbers and prizes first; GetRewardNumber then unlocks the boxes and starts
 * their drop, and GetReward spends one pick per box until NowRewardNumber reaches zero and Decide
 * pays AllWinCoins. opened_ ties the stages together: it blocks a second pick of a box and keeps
 * BoxDown from moving a box that was opened early.
 */
#include "bonus/New2NightingaleBonus.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "machine/MachineController.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"

namespace {

constexpr const char* kPickNumberClip = "Sound/Clip/btnLogoClick";
constexpr const char* kPickBoxClip = "Sound/Clip/btnFastBonus";
constexpr float kFlashSeconds = 3.0f;

void PlayClip(const char* path) { AudioManager::Instance()->PlayEffectFromRes(path); }

}  // namespace

New2NightingaleBonus* New2NightingaleBonus::instance = nullptr;

void New2NightingaleBonus::References(ReferenceVisitor& v) {
    BonusGameFrame::References(v);
    REFERENCES(v, RewardNumberChests, RewardNumberText, Chests, RewardText, openBoxFlashAnim, MC);
}

std::string New2NightingaleBonus::CheckSceneData() const {
    if (std::string error = CheckStages("Chests"); !error.empty()) return error;
    const std::string game(game_);
    if (!OpenedBox) return game + ".OpenedBox: no picture";
    if (!ClosedBox) return game + ".ClosedBox: no picture";
    for (size_t i = 0; i < Chests.size(); ++i)
        if (Chests[i] && !Chests[i]->gameObject->GetComponent<Image>())
            return game + ".Chests: box " + std::to_string(i) + " has no picture to show its face";
    return {};
}

void New2NightingaleBonus::Awake() {
    instance = this;
    BonusGameFrame::Awake();
    BindPicks(RewardNumberChests, RewardNumberChestsPos, [this](int index) { GetRewardNumber(index); });
    BindPicks(Chests, ChestsPos, [this](int index) { GetReward(index); });
}

void New2NightingaleBonus::OnDestroy() {
    // A newer game may have taken over the pointer by now, so it is cleared only if it still
    // points here.
    if (instance == this) instance = nullptr;
}

void New2NightingaleBonus::ResetGame() {
    BeginPlay();
    // Left set from the last play, this flag would make BoxDown return at once and the boxes would
    // never drop.
    boxesDown_ = false;
    opened_.fill(false);

    ResetItems();
    for (Button* item : RewardNumberChests)
        if (item) item->gameObject->SetActive(true);
    for (Text* number : RewardNumberText) {
        if (!number) continue;
        // A shake from the last play may still be running and would overwrite the scale set on the
        // next line, so it is stopped first.
        DOTween::Kill(number->gameObject);
        number->gameObject->localScale = Vector3::one();
        number->gameObject->SetActive(false);
    }
    ResetBoxes(ChestsPos, ClosedBox);
    ResetPrizes();

    // Numbers are drawn before prizes, the order New2TinSoldierBonus keeps too; swapping the calls
    // would change which random draws feed which stage.
    DrawNumbers();
    for (Button* item : RewardNumberChests)
        if (item && AnimTool::instance) AnimTool::instance->KeyShaking(item->gameObject);
    DrawPrizes();
}

void New2NightingaleBonus::GetRewardNumber(int index) {
    Button* picked = TakeNumber(index);
    if (!picked) return;
    PlayClip(kPickNumberClip);
    for (Button* item : RewardNumberChests) {
        if (!item) continue;
        item->interactable = false;
        // This must come before KeyMove and DOScale below, or it would stop those new animations
        // as well.
        DOTween::Kill(item->gameObject);  // the sway stops
    }
    for (Text* number : RewardNumberText) {
        if (!number) continue;
        number->gameObject->SetActive(true);
        DOShakeScale(number->gameObject, 3.0f, 1.0f, 10, 90);
    }
    // The boxes can be tapped from now on, even before they land; GetReward copes with an early
    // tap. Only boxes that opened_ can track are unlocked.
    for (size_t k = 0; k < Chests.size() && k < opened_.size(); ++k)
        if (Chests[k]) Chests[k]->interactable = true;

    // The drop waits for the picked item's move to end. Without AnimTool it starts at once, so the
    // second stage is reached either way.
    if (AnimTool::instance)
        AnimTool::instance->KeyMove(picked->gameObject, [this] { BoxDown(); });
    else
        BoxDown();
    for (Button* item : RewardNumberChests) {
        if (!item || item == picked) continue;
        // The uneven durations are only for looks and use the presentation stream, which leaves
        // the prize draws alone.
        DOScale(item->gameObject, 0.0f, Random::PresentationRange(0.8f, 1.2f))->SetEase(Ease::InBack);
    }
}

void New2NightingaleBonus::BoxDown() {
    if (boxesDown_) return;
    boxesDown_ = true;
    for (size_t k = 0; k < Chests.size(); ++k) {
        Button* box = Chests[k];
        if (!box || (k < opened_.size() && opened_[k])) continue;  // an opened box has landed already
        // Box 0 stops at -1160 after 1.0 s; box 4 is in row 4 / 3 = 1, so it stops at 200 - 1160 =
        // -960 after 1.4 s.
        DOLocalMoveY(box->gameObject, BoxDownY(int(k)), BoxDownSeconds(int(k)));
    }
}

void New2NightingaleBonus::GetReward(int i) {
    Button* box = At(Chests, i);
    // A negative i becomes a huge size_t and fails the range test, so opened_ is not indexed out
    // of bounds below.
    if (!box || size_t(i) >= opened_.size() || IsDecided()) return;
    if (!MultiPickRules::MayOpen(NowRewardNumber, opened_[size_t(i)])) return;
    // A box can be tapped before it has dropped: it lands in its row at once, so its shake starts from its
    // place there (and the drop leaves it alone).
    DOTween::Kill(box->gameObject);
    box->gameObject->localPosition.y = BoxDownY(i);

    PlayClip(kPickBoxClip);
    // The prize joins the sum before the pick count drops, because the last pick's Decide below
    // pays the whole sum.
    AllWinCoins += GetRealReward(RewardValue[size_t(i)]);
    opened_[size_t(i)] = true;
    box->interactable = false;
    if (Text* prize = At(RewardText, i)) {
        prize->gameObject->SetActive(true);
        prize->color = Color::yellow();
        DOShakeScale(prize->gameObject, 3.0f, 1.0f, 10, 90);
    }
    --NowRewardNumber;

    // The box may be destroyed during the half-second shake; the handle then gives null and the
    // callback does nothing.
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

    // With the number 3 picked, the count goes 3, 2, 1, 0 and only the third box gets past this
    // line.
    if (NowRewardNumber > 0) return;
    // The last pick decides the game: it is paid now, before anything is shown, so leaving the scene during
    // the reveal loses nothing and pays nothing twice; from here no box can be picked.
    Decide(Vector3::zero());  // coins fly from the screen centre (the canvas centre is the world origin)
    for (size_t k = 0; k < Chests.size(); ++k) {
        Button* other = Chests[k];
        if (!other) continue;
        other->interactable = false;
        // The last box shows its open face here while it still shakes; its callback sets the same
        // face again and adds the flash.
        SetFace(other, OpenedBox);
    }
    for (Text* prize : RewardText)
        if (prize) prize->gameObject->SetActive(true);
}
