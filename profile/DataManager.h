#pragma once
// The player's profile: the coin and diamond wallets, experience and level, the piggy-bank balance, the
// date of first play and the daily free-spin grant. It is the only owner of these values: every other part
// of the game reads them through the properties below and changes the wallets through one door, Credit and
// Debit (and their diamond twins), with the reason of each movement.
//
// Money cannot be lost or made by a fault:
//  - every movement writes the wallet and one row of the journal (its reason, machine, signed amount, the
//    balance after it and the spin it belongs to) in one transaction of the profile, so the journal's
//    balances chain row by row to the stored wallet;
//  - several changes that belong together (a spin's bet, its experience, the piggy bank and the record of
//    its decided outcome; a win and the record it closes) go through Atomically: all of them reach the
//    profile or none does, and the fields here are put back when the profile refuses them;
//  - a reward earned (a level-up reward, the spin meter's reward, a decided bonus prize) is stored as due
//    the moment it is earned and paid by PayDue when shown; what a run left open (a decided spin, a due
//    reward) is paid when the next run starts;
//  - a value that cannot be read is never taken as missing: the run plays on a copy in memory that is
//    never written, and the player is told why (Notify / TakeNotice).
//
// It lives on the persistent object "GameManager" and is reached through Instance().
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "economy/LevelTables.h"

// Why coins or diamonds move.
// Gamble: the lucky card's stake taken from the wallet at the deal and what the gamble pays back.
enum class CoinFlow { Bet, SpinWin, BonusWin, Reward, Purchase, Developer, Gamble };
inline constexpr int kCoinFlowCount = 7;
constexpr std::string_view CoinFlowName(CoinFlow flow) {
    constexpr std::string_view names[kCoinFlowCount] = {"bet",      "spinWin",   "bonusWin", "reward",
                                                        "purchase", "developer", "gamble"};
    return names[static_cast<int>(flow)];
}

// Where a movement happened: the machine scene ("" outside one) and the spin it belongs to (0: none).
struct MoneyContext {
    std::string machine;
    int64_t spin = 0;
};

class DataManager : public Component {
public:
    COMPONENT(DataManager)

    // The single instance: attached to the object "GameManager" on first use (none when that object does
    // not exist).
    static DataManager* instance;
    static DataManager* Instance();

    // Fields behind the properties. They are filled from the store when the profile starts; write them
    // only through the setters and the money door.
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
    // A level-up to show: the level reached, its reward and the stored due that pays it (0: shown only).
    // The bottom bar's level-up plane takes it.
    Event<int32_t, int64_t, int64_t> Dele_ShowLevelUp;
    MyDelegate<int64_t> Dele_UpdateTotalCoins;   // after every write of TotalCoins, with the new balance
    MyDelegate<int64_t> Dele_UpdateDiamond;      // after every write of Diamond, with the new balance

    // When set, operations write a debug line beginning "DataManager -> ".
    bool IsLog = false;

    // The store's keys and tables.
    static constexpr const char* kTotalCoinsKey = "TotalCoins";
    static constexpr const char* kDiamondKey = "Diamond";
    static constexpr const char* kPlayerExpKey = "PlayerExp";
    static constexpr const char* kPlayerLevelKey = "PlayerLevel";
    static constexpr const char* kPiggyBankCoinsKey = "PiggyBankCoins";
    static constexpr const char* kFirstPlayDateTimeKey = "FirstPlayDateTime";
    static constexpr const char* kLastDailyFreespinDaysKey = "lastDailyFreespinDays";
    static constexpr const char* kJournalTable = "journal";
    static constexpr const char* kDueTable = "dues";
    // The journal keeps at least this many of its newest rows.
    static constexpr int64_t kJournalRows = 100000;

    // Properties. A negative coin or diamond balance is refused: 0 is stored and announced instead and
    // the refused value is logged as an error line. SetTotalCoins and SetDiamond are movements of the
    // developer's (tests, --coins): they go through the door like any other.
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

    // ---- the money door ----
    // A movement of coins: a credit adds, a debit takes away (a debit larger than the wallet is refused).
    // A negative amount is refused. The sum stops at the int64 limit instead of wrapping round. The wallet
    // and its journal row are written together; false when the movement was refused or the profile
    // refused the write (then nothing changed).
    bool Credit(int64_t amount, CoinFlow flow, const MoneyContext& context = {});
    bool Debit(int64_t amount, CoinFlow flow, const MoneyContext& context = {});
    bool CreditDiamonds(int64_t amount, CoinFlow flow, const MoneyContext& context = {});
    bool DebitDiamonds(int64_t amount, CoinFlow flow, const MoneyContext& context = {});
    // Coins moved by each flow since the run began (or since ResetRunTotals): the headless ledger.
    int64_t RunTotal(CoinFlow flow) const { return runTotals_[static_cast<size_t>(flow)]; }
    void ResetRunTotals() { runTotals_.fill(0); }

