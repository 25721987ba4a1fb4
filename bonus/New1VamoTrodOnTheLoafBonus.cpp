/*
 * Swaps the picked spot's idle animator for its opening animation and a short-lived effect, and
 * puts everything back for the next play. Awake gathers the animators once, and ResetGame and
 * ShowOpened then work from that list. A spot is known only by its index, so Chests, ChestsAnim
 * and animators must all run in the same order.
 */
#include "bonus/New1VamoTrodOnTheLoafBonus.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "services/AudioManager.h"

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
    // The true argument includes inactive objects. An Animator added anywhere under the game
    // object joins this list and can shift the indexes that ShowOpened relies on.
    animators = gameObject->GetComponentsInChildren<Animator>(true);
    // Only the animation under a spot is seen; the button's own picture just takes the tap.
    for (Button* chest : Chests)
        if (chest)
            if (Image* picture = chest->gameObject->GetComponent<Image>()) picture->color.a = 0;
    BindChests();
}

void New1VamoTrodOnTheLoafBonus::ResetGame() {
    OpenChests();
    for (GameObject* anim : ChestsAnim)
        if (anim) anim->SetActive(false);
    DrawPrizes();
    // Brings back the idle animator that ShowOpened hid in the last play.
    for (Animator* animator : animators)
        if (animator) animator->gameObject->SetActive(true);
}

void New1VamoTrodOnTheLoafBonus::PlayOpenSound() const {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayEffectFromRes(kOpenSound);
}

void New1VamoTrodOnTheLoafBonus::ShowOpened(size_t i) {
    // The picked spot plays its opening.
    if (i < ChestsAnim.size() && ChestsAnim[i]) ChestsAnim[i]->SetActive(true);
    // The idle animator is hidden only when there is an effect to take its place.
    if (cutAnim) {
        if (i < animators.size() && animators[i]) animators[i]->gameObject->SetActive(false);
        GameObject* cut = GameObject::Instantiate(cutAnim, Chests[i]->gameObject);
        cut->localPosition = {0, 0, 0};
        cut->SetActive(true);
        // The copy lives 3 s, so it is gone before the summary at 4 s and copies do not pile up
        // from play to play.
        Object::Destroy(cut, kCutAnimSeconds);
    }
}

std::string New1VamoTrodOnTheLoafBonus::CheckSceneData() const {
    const std::string name = kName;
    if (!RewardFather) return name + ".RewardFather: missing";
    // Before the game's first start its animators are not gathered yet: check the ones it will find.
    const std::vector<Animator*> found =
        awakeCalled_ || !gameObject ? animators : gameObject->GetComponentsInChildren<Animator>(true);
    // All four checks run before the loop starts; the first problem in this order is the one
    // reported.
    for (const std::string& problem : {CheckChestPickList(name + ".Chests", Chests, ChestPickRules::kChests),
                                       CheckChestPickList(name + ".ChestsAnim", ChestsAnim, ChestPickRules::kChests),
                                       CheckChestPickList(name + ".Rewards", Rewards, ChestPickRules::kChests),
                                       CheckChestPickList(name + ".animators", found, ChestPickRules::kChests)})
        if (!problem.empty()) return problem;
    return {};
}
