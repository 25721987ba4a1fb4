#pragma once
// The buttons that switch between the two lobby pages: directly, not through the loading scene, with an
// interstitial offered on the way when one is ready.
#include <functional>
#include <vector>

#include "engine/Component.h"

class MissionScript;

class LoadLeaver : public Component {
public:
    COMPONENT(LoadLeaver)

    static LoadLeaver* instance;
    std::vector<MissionScript*> MS;
    // The advertising layer's interstitial, shown only when one is ready (none until it exists).
    static inline std::function<void()> ShowInterstitial;

    // To the second page, and to the first.
    void Leaver1();
    void Leaver2();

    void Awake() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;
};
