/*
 * Builds reward records and checks the picture each kind receives, the text it displays and
 * whether handing it to the manager changes the coin total. A record finds its picture through the
 * manager's static instance, so the picture test covers records made both while a manager exists
 * and after it is gone.
 */
#include <gtest/gtest.h>

#include "profile/ProfileFixture.h"
#include "rewards/RewardData.h"
#include "rewards/RewardManager.h"

namespace {

class RewardRecordsTest : public ProfileTest {
protected:
    RewardManager* MakeManager() {
        RewardManager* rewards = GameObject::Create("RewardManager")->AddComponent<RewardManager>();
        // Four separate sprite objects let the tests tell kinds apart by comparing pointers.
        rewards->sprNone = std::make_shared<Sprite>("none", 1, 1);
        rewards->sprCoin = std::make_shared<Sprite>("coin", 1, 1);
        rewards->sprExtraBet = std::make_shared<Sprite>("extraBet", 1, 1);
        rewards->sprExtraEye = std::make_shared<Sprite>("extraEye", 1, 1);
        return rewards;
    }
};

TEST_F(RewardRecordsTest, RecordTakesThePictureOfItsKind) {
    RewardManager* rewards = MakeManager();
    EXPECT_EQ(RewardManager::instance, rewards);
    EXPECT_EQ(RewardData(RewardType::coin, 5, 0).sprReward, rewards->sprCoin);
    EXPECT_EQ(RewardData(RewardType::extraBet, 1, 15).sprReward, rewards->sprExtraBet);
    EXPECT_EQ(RewardData(RewardType::extraEye, 1, 15).sprReward, rewards->sprExtraEye);
    EXPECT_EQ(RewardData(RewardType::none, 0, 0).sprReward, rewards->sprNone);
    // A value outside the named kinds falls back to the empty picture.
    EXPECT_EQ(RewardData(static_cast<RewardType>(9), 0, 0).sprReward, rewards->sprNone);
    // Immediate destruction clears the instance before the next line, and a record made without a
    // manager gets a null picture.
    Object::DestroyImmediate(rewards->gameObject);
    EXPECT_EQ(RewardManager::instance, nullptr);
    EXPECT_EQ(RewardData(RewardType::coin, 5, 0).sprReward, nullptr);
}

TEST_F(RewardRecordsTest, RewardTextIsTheRoundedAmountOrTheMinutes) {
    EXPECT_EQ(RewardData(RewardType::coin, 1500000, 0).GetRewardStr(), "\u00d71.5M");
    EXPECT_EQ(RewardData(RewardType::coin, 12345, 0).GetRewardStr(), "\u00d712.3K");
    EXPECT_EQ(RewardData(RewardType::coin, 500, 0).GetRewardStr(), "\u00d7500");
    // Timed rewards show the third argument, 15, and ignore the amount of 2.
    EXPECT_EQ(RewardData(RewardType::extraBet, 2, 15).GetRewardStr(), "15min");
}

TEST_F(RewardRecordsTest, OnlyCoinRecordsPay) {
    RewardManager* rewards = MakeManager();
    DataManager* data = Data();
    rewards->GetReward(RewardData(RewardType::coin, 2500, 0));
    // The profile starts with 1000 coins, so 2500 more make 3500.
    EXPECT_EQ(data->TotalCoins(), 3500);
    rewards->GetReward(RewardData(RewardType::extraBet, 2500, 15));
    rewards->GetReward(RewardData(RewardType::extraEye, 2500, 15));
    rewards->GetReward(RewardData(RewardType::none, 2500, 0));
    EXPECT_EQ(data->TotalCoins(), 3500);
    LogCapture log;
    // A negative amount is logged and leaves the total unchanged.
    rewards->GetReward(RewardData(RewardType::coin, -100, 0));
    EXPECT_EQ(data->TotalCoins(), 3500);
    EXPECT_TRUE(log.Contains("GetReward error -100"));
}

}  // namespace
