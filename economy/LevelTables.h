#pragma once
// The tables that drive progression: the highest bet a level allows, the experience a level needs and
// the coins paid for leaving a level. Pure functions of the level; the player's profile (DataManager)
// and the machines call them.
//
// Levels 1-50 are tabled by hand. Past 50 the game goes on by formula: every ten levels the maximum bet
// grows by a factor 1.6 and the last ten entries of the experience table repeat, so a level always takes
// about a dozen spins at its maximum bet. Amounts too large for an int64 stop at the largest one instead
// of wrapping round.
#include <array>
#include <cstdint>
#include <vector>

class LevelTables {
public:
    static constexpr int kTableLevels = 50;
    // The last level the tables pay: every amount of it (bets, experience, rewards, store packs, a spin's
    // largest win at its bet) fits an int64 with room to spare. A stored level beyond it reads as it.
    static constexpr int kMaxLevel = 400;

    // Maximum bet per level, levels 1 to 50 in order.
    static constexpr std::array<int64_t, kTableLevels> BetsArray = {
        25,    25,    25,    50,    250,   250,   250,   500,   500,   750,   1000,  5000,  5000,
        5000,  5000,  5000,  7500,  7500,  7500,  7500,  7500,  10000, 10000, 10000, 15000, 15000,
        15000, 15000, 15000, 20000, 20000, 20000, 20000, 20000, 20000, 20000, 20000, 20000, 20000,
        30000, 30000, 30000, 30000, 30000, 30000, 30000, 30000, 30000, 30000, 30000};

    // The number of maximum-bet spins a level takes, levels 1 to 50 in order.
    static constexpr std::array<int64_t, kTableLevels> listLevelUpCount = {
        4,  28, 67, 70, 20, 30, 38, 24, 30, 26, 24, 15, 21, 13, 13, 11, 8,  6,  6,  8,  10, 8,  9,  10, 7,
        8,  8,  9,  9,  8,  9,  11, 12, 13, 13, 13, 14, 15, 15, 9,  11, 11, 11, 12, 12, 12, 13, 13, 13, 9};


    // a x b, or the int64 limit on its side when that does not fit.
    static int64_t MultiplySaturated(int64_t a, int64_t b);

    // 1.6 raised to a whole power, in single precision: the growth of bets and coin packs every ten levels.
    static float GrowthFactor(int power);

    // The maximum bet of a level (1 and up).
    static int64_t GetCurMaxBet(int level);
    // The entry of listLevelUpCount a level uses.
    static int64_t GetLevelUpCount(int level);
    // Experience needed to leave a level: its spin count times its maximum bet.
    static int64_t GetExpToLevelUP(int level);
    // The coins paid for leaving a level: a tenth of a dollar's coins, once more for every ten levels.
    static int64_t GetLevelUpFreeCoins(int level);

    // The machine's bet list at a level: 10, then each level's maximum bet up to this level, each once.
    static std::vector<int64_t> GetBetList(int level);

private:
    // Levels below 1 do not exist; they are read as level 1 with an error line, and one beyond kMaxLevel
    // as kMaxLevel.
    static int CheckLevel(int level, const char* operation);
};
