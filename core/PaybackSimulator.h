#pragma once
// The payback simulator: many base-game spins of a mode on the active lines at a bet, valued in coins the way
// the game values a spin, with what each spin starts. By default it plays the game's own rules (the rules of
// core/FeatureRules.h, the machine's): every free spin granted is played, inside a series too, with the
// multiplier a FreeSpin win sets and the sticky wilds of New1Vamo's free spins; a bonus game counts as the
// game plays it, and the machine plays none yet, so in play a bonus start pays nothing. The other rules are
// the payback model of the machines' own test (TestPayback): ten free spins for every scatter win inside
// New3atk's free games too, New1Vamo's free games of eight spins without the grants inside them, and the
// model's draws of every bonus game. Runs in parallel; the same seed and thread count give the same figures.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/LevelData.h"

enum class SimulationRules {
    Play,   // the game's own rules
    Model,  // the payback model of the machines' own test
};

struct SimulationOptions {
    GameMode mode = GameMode::New3atk;
    int64_t spins = 1'000'000;
    int threads = 1;
    uint64_t seed = 1;
    int lines = 0;           // 0: the mode's largest selectable count
    int64_t bet = 100;
    SimulationRules rules = SimulationRules::Play;
    bool baseOnly = false;   // the base game alone, no free games and no bonus games
    std::optional<ReelStrips> strips;      // instead of the mode's strip text
    std::optional<ReelStrips> freeStrips;  // instead of the free-spin mode's strip text (New1Vamo)
    // The machine whose bonus games are played (its scene name); empty: the first machine of the mode in the
    // machine table. The machines of a mode share strips and paytable but not always their bonus games.
    std::string machine;
    // Called on the calling thread about ten times a second with the base spins done so far.
    std::function<void(int64_t done, int64_t total)> progress;
};

// Sums of coins over a run: a run of many spins at a large bet goes beyond 64 bits.
using CoinSum = __int128;

// How often a feature started and what it paid.
struct FeatureTally {
    std::string name;
    int64_t count = 0;
    CoinSum win = 0;     // coins the feature paid
    std::string note;    // what the count means, or why it pays nothing
};

// The mean of one component's return per base spin, in bets, with its 95 % interval from the sample's spread.
struct ReturnFigure {
    double mean = 0;
    double standardDeviation = 0;  // of one base spin's value of the component, in bets
    double low = 0, high = 0;
    // Two estimates agree when their 95 % intervals meet.
    bool Overlaps(const ReturnFigure& o) const { return low <= o.high && o.low <= high; }
};

struct SimulationResult {
    SimulationRules rules = SimulationRules::Play;
    GameMode mode = GameMode::New3atk;
    std::string machine;  // whose bonus games were played
    int64_t spins = 0;
    int lines = 0;
    int64_t bet = 0;
    int threads = 0;
    uint64_t seed = 0;

    CoinSum totalBet = 0;
    CoinSum baseWin = 0;
    CoinSum freeWin = 0;
    CoinSum bonusWin = 0;
    int64_t baseHits = 0;       // base spins whose coin value was not zero
    int64_t hits = 0;           // every counted spin (base and free games) whose value was not zero
    int64_t countedSpins = 0;   // base spins and free-game spins
    int64_t freeSpins = 0;
    int64_t series = 0;         // free-spin series (or free games) played
    int64_t cutSeries = 0;      // series stopped at the bound of a million spins (strips that always retrigger)
    std::vector<FeatureTally> triggers;
    // Of each base spin's value in bets: the whole (its features included) and each component.
    double sumSquares = 0, baseSquares = 0, freeSquares = 0, bonusSquares = 0;
    std::vector<std::string> notes;  // what the rules left out, for the report

    double Rtp() const;
    double BaseRtp() const;
    double FreeRtp() const;
    double BonusRtp() const;
    ReturnFigure Total() const;
    ReturnFigure Base() const;
    ReturnFigure Free() const;
    ReturnFigure Bonus() const;
    double HitRate() const;
    double BaseHitRate() const;
    double StandardDeviation() const;  // of one spin's whole return, in bets
    double RtpLow() const;             // 95 % interval of the overall return
    double RtpHigh() const;
    int64_t Trigger(const std::string& name) const;
    const FeatureTally* FindTrigger(const std::string& name) const;
    // A sum of coins over the run's total bet.
    double ShareOfBet(CoinSum coins) const;

    double seconds = 0;
    double SpinsPerSecond() const;
};

// How the report names the rules.
std::string_view SimulationRulesName(SimulationRules rules);

// Runs the simulation; answers none (with the error in *error) when the options or the strips are not usable.
std::optional<SimulationResult> RunSimulation(const SimulationOptions& options, std::string* error = nullptr);

// The machine's default line count: the largest selectable count of the mode (of the mode a free-spin mode is
// entered from).
int DefaultLines(GameMode mode);

// The 95 % interval of a mean from n samples with the given sums of values and of squares.
ReturnFigure MeanWithInterval(double sum, double sumSquares, int64_t n);
// The mean of a sample of spin values with its 95 % interval.
ReturnFigure MeanWithInterval(const std::vector<double>& values);
