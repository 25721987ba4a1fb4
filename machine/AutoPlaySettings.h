#pragma once
// The counted auto run a player sets up in the autoplay panel, and the rules that end it.
//
// The settings (number of spins, stop on a bonus, stop on a single win above an amount, stop when the balance
// has fallen by an amount, turbo) are kept in the profile across runs. The two limits are kept as multiples of
// the bet, because the bet changes; a run turns them into coins from the bet it starts at.
//
// A run ends:
//   before a paid spin  "spins"  no counted spin is left;
//                       "coins"  the balance cannot pay the bet;
//                       "loss"   the spin could take the balance below the loss limit: a spin starts only
//                                while (start balance - balance) + bet <= limit, so the balance never falls by
//                                more than the limit, and the run stops at the last spin that stays within it;
//   after a spin, once its reels have stopped (never earlier: the button must not tell the outcome before the
//   reels do)
//                       "bonus"  the spin started free spins or a bonus game (when the player asked for it);
//                       "win"    the spin's own win is above the win limit;
//                       "spins"  it was the last counted spin;
//   at any moment       "player" the spin button or the spin key;
//                       "interrupted" something of the game's own switched auto spin off (the spin meter's
//                                reward waits for the player, a spin that could not be recorded).
// Free spins are never counted and never stopped: they play as the game always plays them, and the run goes
// on after them unless it stopped at their start.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

struct AutoPlaySettings {
    // The choices the panel offers. Spins: 0 is "until stopped". Limits: multiples of the bet, 0 is off.
    static constexpr std::array<int32_t, 5> kSpinChoices = {10, 25, 50, 100, 0};
    static constexpr std::array<int32_t, 4> kWinChoices = {0, 10, 50, 100};
    static constexpr std::array<int32_t, 5> kLossChoices = {0, 10, 50, 100, 500};
    static constexpr const char* kSpinsKey = "AutoPlaySpins";
    static constexpr const char* kStopOnBonusKey = "AutoPlayStopOnBonus";
    static constexpr const char* kWinKey = "AutoPlayWinLimit";
    static constexpr const char* kLossKey = "AutoPlayLossLimit";
    static constexpr const char* kTurboKey = "AutoPlayTurbo";

    int32_t spins = 25;
    bool stopOnBonus = true;
    int32_t winMultiple = 0;
    int32_t lossMultiple = 0;
    bool turbo = false;

    // The stored settings; a stored value that is not one of the choices falls back to its default (logged).
    static AutoPlaySettings Load();
    void Save() const;
    bool operator==(const AutoPlaySettings&) const = default;
};

enum class AutoStop { None, Spins, Bonus, Win, Loss, Coins, Player, Interrupted };
// "spins", "bonus", "win", "loss", "coins", "player", "interrupted" ("" for None).
std::string_view AutoStopName(AutoStop reason);

class AutoPlayRun {
public:
    bool running = false;
    int32_t spinsLeft = 0;  // -1: until stopped
    int32_t spinsPlayed = 0;
    bool stopOnBonus = false;
    int64_t startCoins = 0;
    int64_t stopCoins = 0;  // the balance when the run stopped
    int64_t lossLimit = 0;  // coins, 0: off
    int64_t winLimit = 0;   // coins, 0: off
    AutoStop stopReason = AutoStop::None;

    // A run from these settings at this balance and bet.
    void Start(const AutoPlaySettings& settings, int64_t coins, int64_t bet);
    // Before a paid spin: why the run must stop now, or None (the spin may start).
    AutoStop BeforeSpin(int64_t coins, int64_t bet) const;
    // A paid spin of the run started.
    void CountSpin();
    // After a spin's reels stopped: why the run stops there, or None. featureStarted: the spin started free
    // spins or a bonus game.
    AutoStop AfterSpin(int64_t win, bool featureStarted) const;
    void Stop(AutoStop reason, int64_t coins);
    // For the state report; `turbo` is the machine's.
    nlohmann::json Report(bool turbo) const;
};
