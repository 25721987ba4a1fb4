#pragma once
// The buttons' door to rewarded videos: a video for coins.
#include "engine/Component.h"

class ADManagerRend : public Component {
public:
    COMPONENT(ADManagerRend)

    static ADManagerRend* instance;

    void ManagerShowRewardVideo();

    void Awake() override;
    void OnDestroy() override;
};
