#pragma once
// The raw generator of every random draw of the game and its tools (xoshiro256**, seeded through
// splitmix64), header-only so the simulators can inline it in their hot loops. Integer ranges are mapped
// without modulo bias (Lemire's multiply-and-reject), as regulated machines must.
#include <cstdint>
#include <string_view>

class Xoshiro256 {
public:
    explicit Xoshiro256(uint64_t seed = 0x5eed) { Seed(seed); }
    // A seed named by a text (FNV-1a), so each generated picture or sound draws a stream of its own.
    static constexpr uint64_t SeedOf(std::string_view text) {
        uint64_t h = 1469598103934665603ull;
        for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
        return h;
    }
    void Seed(uint64_t seed) {
        for (auto& word : s_) {
            seed += 0x9e3779b97f4a7c15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            word = z ^ (z >> 31);
        }
    }
    // Advances the state by 2^128 draws (the generator's published jump polynomial): a stream started
    // from the same seed and jumped never meets the unjumped one.
    void Jump() {
        static constexpr uint64_t kJump[] = {0x180ec6d33cfd0abaull, 0xd5a61266f0c9392cull, 0xa9582618e03fc9aaull,
                                             0x39abdc4529b1661cull};
        uint64_t t[4] = {0, 0, 0, 0};
        for (uint64_t word : kJump)
            for (int b = 0; b < 64; ++b) {
                if (word & (uint64_t{1} << b))
                    for (int i = 0; i < 4; ++i) t[i] ^= s_[i];
                Next();
            }
        for (int i = 0; i < 4; ++i) s_[i] = t[i];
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

