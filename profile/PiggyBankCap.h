#pragma once
// The piggy bank's cap. Every paid spin drops 90 % of its bet into the bank, up to a cap that grows with the
// player's level; the balance itself is the profile's PiggyBankCoins, clamped to this cap whenever it is
// written. The piggy-bank panel (CoinsProgressController) shows and names the same value as its maxCoins.
#include <cstdint>

#include "economy/StoreValues.h"

class PiggyBankCap {
public:
    // Six dollars of the coin store's biggest pack, set by UIShopPanel::SetMaxPiggyBankCoins at every
    // level-up and whenever the store or the piggy bank is opened. It starts at the cap of level 1 and the
    // profile sets it for its own level as soon as it has loaded.
    static inline int64_t maxCoins = StoreValues::GetMaxPiggyBankCoins(1);
};
