#pragma once
// The piggy bank. Every paid spin drops 90 % of its bet into it, up to a cap that grows with the player's
// level; a purchase breaks it open and pays out the whole balance. The balance itself is the profile's
// PiggyBankCoins, which is clamped to maxCoins whenever it is written.
#include <cstdint>

#include "economy/StoreValues.h"

class CoinsProgressController {
public:
    // The cap: six dollars of the coin store's biggest pack, set by UIShopPanel::SetMaxPiggyBankCoins at
    // every level-up and whenever the store or the piggy bank is opened. It starts at the cap of level 1
    // and the profile sets it for its own level as soon as it has loaded.
    static inline int64_t maxCoins = StoreValues::GetMaxPiggyBankCoins(1);
};
