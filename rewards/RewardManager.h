#pragma once
// Pictures of the reward kinds, and paying a reward record out.
#include "engine/Component.h"
#include "engine/Resources.h"
#include "rewards/RewardData.h"
#include "rewards/RewardType.h"

class RewardManager : public Component {
public:
    COMPONENT(RewardManager)

    static RewardManager* instance;

    SpritePtr sprNone;
    SpritePtr sprCoin;
    SpritePtr sprExtraBet;
    SpritePtr sprExtraEye;

    // The picture of a kind (sprNone for none and any unknown kind).
    SpritePtr GetRewardSpr(RewardType type) const;
    // A coin record adds its amount to the wallet; the other kinds change nothing here. A coin record
    // with a negative amount is refused with an error line.
    void GetReward(const RewardData& rewardData);

    void Awake() override;
    void OnDestroy() override;
};
