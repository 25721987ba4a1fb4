#pragma once
// The machine's door to interstitials: asks the advert cool-down first, then the advert manager.
#include <functional>

#include "engine/Component.h"

class ADmanagerManager : public Component {
public:
    COMPONENT(ADmanagerManager)

    static ADmanagerManager* instance;
    // Whether an interstitial may be shown now (the sale calendar's cool-down). None: always.
    static inline std::function<bool()> ADCD;

    void PlayShowInterstitial();

    void Awake() override;
    void OnDestroy() override;
};
