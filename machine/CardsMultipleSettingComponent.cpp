/*
 * Finds the MachineController on its own object at every call and keeps no pointer to it, so
 * adding the two components in either order works.
 */
#include "machine/CardsMultipleSettingComponent.h"

#include "machine/MachineController.h"
#include "engine/GameObject.h"

CardsMultipleSettingComponent* CardsMultipleSettingComponent::instance = nullptr;

void CardsMultipleSettingComponent::Awake() { instance = this; }

void CardsMultipleSettingComponent::OnDestroy() {
    if (instance == this) instance = nullptr;
}

CardsMultipleSetting* CardsMultipleSettingComponent::Paytable() const {
    auto* mc = gameObject ? gameObject->GetComponent<MachineController>() : nullptr;
    // Points into data the machine holds, so do not keep it beyond the machine's life.
    return mc ? &mc->_cardsMultipleSetting : nullptr;
}

void CardsMultipleSettingComponent::ReBet() {
    auto* mc = gameObject ? gameObject->GetComponent<MachineController>() : nullptr;
    if (mc) mc->_cardsMultipleSetting.ReBet(mc->NowUseGameMode);
}
