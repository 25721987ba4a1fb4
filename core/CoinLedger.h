#pragma once
// Running sums of every coin that moves in play, kept where the coins move so that soak runs can check
// that the wallet balances: coins taken for spins, coins paid for spins and bonus games, and every other
// credit (level-up rewards, the spin meter, ...). Whoever changes TotalCoins in play adds to one of them.
#include <cstdint>

struct CoinLedger {
    static inline int64_t bet = 0;      // taken for paid spins
    static inline int64_t won = 0;      // paid for spins and bonus games
    static inline int64_t rewards = 0;  // every other credit
    static void Bet(int64_t coins) { bet += coins; }
    static void Won(int64_t coins) { won += coins; }
    static void Reward(int64_t coins) { rewards += coins; }
    static void Reset() { bet = won = rewards = 0; }
};
