#pragma once
// The game's random source. One seedable generator (xoshiro256**, seeded through splitmix64) serves the
// whole game; tests replace it with a ScriptedRandom that hands out chosen values so any outcome can be
// set up exactly. Integer ranges are mapped without modulo bias (Lemire's multiply-and-reject).
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

// The raw generator, header-only so the simulators can inline it in their hot loops.
class Xoshiro256 {
public:
    explicit Xoshiro256(uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(uint64_t seed) {
        for (auto& word : s_) {
            seed += 0x9e3779b97f4a7c15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            word = z ^ (z >> 31);
        }
    }
    uint64_t Next() {
        const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
        const uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 45);
        return result;
    }
    // Uniform in [0, bound) without bias. bound must be > 0.
    uint32_t Below(uint32_t bound) {
        uint64_t m = static_cast<uint64_t>(static_cast<uint32_t>(Next() >> 32)) * bound;
        uint32_t low = static_cast<uint32_t>(m);
        if (low < bound) {
            const uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
            while (low < threshold) {
                m = static_cast<uint64_t>(static_cast<uint32_t>(Next() >> 32)) * bound;
                low = static_cast<uint32_t>(m);
            }
        }
        return static_cast<uint32_t>(m >> 32);
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

private:
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t s_[4];
};

// What the game draws from.
class IRandom {
public:
    virtual ~IRandom() = default;
    // Uniform integer in [minInclusive, maxExclusive); answers minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // Uniform float in [minInclusive, maxInclusive].
    virtual float Range(float minInclusive, float maxInclusive) = 0;
    // Uniform in [0, 1].
    virtual float Value() { return Range(0.0f, 1.0f); }
    virtual uint8_t Byte() = 0;
};

class SeededRandom : public IRandom {
public:
    explicit SeededRandom(uint64_t seed) : gen_(seed) {}
    int Range(int minInclusive, int maxExclusive) override;
    float Range(float minInclusive, float maxInclusive) override;
    uint8_t Byte() override;
    Xoshiro256& Generator() { return gen_; }

private:
    Xoshiro256 gen_;
};

// Hands out scripted values in order; once the script is used up it falls back to a seeded generator
// (or, when strict, logs an error and answers the range's lower bound). A scripted integer outside the
// asked range is an error in the test, reported through the log and clamped.
class ScriptedRandom : public IRandom {
public:
    explicit ScriptedRandom(uint64_t fallbackSeed = 1) : fallback_(fallbackSeed) {}
    void PushInt(int value) { script_.push_back({Kind::Int, static_cast<double>(value)}); }
    void PushFloat(float value) { script_.push_back({Kind::Float, value}); }
    void PushByte(uint8_t value) { script_.push_back({Kind::Byte, static_cast<double>(value)}); }
    // Any kind: the next draw of whatever kind takes it.
    void Push(double value) { script_.push_back({Kind::Any, value}); }
    size_t Remaining() const { return script_.size(); }
    void Clear() { script_.clear(); }
    void SetStrict(bool strict) { strict_ = strict; }

    int Range(int minInclusive, int maxExclusive) override;
    float Range(float minInclusive, float maxInclusive) override;
    uint8_t Byte() override;

private:
    enum class Kind { Int, Float, Byte, Any };
    struct Entry { Kind kind; double value; };
    bool Take(Kind kind, double& value);
    std::deque<Entry> script_;
    SeededRandom fallback_;
    bool strict_ = false;
};

// The game's one random source.
class Random {
public:
    static IRandom& Source();
    // Replace the source (tests: a ScriptedRandom). The engine keeps ownership.
    static void SetSource(std::unique_ptr<IRandom> source);
    static void Seed(uint64_t seed);
    // Installs a fresh ScriptedRandom and returns it.
    static ScriptedRandom& Script(uint64_t fallbackSeed = 1);

    static int Range(int minInclusive, int maxExclusive) { return Source().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return Source().Range(minInclusive, maxInclusive); }
    static float Value() { return Source().Value(); }
    static uint8_t Byte() { return Source().Byte(); }
};
