#include "core/PaybackSimulator.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "core/CardsMultipleSetting.h"
#include "core/PaybackModel.h"
#include "core/StripTables.h"
#include "base/Report.h"
#include "base/Xoshiro256.h"

namespace {
// Trigger slots of the tally, per mode.
enum Slot { kFreeSpin, kFreeSpin3, kFreeSpin4, kFreeSpin5, kBonus, kScatter, kBonusA4, kBonusA5, kBonusB, kJackpot,
            kRetrigger, kSlotCount };
constexpr const char* kSlotNames[kSlotCount] = {"FreeSpin", "FreeSpin3", "FreeSpin4", "FreeSpin5", "Bonus", "Scatter",
                                                "BonusA4", "BonusA5", "BonusB", "Jackpot", "FreeSpinRetrigger"};

std::vector<int> SlotsOf(GameMode mode) {
    switch (mode) {
        case GameMode::New1Vamo: return {kFreeSpin, kFreeSpin3, kFreeSpin4, kFreeSpin5, kBonus};
        case GameMode::New2Fishman: return {kBonus};
        case GameMode::New3atk: return {kScatter, kRetrigger};
        case GameMode::New4Hexbrea: return {kBonusA4, kBonusA5, kBonusB};
        case GameMode::Old18200B7: return {kJackpot};
        default: return {};
    }
}

struct Tally {
    int64_t baseWin = 0, freeWin = 0, bonusWin = 0;
    int64_t baseHits = 0, hits = 0, counted = 0, freeSpins = 0;
    int64_t pickSum = 0;  // New2Fishman: the bonus sum d, valued once at the end
    double sumX2 = 0;
    std::array<int64_t, kSlotCount> triggers{};
    std::array<int64_t, kSlotCount> wins{};
};

// Everything a worker reads; built once and shared.
struct Model {
    GameMode mode;
    int lines;
    int64_t bet;
    bool baseOnly;
    std::unique_ptr<StripTables> base;
    std::unique_ptr<StripTables> free;            // New3atkFreeSpin
    std::unique_ptr<StripTables> vamoFree[3];     // New1VamoFreeSpin at spinMultiple 1, 3, 10
};

class Worker {
public:
    Worker(const Model& model, uint64_t seed) : m_(model), rng_(seed) {
        perLine_ = m_.bet % m_.lines == 0 ? m_.bet / m_.lines : 0;
    }

    int64_t Coins(int32_t multiples) const {
        if (multiples == 0) return 0;
        return perLine_ ? multiples * perLine_ : m_.bet * multiples / m_.lines;
    }

    void Draw(const StripTables& t, int* stops) {
        for (int j = 0; j < t.Reels(); ++j) stops[j] = static_cast<int>(rng_.Below(static_cast<uint32_t>(t.Stops(j))));
    }

