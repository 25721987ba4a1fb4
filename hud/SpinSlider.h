#pragma once
// The spin meter beside a machine: it counts spins at the maximum bet and after thirty of them returns
// 3 % of their bets as a reward, paid when the player collects it (or when the meter goes with its scene
// before that, so an earned reward is never lost).
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Resources.h"

class Button;
class GameObject;
class Image;
class MachineController;
class ParticleEffect;
class Text;

class SpinSlider : public Component {
public:
    COMPONENT(SpinSlider)

    static SpinSlider* instance;
    static constexpr int32_t FULL_NEED_COUNT = 30;
    static constexpr float kRewardShare = 0.03f;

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
    // The reward earned and not yet collected, and the stored due that pays it.
    bool rewardPending = false;
    int64_t rewardDue = 0;

    void OnSpinStart();
    void OnSpinEnd();
    void ShowRewardPanel(bool isTrue);
    void OnBtnCollect();
    // Pay an earned reward that has not been collected, without the coin flight.
    void PayPendingReward() { Collect(false); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    void Collect(bool flyCoins);
    void FlyBoxToStore();
    Handle<MachineController> machine_;
};
