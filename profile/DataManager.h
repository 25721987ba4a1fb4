#pragma once
// The player's profile: the coin and diamond wallets, experience and level, the piggy-bank balance, the
// date of first play and the daily free-spin grant. It is the only owner of these values: every other part
// of the game reads and changes them through the properties below, and every change is written through to
// the persistent store at once, so there is no save step and nothing is lost when the game is killed.
//
// It lives on the persistent object "GameManager" and is reached through Instance().
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "profile/LevelTables.h"

class DataManager : public Component {
public:
    COMPONENT(DataManager)

    // The single instance: attached to the object "GameManager" on first use (none when that object does
    // not exist).
    static DataManager* instance;
    static DataManager* Instance();

    // Fields behind the properties. They are filled from the store when the profile starts; write them
    // only through the setters.
    int64_t tatalCoins = 1000;
    int64_t diamond = 10;
    int64_t playerExp = 0;
    int32_t playerLevel = 1;
    int64_t piggyBankCoins = 0;

    // The tables of progression (see LevelTables): the maximum bet per level and the maximum-bet spins a
    // level takes.
    static constexpr const std::array<int64_t, LevelTables::kTableLevels>& BetsArray = LevelTables::BetsArray;
    std::vector<int64_t> listLevelUpCount{LevelTables::listLevelUpCount.begin(), LevelTables::listLevelUpCount.end()};

    // Daily free spins still granted (-1: none) and the bet they are played with. Not kept across runs.
    int32_t dailyFreespinCount = -1;
    int32_t dailyFreespinBet = 100;

    VoidDelegate Dele_PlayerLevelUp;             // after the level has gone up by one
    MyDelegate<int64_t> Dele_UpdateTotalCoins;   // after every write of TotalCoins, with the new balance
    MyDelegate<int64_t> Dele_UpdateDiamond;      // after every write of Diamond, with the new balance

    // When set, operations write a debug line beginning "DataManager -> ".
    bool IsLog = false;

    // The store's keys.
    static constexpr const char* kTotalCoinsKey = "TotalCoins";
    static constexpr const char* kDiamondKey = "Diamond";
    static constexpr const char* kPlayerExpKey = "PlayerExp";
    static constexpr const char* kPlayerLevelKey = "PlayerLevel";
    static constexpr const char* kPiggyBankCoinsKey = "PiggyBankCoins";
    static constexpr const char* kFirstPlayDateTimeKey = "FirstPlayDateTime";
    static constexpr const char* kLastDailyFreespinDaysKey = "lastDailyFreespinDays";

    // Properties. A negative coin or diamond balance is refused: 0 is stored and announced instead and
    // the refused value is logged as an error line.
    int64_t TotalCoins() const { return tatalCoins; }
    void SetTotalCoins(int64_t value);
    int64_t Diamond() const { return diamond; }
    void SetDiamond(int64_t value);
    int64_t PlayerExp() const { return playerExp; }
    void SetPlayerExp(int64_t value);
    int32_t PlayerLevel() const { return playerLevel; }
    void SetPlayerLevel(int32_t value);
    // Stored clamped to the piggy-bank cap of the moment.
    int64_t PiggyBankCoins() const { return piggyBankCoins; }
    void SetPiggyBankCoins(int64_t value);
    // The stored text, or the current local date and time when none is stored.
    std::string FirstPlayDateTime() const;
    void SetFirstPlayDateTime(const std::string& text);

    // Credit or debit a wallet: the sum stops at the int64 limit instead of wrapping round, then goes
    // through the setter as any other write.
    void AddTotalCoins(int64_t delta);
    void AddDiamond(int64_t delta);

    // Experience needed to leave the current level.
    int64_t ExpToLevelUp() const { return GetExpToLevelUP(playerLevel); }
    static int64_t GetExpToLevelUP(int level) { return LevelTables::GetExpToLevelUP(level); }
    static int64_t GetCurMaxBet(int level) { return LevelTables::GetCurMaxBet(level); }

    // Called with the bet of every paid spin. A full level's worth of experience is taken off once; the
    // top bar raises the level when its bar animation passes full.
    void AddExp(int64_t exp);
    // One level up: the reward of the level left is shown on the bottom bar (which credits it), then the
    // level-up notification, then the store recomputes the piggy-bank cap.
    void PlayerLevelUp();
    // The coins paid for leaving the current level.
    int64_t GetLevelUpFreeCoins() const { return LevelTables::GetLevelUpFreeCoins(playerLevel); }
    // Grants 20 daily free spins once a day from level 10. Runs when the profile starts and on every scene
    // change, so a machine entered on a new day finds the grant before its first frame.
    void CheckDailyFreeSpin();

    // Developer hooks, answering only in developer mode (key V runs TestLVUP).
    void TestLVUP();
    void ShowMeTheMoney();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Log(const std::string& line) const;
    // Reads a wallet kept as decimal text; a text that is not a whole number leaves the default and logs.
    int64_t ReadDecimal(const char* key, int64_t defaultValue) const;
    void StoreDecimal(const char* key, int64_t value);
    // A wallet never goes below zero: a negative value is logged and 0 is stored and announced instead.
    void WriteWallet(int64_t& field, int64_t value, const char* key, const char* errorLine,
                     MyDelegate<int64_t>& announce);
    int sceneChangedId_ = 0;
};