    void Run(int64_t spins, Tally& tally, std::atomic<int64_t>& done) {
        const StripTables& base = *m_.base;
        int stops[5] = {0, 0, 0, 0, 0};
        for (int64_t i = 0; i < spins; ++i) {
            Draw(base, stops);
            const SpinValue v = base.Evaluate(stops);
            const int64_t coins = Coins(v.multiples);
            tally.baseWin += coins;
            tally.baseHits += coins != 0;
            int64_t extra = 0;
            if ((v.specials | v.bonusA4 | v.bonusA5) != 0) extra = Features(v, tally);
            const double x = static_cast<double>(coins + extra) / static_cast<double>(m_.bet);
            tally.sumX2 += x * x;
            if ((i & 0xffff) == 0xffff) done.fetch_add(0x10000, std::memory_order_relaxed);
        }
        done.fetch_add(spins & 0xffff, std::memory_order_relaxed);
        tally.hits += tally.baseHits;
        tally.counted += spins;
    }

private:
    // The extras one base spin starts; answers their coins.
    int64_t Features(const SpinValue& v, Tally& tally) {
        int64_t coins = 0;
        const int freeSpin = SpecialCounts::Get(v.specials, SpecialCounts::kFreeSpin);
        const int bonus = SpecialCounts::Get(v.specials, SpecialCounts::kBonus);
        const int scatter = SpecialCounts::Get(v.specials, SpecialCounts::kScatter);
        const int bonusB = SpecialCounts::Get(v.specials, SpecialCounts::kBonusB);
        const int jackpot = SpecialCounts::Get(v.specials, SpecialCounts::kJackpot);
        switch (m_.mode) {
            case GameMode::New1Vamo:
                if (freeSpin >= 3) {
                    ++tally.triggers[kFreeSpin];
                    if (freeSpin <= 5) ++tally.triggers[kFreeSpin3 + freeSpin - 3];
                    // A count above five keeps the multiplier of the triggers before it; the strips never show one.
                    const int which = freeSpin == 3 ? 0 : freeSpin == 4 ? 1 : 2;
                    if (!m_.baseOnly) {
                        const int64_t win = VamoFreeGames(*m_.vamoFree[which], tally);
                        tally.wins[kFreeSpin] += win;
                        if (freeSpin <= 5) tally.wins[kFreeSpin3 + freeSpin - 3] += win;
                        coins += win;
                    }
                }
                if (bonus >= 3) {
                    ++tally.triggers[kBonus];
                    if (!m_.baseOnly) {
                        const int64_t win = PaybackModel::ChestPick(rng_, m_.bet);
                        tally.bonusWin += win;
                        tally.wins[kBonus] += win;
                        coins += win;
                    }
                }
                break;
            case GameMode::New2Fishman:
                if (bonus >= 3) {
                    ++tally.triggers[kBonus];
                    if (!m_.baseOnly) {
                        const int64_t d = PaybackModel::MultiPickSum(rng_);
                        tally.pickSum += d;
                        coins += m_.bet * d / m_.lines;
                    }
                }
                break;
            case GameMode::New3atk:
                if (scatter >= 3) {
                    ++tally.triggers[kScatter];
                    if (!m_.baseOnly) {
                        const int64_t win = AtkFreeGames(tally);
                        tally.wins[kScatter] += win;
                        coins += win;
                    }
                }
                break;
            case GameMode::New4Hexbrea:
                for (int k = 0; k < v.bonusA4 + v.bonusA5; ++k) {
                    const int n = k < v.bonusA4 ? 4 : 5;
                    ++tally.triggers[n == 4 ? kBonusA4 : kBonusA5];
                    if (!m_.baseOnly) {
                        const int64_t win = TreasureGame(n, tally);
                        tally.wins[n == 4 ? kBonusA4 : kBonusA5] += win;
                        coins += win;
                    }
                }
                if (bonusB >= 2) {
                    ++tally.triggers[kBonusB];
                    if (!m_.baseOnly) {
                        const int64_t win = BoardWalk(tally);
                        tally.wins[kBonusB] += win;
                        coins += win;
                    }
                }
                break;
            case GameMode::Old18200B7:
                if (jackpot >= 3) ++tally.triggers[kJackpot];
                break;
            default: break;
        }
        return coins;
    }

    // Ten free spins at three times the pays; every scatter win among them adds ten more.
    int64_t AtkFreeGames(Tally& tally) {
        const StripTables& t = *m_.free;
        int stops[5];
        int64_t coins = 0;
        int64_t left = 10;
        for (int64_t played = 0; left > 0 && played < 1'000'000; ++played) {
            --left;
            Draw(t, stops);
            const SpinValue v = t.Evaluate(stops);
            const int64_t win = Coins(v.multiples);
            coins += win;
            ++tally.freeSpins;
            ++tally.counted;
            tally.hits += win != 0;
            if (SpecialCounts::Get(v.specials, SpecialCounts::kScatter) >= 3) {
                left += 10;
                ++tally.triggers[kRetrigger];
            }
        }
        tally.freeWin += coins;
        return coins;
    }

