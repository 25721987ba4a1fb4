/*
 * Dresses a chest-pick game: it resets the chests, baskets and glows for a play, then marks the
 * opened chest with its glow. Chests, Light and Rewards are checked against the same chest count,
 * since one index has to mean the same chest in each of them. ResetGame leaves the glows dark and
 * hidden, and they stay so until ShowOpened reveals them.
 */
#include "bonus/New1TheElfOfTheRoseBonus.h"

#include "engine/AnimatedPicture.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "services/AudioManager.h"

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
    BindChests();
}

void New1TheElfOfTheRoseBonus::OnDestroy() {
    // Cleared only while it still points here, so destroying an old game does not drop a newer one
    // that has registered itself.
    if (instance == this) instance = nullptr;
}

void New1TheElfOfTheRoseBonus::ResetGame() {
    OpenChests();
    // The baskets only sway; their speeds are looks, not outcomes.
    for (AnimatedPicture* basket : Basket)
        if (basket) basket->timeScale = Random::PresentationRange(0.8f, 2.0f);
    for (Image* glow : Light) {
        if (!glow) continue;
        glow->SetSprite(LightOff);
        glow->gameObject->SetActive(false);
    }
    DrawPrizes();
}

void New1TheElfOfTheRoseBonus::PlayOpenSound() const {
    if (OpenChestAC)
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayEffect(OpenChestAC);
}

void New1TheElfOfTheRoseBonus::ShowOpened(size_t i) {
    for (size_t k = 0; k < Light.size(); ++k) {
        if (!Light[k]) continue;
        // Every glow is shown but only the opened chest's is lit: for i = 1 of three, the faces
        // are off, on, off.
        Light[k]->SetSprite(k == i ? LightOn : LightOff);
        Light[k]->gameObject->SetActive(true);
    }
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
