#pragma once
// The payback model of the machines: many base-game spins of a mode at a bet of 100 on the active lines, then
// the mode's free games and bonus games as the machines' own payback test counts them, all valued in coins the
// way the game values a spin. Runs in parallel; the same seed and thread count give the same figures.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/LevelData.h"

struct SimulationOptions {
    GameMode mode = GameMode::New3atk;
    int64_t spins = 1'000'000;
    int threads = 1;
    uint64_t seed = 1;
    int lines = 0;           // 0: the mode's largest selectable count
    int64_t bet = 100;
    bool baseOnly = false;   // the base game alone, no free games and no bonus games
    std::optional<ReelStrips> strips;      // instead of the mode's strip text
    std::optional<ReelStrips> freeStrips;  // instead of the free-spin mode's strip text
    // Called on the calling thread about ten times a second with the base spins done so far.
    std::function<void(int64_t done, int64_t total)> progress;
};

// How often a feature started and what it paid.
struct FeatureTally {
    std::string name;
    int64_t count = 0;
    int64_t win = 0;  // coins the feature paid (free games and bonus games; 0 for a count kept for information)
};

struct SimulationResult {
    GameMode mode = GameMode::New3atk;
    int64_t spins = 0;
    int lines = 0;
    int64_t bet = 0;
    int threads = 0;
    uint64_t seed = 0;

    int64_t totalBet = 0;
    int64_t baseWin = 0;
    int64_t freeWin = 0;
    int64_t bonusWin = 0;
    int64_t baseHits = 0;       // base spins whose coin value was not zero
    int64_t hits = 0;           // every counted spin (base and free games) whose value was not zero
    int64_t countedSpins = 0;   // base spins and free-game spins
    int64_t freeSpins = 0;
    std::vector<FeatureTally> triggers;
    double sumSquares = 0;      // of each base spin's whole return (its features included), in bets

    double Rtp() const;
    double BaseRtp() const;
    double FreeRtp() const;
    double BonusRtp() const;
    double HitRate() const;
    double BaseHitRate() const;
    double StandardDeviation() const;  // of one spin's whole return, in bets
    double RtpLow() const;             // 95 % interval of the overall return
    double RtpHigh() const;
    int64_t Trigger(const std::string& name) const;

    double seconds = 0;
    double SpinsPerSecond() const;
};

// Runs the model; answers none (with the error logged and in *error) when the strips cannot be had.
std::optional<SimulationResult> RunSimulation(const SimulationOptions& options, std::string* error = nullptr);

// The machine's default line count for the model: the largest selectable count of the mode (of the mode a
// free-spin mode is entered from).
int DefaultLines(GameMode mode);
