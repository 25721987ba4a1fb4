#pragma once
// Headless play of one machine for soak runs: auto spin on, every panel that waits for the player answered
// as a player would, until a number of spins has been played or no bet is affordable.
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
    std::string stopped;  // "done", or "store" when no bet was affordable
    std::string ToJson() const;
};

class AutoPlay {
public:
    // Opens the machine (the persistent object first, as the start scene would) and plays. coins sets the
    // wallet first when given. None (and the reason logged) when the machine cannot be opened.
    static std::optional<AutoPlayResult> Run(const std::string& machine, int64_t spins,
                                             std::optional<int64_t> coins = std::nullopt);
};