    // Eight free spins; every wild that lands stays for the spins after it. Grants inside are not played.
    int64_t VamoFreeGames(const StripTables& t, Tally& tally) {
        bool sticky[5][3] = {};
        CardType window[5][3];
        int stops[5];
        int64_t coins = 0;
        for (int spin = 0; spin < 8; ++spin) {
            Draw(t, stops);
            for (int j = 0; j < 5; ++j)
                for (int r = 0; r < 3; ++r)
                    window[j][r] = sticky[j][r] ? CardType::Wild : t.WindowSymbol(j, stops[j], r);
            const SpinValue v = t.EvaluateWindow(window);
            const int64_t win = Coins(v.multiples);
            coins += win;
            ++tally.freeSpins;
            ++tally.counted;
            tally.hits += win != 0;
            for (int j = 0; j < 5; ++j)
                for (int r = 0; r < 3; ++r)
                    if (window[j][r] == CardType::Wild) sticky[j][r] = true;
        }
        tally.freeWin += coins;
        return coins;
    }

    int64_t TreasureGame(int n, Tally& tally) {
        const int64_t win = PaybackModel::TreasureGame(rng_, n, m_.bet, m_.lines);
        tally.bonusWin += win;
        return win;
    }

    int64_t BoardWalk(Tally& tally) {
        const int64_t win = PaybackModel::BoardWalk(rng_, m_.bet);
        tally.bonusWin += win;
        return win;
    }

    const Model& m_;
    Xoshiro256 rng_;
    int64_t perLine_ = 0;
};

std::optional<ReelStrips> LoadStrips(GameMode mode, const std::optional<ReelStrips>& given, std::string* error) {
    if (given) return given;
    auto strips = LevelData::instance().ReadCardsType(mode);
    if (!strips && error) *error = "the strips of " + std::string(GameModeName(mode)) + " cannot be read (" + LevelData::ResourcePath(mode) + ")";
    return strips;
}
}  // namespace

int DefaultLines(GameMode mode) {
    auto counts = CardsMultipleSetting::GetLimitLines(BaseModeOf(mode));
    return counts.empty() ? 1 : counts.back();
}

