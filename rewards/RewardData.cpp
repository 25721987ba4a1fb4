/*
 * Builds a reward record with its picture looked up at construction, and words it for display.
 */
#include "rewards/RewardData.h"

#include "services/MyExtension.h"
#include "rewards/RewardManager.h"

RewardData::RewardData(RewardType type, int64_t amount, int minutes)
    : rewardType(type), num(amount), canUseTime(minutes) {
    if (RewardManager::instance) sprReward = RewardManager::instance->GetRewardSpr(type);
}

std::string RewardData::GetRewardStr() const {
    // A nonzero time hides num: 30 gives "30min".
    if (canUseTime == 0) return "\u00d7" + MyExtension::ToValue2(num);
    return std::to_string(canUseTime) + "min";
}
