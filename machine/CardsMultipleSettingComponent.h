#pragma once
// The machine's paytable companion. The paytable itself (CardsMultipleSetting, shared with the simulators
// and the tool) is held by the machine's evaluation; this component marks a machine object as having one
// and answers the machine's paytable, so scene code reaches it the same way as the other companions.
#include "core/CardsMultipleSetting.h"
#include "engine/Component.h"

class CardsMultipleSettingComponent : public Component {
public:
    COMPONENT(CardsMultipleSettingComponent)

    static CardsMultipleSettingComponent* instance;

    // The paytable of the machine on the same object (null without a machine).
    CardsMultipleSetting* Paytable() const;
    // Loads the paytable of the machine's current mode.
    void ReBet();

    void Awake() override;
    void OnDestroy() override;
};
