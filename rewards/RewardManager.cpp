/*
 * Hands out the pictures of reward kinds and pays coin records into the wallet through
 * DataManager. RewardData's constructor finds it by the instance pointer, which is set in Awake
 * and cleared in OnDestroy.
 */
#include "rewards/RewardManager.h"

#include <string>

#include "engine/Log.h"
#include "profile/DataManager.h"

RewardManager* RewardManager::instance = nullptr;

void RewardManager::Awake() { instance = this; }

void RewardManager::OnDestroy() {
    // A newer manager may already hold the pointer and must keep it.
    if (instance == this) instance = nullptr;
}

SpritePtr RewardManager::GetRewardSpr(RewardType type) const {
    switch (type) {
        case RewardType::coin: return sprCoin;
        case RewardType::extraBet: return sprExtraBet;
        case RewardType::extraEye: return sprExtraEye;
        default: return sprNone;
    }
}

void RewardManager::GetReward(const RewardData& rewardData) {
    if (rewardData.rewardType != RewardType::coin) return;
    if (rewardData.num < 0) {
        Debug::LogError("GetReward error " + std::to_string(rewardData.num));
        return;
    }
    if (DataManager* data = DataManager::Instance()) data->Credit(rewardData.num, CoinFlow::Reward);
}
