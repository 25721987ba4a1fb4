/*
 * Implements the seeded and scripted sources and the two slots that hold the game and presentation
 * streams. A draw goes through its slot to whichever source is installed there. A scripted source
 * takes from its queue first and turns to its own seeded fallback when that is empty, unless
 * strict. Installing a source destroys the one before it, so references to the old one end there.
 */
#include "engine/Random.h"

#include <algorithm>

#include "engine/Log.h"

int SeededRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The difference is taken in 64 bits because it can overflow an int: from -2147483648 to
    // 2147483647 it is 4294967295, which still fits the unsigned span.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + gen_.Below(span));
}

float SeededRandom::Range(float minInclusive, float maxInclusive) {
    // 24 bits give every float step of [0, 1]; both bounds can come up.
    float unit = static_cast<float>(gen_.Next() >> 40) / static_cast<float>((1u << 24) - 1);
    return minInclusive + (maxInclusive - minInclusive) * unit;
}

uint8_t SeededRandom::Byte() { return static_cast<uint8_t>(gen_.Next() >> 56); }

// Takes the front entry whatever its kind: a mismatch is logged, but the value is still used up
// and handed out. On an empty script it returns false and leaves `value` unset, so callers must
// not read it then.
bool ScriptedRandom::Take(Kind kind, double& value) {
    if (script_.empty()) {
        if (strict_) Debug::LogError("ScriptedRandom: script used up");
        return false;
    }
    Entry e = script_.front();
    if (e.kind != Kind::Any && e.kind != kind) {
        Debug::LogError("ScriptedRandom: next scripted value is of another kind");
    }
    script_.pop_front();
    value = e.value;
    return true;
}

int ScriptedRandom::Range(int minInclusive, int maxExclusive) {
    double v;
    if (!Take(Kind::Int, v)) return strict_ ? minInclusive : fallback_.Range(minInclusive, maxExclusive);
    int i = static_cast<int>(v);
    // An empty range still uses up a scripted value but skips the clamp, whose bounds would be
    // reversed: for [5, 5) they would be 5 and 4. The answer is then minInclusive.
    if (maxExclusive > minInclusive && (i < minInclusive || i >= maxExclusive)) {
        Debug::LogError("ScriptedRandom: scripted " + std::to_string(i) + " outside [" + std::to_string(minInclusive) +
                        ", " + std::to_string(maxExclusive) + ")");
        i = std::clamp(i, minInclusive, maxExclusive - 1);
    }
    return maxExclusive > minInclusive ? i : minInclusive;
}

float ScriptedRandom::Range(float minInclusive, float maxInclusive) {
    double v;
    if (!Take(Kind::Float, v)) return strict_ ? minInclusive : fallback_.Range(minInclusive, maxInclusive);
    return static_cast<float>(v);
}

uint8_t ScriptedRandom::Byte() {
    double v;
    if (!Take(Kind::Byte, v)) return strict_ ? 0 : fallback_.Byte();
    return static_cast<uint8_t>(v);
}

namespace {
constexpr uint64_t kDefaultSeed = 0x5eed5eedull;

std::unique_ptr<IRandom> PresentationStream(uint64_t seed) {
    auto stream = std::make_unique<SeededRandom>(seed);
    // Without the jump, this stream would repeat the game stream's numbers, as both start from the
    // same seed.
    stream->Generator().Jump();
    return stream;
}

std::unique_ptr<IRandom>& GameSlot() {
    static std::unique_ptr<IRandom> source = std::make_unique<SeededRandom>(kDefaultSeed);
    return source;
}

std::unique_ptr<IRandom>& PresentationSlot() {
    static std::unique_ptr<IRandom> source = PresentationStream(kDefaultSeed);
    return source;
}

// A stream is never left empty: a null replacement is refused and the stream kept.
void Replace(std::unique_ptr<IRandom>& slot, std::unique_ptr<IRandom> source, const char* what) {
    if (!source) {
        Debug::LogError(std::string("Random: no source given for the ") + what + " stream; the stream is kept");
        return;
    }
    slot = std::move(source);
}

// The slot owns the script; the returned reference lasts until that slot is replaced.
ScriptedRandom& InstallScript(std::unique_ptr<IRandom>& slot, uint64_t fallbackSeed) {
    auto scripted = std::make_unique<ScriptedRandom>(fallbackSeed);
    ScriptedRandom& ref = *scripted;
    slot = std::move(scripted);
    return ref;
}
}  // namespace

IRandom& Random::Source() { return *GameSlot(); }
void Random::SetSource(std::unique_ptr<IRandom> source) { Replace(GameSlot(), std::move(source), "game"); }
void Random::Seed(uint64_t seed) {
    // Both sources are replaced, so a script installed earlier is gone after seeding; install
    // scripts after this call.
    GameSlot() = std::make_unique<SeededRandom>(seed);
    PresentationSlot() = PresentationStream(seed);
}
ScriptedRandom& Random::Script(uint64_t fallbackSeed) { return InstallScript(GameSlot(), fallbackSeed); }

IRandom& Random::Presentation() { return *PresentationSlot(); }
void Random::SetPresentationSource(std::unique_ptr<IRandom> source) {
    Replace(PresentationSlot(), std::move(source), "presentation");
}
ScriptedRandom& Random::ScriptPresentation(uint64_t fallbackSeed) {
    return InstallScript(PresentationSlot(), fallbackSeed);
}
