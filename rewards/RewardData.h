#pragma once
// A reward record: a kind, an amount, minutes of use for timed rewards (0 for a plain amount) and the
// picture of its kind.
#include <cstdint>
#include <string>

#include "engine/Resources.h"
#include "rewards/RewardType.h"

class RewardData {
public:
    RewardType rewardType = RewardType::none;
    int64_t num = 0;
    int32_t canUseTime = 0;
    SpritePtr sprReward;

    RewardData() = default;
    // Takes the picture of its kind from the reward manager (none without one).
    RewardData(RewardType rewardType, int64_t num, int canUseTime);

    // "×" and the rounded short form of the amount (×1.5M), or the minutes of a timed reward (15min).
    std::string GetRewardStr() const;
};
