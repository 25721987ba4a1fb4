#pragma once
// The kinds of reward a reward record can hold.
enum class RewardType : int {
    none = 0,
    coin = 1,
    extraBet = 2,
    extraEye = 3,
};