std::optional<SimulationResult> RunSimulation(const SimulationOptions& options, std::string* error) {
    const GameMode mode = options.mode;
    Model model;
    model.mode = mode;
    model.lines = options.lines > 0 ? options.lines : DefaultLines(mode);
    model.bet = options.bet;
    model.baseOnly = options.baseOnly;
    if (model.lines > 50 || options.bet <= 0 || options.spins < 0) {
        if (error) *error = "lines must be 1 to 50, the bet above 0 and the spins not negative";
        return std::nullopt;
    }
    auto strips = LoadStrips(mode, options.strips, error);
    if (!strips) return std::nullopt;
    model.base = std::make_unique<StripTables>(mode, *strips, model.lines);
    if (mode == GameMode::New3atk) model.free = std::make_unique<StripTables>(GameMode::New3atkFreeSpin, *strips, model.lines);
    if (mode == GameMode::New1Vamo && !options.baseOnly) {
        auto freeStrips = LoadStrips(GameMode::New1VamoFreeSpin, options.freeStrips, error);
        if (!freeStrips) return std::nullopt;
        const int multipliers[3] = {1, 3, 10};
        for (int k = 0; k < 3; ++k) {
            model.vamoFree[k] = std::make_unique<StripTables>(GameMode::New1VamoFreeSpin, *freeStrips, model.lines, multipliers[k]);
        }
    }

    const int threads = std::max(1, options.threads);
    std::vector<Tally> tallies(threads);
    std::vector<std::atomic<int64_t>> done(threads);
    for (auto& d : done) d.store(0);
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        const int64_t share = options.spins / threads + (t < options.spins % threads ? 1 : 0);
        const uint64_t seed = options.seed + 0x9e3779b97f4a7c15ull * static_cast<uint64_t>(t);
        pool.emplace_back([&model, &tallies, &done, t, share, seed] {
            Worker worker(model, seed);
            worker.Run(share, tallies[t], done[t]);
        });
    }
    if (options.progress) {
        std::atomic<bool> finished{false};
        std::thread joiner([&] {
            for (auto& thread : pool) thread.join();
            finished = true;
        });
        while (!finished) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            int64_t sum = 0;
            for (auto& d : done) sum += d.load(std::memory_order_relaxed);
            options.progress(sum, options.spins);
        }
        joiner.join();
    } else {
        for (auto& thread : pool) thread.join();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    SimulationResult result;
    result.mode = mode;
    result.spins = options.spins;
    result.lines = model.lines;
    result.bet = model.bet;
    result.threads = threads;
    result.seed = options.seed;
    result.seconds = seconds;
    result.totalBet = options.spins * model.bet;
    int64_t pickSum = 0;
    std::array<int64_t, kSlotCount> triggers{};
    std::array<int64_t, kSlotCount> wins{};
    for (const Tally& t : tallies) {
        result.baseWin += t.baseWin;
        result.freeWin += t.freeWin;
        result.bonusWin += t.bonusWin;
        result.baseHits += t.baseHits;
        result.hits += t.hits;
        result.countedSpins += t.counted;
        result.freeSpins += t.freeSpins;
        pickSum += t.pickSum;
        result.sumSquares += t.sumX2;
        for (int k = 0; k < kSlotCount; ++k) {
            triggers[k] += t.triggers[k];
            wins[k] += t.wins[k];
        }
    }
    // The pick bonus is valued once over every pick of the run.
    if (mode == GameMode::New2Fishman) result.bonusWin = wins[kBonus] = model.bet * pickSum / model.lines;
    for (int slot : SlotsOf(mode)) result.triggers.push_back({kSlotNames[slot], triggers[slot], wins[slot]});
    return result;
}

double SimulationResult::Rtp() const {
    return totalBet > 0 ? static_cast<double>(baseWin + freeWin + bonusWin) / static_cast<double>(totalBet) : 0;
}
double SimulationResult::BaseRtp() const { return totalBet > 0 ? static_cast<double>(baseWin) / static_cast<double>(totalBet) : 0; }
double SimulationResult::FreeRtp() const { return totalBet > 0 ? static_cast<double>(freeWin) / static_cast<double>(totalBet) : 0; }
double SimulationResult::BonusRtp() const { return totalBet > 0 ? static_cast<double>(bonusWin) / static_cast<double>(totalBet) : 0; }
double SimulationResult::HitRate() const { return countedSpins > 0 ? static_cast<double>(hits) / static_cast<double>(countedSpins) : 0; }
double SimulationResult::BaseHitRate() const { return spins > 0 ? static_cast<double>(baseHits) / static_cast<double>(spins) : 0; }
double SimulationResult::StandardDeviation() const {
    if (spins < 2) return 0;
    const double n = static_cast<double>(spins);
    const double mean = Rtp();
    return std::sqrt(std::max(0.0, (sumSquares - n * mean * mean) / (n - 1)));
}
double SimulationResult::RtpLow() const { return spins > 0 ? Rtp() - 1.959964 * StandardDeviation() / std::sqrt(static_cast<double>(spins)) : 0; }
double SimulationResult::RtpHigh() const { return spins > 0 ? Rtp() + 1.959964 * StandardDeviation() / std::sqrt(static_cast<double>(spins)) : 0; }
double SimulationResult::SpinsPerSecond() const { return seconds > 0 ? static_cast<double>(spins) / seconds : 0; }
int64_t SimulationResult::Trigger(const std::string& name) const {
    for (const auto& t : triggers)
        if (t.name == name) return t.count;
    return 0;
}
