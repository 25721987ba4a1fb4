#pragma once
// The frame every bonus game shares: start on being shown, draw the prizes, turn values into coins by one
// of two rules, pay the total at once, show it in the win summary and hand back to the dispatcher.
//
// A game derives from it, puts COMPONENT(ItsName) in its body and is built hidden: the dispatcher shows it,
// which starts it (OnEnable). Its life through the frame:
//   shown      -> ResetGame() (items closed, prizes drawn), then RewardFather shown (at the midpoint of the
//                 entry fade on RewardTransitions when the game has one)
//   picks      -> the game adds to AllWinCoins
//   Decide()   -> the total is paid at once, coins fly to the top bar, CloseAll after closeDelay seconds
//   CloseAll() -> the win summary with the total
//   closed     -> OutRewardTransitions(): the game hides (at the midpoint of the fade when it has one) and
//                 calls the dispatcher back, exactly once per play
// The fade image must not lie inside the game's own object, or it would vanish with the game.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Random.h"

class GameObject;
class Image;
struct MoneyContext;

class BonusGameFrame : public Component {
public:
    enum class PrizeRule {
        TotalBet,  // value x total bet
        LineBet,   // value x total bet / active lines
    };

    GameObject* RewardFather = nullptr;    // the game's content panel
    Image* RewardTransitions = nullptr;    // the full-screen fade, for games with an entry transition
    PrizeRule prizeRule = PrizeRule::TotalBet;
    float closeDelay = 2.0f;               // seconds from the decision to CloseAll
    int coinCount = 8;                     // coins flown to the top bar when the game pays
    float coinSpread = 1.0f;               // their spread, in the toolkit's world units
    int64_t AllWinCoins = 0;               // the running total of this play

    // A prize value in coins by a rule, at the machine's current total bet and line count (the daily
    // free-spin bet is never used). 0 without a machine or without active lines.
    static int64_t GetRealReward(int64_t value, PrizeRule rule);
    int64_t GetRealReward(int64_t value) const { return GetRealReward(value, prizeRule); }
    // Pay a decided total at once: the wallet, the payback statistic and the spin's win.
    static void PayTotal(int64_t total);
    // The wallet alone: a decided prize credited through the money door as a bonus win of the spin that
    // started the game (PayTotal adds the payback statistic and the spin's win). False when it was refused.
    static bool CreditBonus(int64_t total);
    // The money record a bonus prize belongs to: the spin that started it (the last spin once that spin is
    // over); empty without a machine.
    static MoneyContext SpinContext();

    // A fixed prize set in random order: one random byte is drawn per value, in order, and the values are
    // sorted by their bytes (equal bytes keep their order).
    template <class T>
    static void ShuffleByBytes(std::vector<T>& values) {
        std::vector<std::pair<uint8_t, T>> keyed;
        keyed.reserve(values.size());
        for (const T& v : values) keyed.emplace_back(Random::Byte(), v);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < values.size(); ++i) values[i] = keyed[i].second;
    }

    // The game is decided: pay AllWinCoins, fly the coins from coinsFrom (world) to the top bar's coin
    // counter when asked, and call CloseAll after closeDelay. A second call in the same play does nothing.
    void Decide(Vector3 coinsFrom, bool flyCoins = true);
    // Open the win summary with the total; its closing hides the game.
    void CloseAll();
    // Hide the game (with the fade when it has one) and hand back to the dispatcher.
    void OutRewardTransitions();
    bool IsDecided() const { return decided_; }

    // The game's scene data checked when the machine opens: "" when it holds up, else what is wrong, naming
    // the table ("New4TheSnowQueenBonusA.TreasureTransform: ..."). A game with a bad table is never started.
    virtual std::string CheckSceneData() const { return {}; }
    // What a player could do now, for the autoplay driver: the number of choices open at this moment (items
    // that can be picked, the throw button, a coin on screen), and making choice k (0 <= k < count) exactly
    // as a player's tap would. 0 while the game waits for nothing from the player.
    virtual int AutoPlayChoiceCount() const { return 0; }
    virtual void AutoPlayChoose(int k) {}

    void Awake() override;
    void OnEnable() override;
    void References(ReferenceVisitor& v) override;

protected:
    // Items back to their closed faces and every prize drawn, before the first pick.
    virtual void ResetGame() {}

private:
    void HandBack();
    bool decided_ = false;
    bool handedBack_ = false;
};
