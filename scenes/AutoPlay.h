#pragma once
// Headless play of one machine for soak runs: auto spin on, every panel that waits for the player answered
// as a player would, until a number of spins has been played or no bet is affordable. The sums are the
// profile's own movements by reason (DataManager::RunTotal), so coinsEnd = coinsStart - bet + won + rewards
// is a real check of the one money door.
#include <cstdint>
#include <optional>
#include <string>

struct AutoPlayResult {
    std::string machine;
    int64_t spins = 0;
    int64_t bet = 0;      // every coin taken for spins
    int64_t won = 0;      // every coin paid for spins and bonus games
    int64_t rewards = 0;  // every other credit
    int64_t coinsStart = 0;
    int64_t coinsEnd = 0;
    int64_t bonusGames = 0;  // bonus games played to their end
    std::string stopped;  // "done"; "store" when no bet was affordable; "stalled" when play stopped moving
    std::string ToJson() const;
};

class AutoPlay {
public:
    // Whether a name is one of the machines.
    static bool IsMachine(const std::string& name);
    // "Unknown machine X; the machines are: ..." for the command line.
    static std::string UnknownMachineMessage(const std::string& name);
    // Opens a machine the way the start scene would reach it: the persistent object first, then the scene.
    static void OpenMachine(const std::string& machine);
    // The first scene of a run: the machine when one is named, else the start scene; the wallet set to
    // `coins` first when given (developer mode).
    static void OpenFirstScene(const std::string& machine, std::optional<int64_t> coins);

    // Opens the machine and arms the driver: `spins` spins (0: just open it), the wallet set to `coins` first
    // when given. The frame loop then runs until Done().
    static void Begin(const std::string& machine, int64_t spins, std::optional<int64_t> coins = std::nullopt);
    static bool Done();
    static const AutoPlayResult& Result();
    // Begin, then frames until done (at most maxGameSeconds of game time). None when the machine could
    // not be played (the reason is logged).
    static std::optional<AutoPlayResult> Run(const std::string& machine, int64_t spins,
                                             std::optional<int64_t> coins = std::nullopt,
                                             double maxGameSeconds = 1e9);
};