    // Several changes of the profile as one: all of them reach the profile or none does. On a refusal the
    // fields of the profile are put back as they were and no notification is raised; false is answered.
    // Notifications of the changes are raised once the whole has been stored.
    bool Atomically(const std::function<void()>& body);

    // Pays the decided win of an open spin record (SpinRecords) and closes it, keeping the free-spin series
    // it leaves for its machine; a record already paid pays nothing. False when nothing was paid.
    bool PaySpin(int64_t spinId);

    // ---- rewards earned and not yet paid ----
    // Stores a reward as due (kind: "levelUp", "spinMeter", "bonus" ...); answers its id (0 when it could
    // not be stored). PayDue credits it once and removes it; a due already paid pays nothing.
    int64_t AddDue(const std::string& kind, int64_t amount, CoinFlow flow, const MoneyContext& context = {});
    bool PayDue(int64_t id);
    // The dues still open (a previous run's are paid when the profile starts).
    int64_t DueCount() const;
    // Removes a due without paying it (a stake lost in a gamble); false when it was no longer open.
    bool DropDue(int64_t id);
    // The amount of an open due (none when it is paid, dropped or unreadable).
    std::optional<int64_t> DueAmount(int64_t id) const;

    // Level-ups earned by AddExp and not yet shown by the top bar, oldest first.
    struct EarnedLevelUp {
        int32_t level = 0;    // the level reached
        int64_t reward = 0;
        int64_t due = 0;      // the stored reward
    };
    std::deque<EarnedLevelUp> pendingLevelUps;
    // The level of the level-up being shown now (the stored level may already be beyond it).
    int32_t LevelShown() const { return shownLevel_ > 0 ? shownLevel_ : playerLevel; }

    // ---- what the player is told ----
    // A message for the player (a message panel shows it); the profile's own problems come this way too.
    void Notify(const std::string& message);
    std::optional<std::string> TakeNotice();
    bool HasNotice() const { return !notices_.empty(); }
    // Whether this run's changes reach the profile file.
    bool Saving() const;

    // Experience needed to leave the current level.
    int64_t ExpToLevelUp() const { return GetExpToLevelUP(playerLevel); }
    static int64_t GetExpToLevelUP(int level) { return LevelTables::GetExpToLevelUP(level); }
    static int64_t GetCurMaxBet(int level) { return LevelTables::GetCurMaxBet(level); }

    // Called with the bet of every paid spin. When the experience reaches the level's need, a full level's
    // worth is taken off once and the level is raised and stored at once, its reward stored as due; the top
    // bar shows it (PlayerLevelUp) when its bar passes full.
    void AddExp(int64_t exp);
    // Shows the oldest level-up earned: the reward on the bottom bar's plane (which pays the due), then the
    // level-up notification, then the store recomputes the piggy-bank cap. Nothing when none is pending.
    void PlayerLevelUp();
    // The coins paid for leaving the current level.
    int64_t GetLevelUpFreeCoins() const { return LevelTables::GetLevelUpFreeCoins(playerLevel); }
    // The piggy bank's cap follows the level: six dollars of the coin store's biggest pack.
    void UpdatePiggyBankCap();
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
    // Reads a wallet kept as decimal text; none (with the reason in *problem) when the stored value is not
    // a whole number or not a text.
    std::optional<int64_t> ReadDecimal(const char* key, int64_t defaultValue, std::string* problem) const;
    void StoreDecimal(const char* key, int64_t value);
    // One movement of a wallet: the field, the stored text, the journal row and the notification.
    bool Move(int64_t& field, int64_t delta, const char* key, const char* wallet, CoinFlow flow,
              const MoneyContext& context, MyDelegate<int64_t>& announce, bool countInLedger);
    // What a previous run left open is paid now.
    void SettleOpenRecords();
    void EarnLevelUp();
    void Raise(MyDelegate<int64_t>& announce, int64_t value);
    void TrimJournal();
    std::array<int64_t, kCoinFlowCount> runTotals_{};
    std::deque<std::string> notices_;
    int atomicDepth_ = 0;
    // Notifications held back until the changes they announce are stored.
    std::vector<std::pair<MyDelegate<int64_t>*, int64_t>> heldBack_;
    int64_t journalRows_ = -1;
    int32_t shownLevel_ = 0;
};
