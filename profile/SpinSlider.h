#pragma once
// The spin meter beside a machine: it counts spins at the maximum bet and after thirty of them returns
// 3 % of their bets as a reward.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Resources.h"

class Button;
class GameObject;
class Image;
class ParticleEffect;
class Text;

class SpinSlider : public Component {
public:
    COMPONENT(SpinSlider)

    static SpinSlider* instance;
    static constexpr int32_t FULL_NEED_COUNT = 30;

    int32_t spinCount = 0;
    int64_t curSpinCoins = 0;
    int64_t reward = 0;
    Image* imgFill = nullptr;
    Text* txtRate = nullptr;
    ParticleEffect* psSliderFill = nullptr;
    Image* imgBox = nullptr;
    SpritePtr sprBoxOn, sprBoxOff;
    GameObject* objReward = nullptr;
    Text* txtReward = nullptr;
    GameObject* objRewardPanel = nullptr;
    Text* txtReward2 = nullptr;
    Button* btnCollect = nullptr;

    void OnSpinStart();
    void OnSpinEnd();
    void ShowRewardPanel(bool isTrue);
    void OnBtnCollect();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;
};
