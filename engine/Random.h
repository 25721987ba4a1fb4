#pragma once
// The game's random sources: two streams of one seedable generator (xoshiro256**, seeded through
// splitmix64), with integer ranges mapped without modulo bias (Lemire's multiply-and-reject).
//
// - The game stream (Random::Range, Random::Value, Random::Byte) decides outcomes: the window drawn from
//   the strips, bonus prizes and their order, reward chances. Tests replace it with a ScriptedRandom
//   (Random::Script, Random::SetSource) so any outcome can be set up exactly.
// - The presentation stream (Random::Presentation, Random::PresentationRange, Random::PresentationValue)
//   feeds the look of things: shakes, pictures flashing past on a scrolling column, flying coins and gems,
//   idle sways. How many of these draws happen depends on the frames shown, so they must never touch the
//   game stream: the outcome of a spin depends on the seed and the player's actions only, never on the
//   speed or the frame rate.
//
// Random::Seed seeds both; the presentation stream starts 2^128 steps further along the same generator,
// so the two never overlap and a seed replays the same pictures as well as the same outcomes. Replacing
// one stream (Script / SetSource, ScriptPresentation / SetPresentationSource) leaves the other alone.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "base/Xoshiro256.h"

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

// The game's two random streams (see the top of this file).
class Random {
public:
    // The game stream: every draw that decides an outcome.
    static IRandom& Source();
    // Replace the game stream (tests: a ScriptedRandom). The engine keeps ownership; a null source is
    // refused with an error line, here and for the presentation stream.
    static void SetSource(std::unique_ptr<IRandom> source);
    // Seeds both streams from one seed.
    static void Seed(uint64_t seed);
    // Installs a fresh ScriptedRandom as the game stream and returns it.
    static ScriptedRandom& Script(uint64_t fallbackSeed = 1);

    static int Range(int minInclusive, int maxExclusive) { return Source().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return Source().Range(minInclusive, maxInclusive); }
    static float Value() { return Source().Value(); }
    static uint8_t Byte() { return Source().Byte(); }

    // The presentation stream: draws that only change how something looks.
    static IRandom& Presentation();
    static void SetPresentationSource(std::unique_ptr<IRandom> source);
    static ScriptedRandom& ScriptPresentation(uint64_t fallbackSeed = 1);

    static int PresentationRange(int minInclusive, int maxExclusive) {
        return Presentation().Range(minInclusive, maxExclusive);
    }
    static float PresentationRange(float minInclusive, float maxInclusive) {
        return Presentation().Range(minInclusive, maxInclusive);
    }
    static float PresentationValue() { return Presentation().Value(); }
};
