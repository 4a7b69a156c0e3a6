/*
 * Generates repeatable pseudo-random numbers with xoshiro256**, whose state is filled from one
 * seed by SplitMix64, so that even seed 0 gives the non-zero state it needs.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    for (auto& s : s_) s = SplitMix(seed);
}

uint64_t Random::Next() {
    uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0]; s_[3] ^= s_[1]; s_[1] ^= s_[2]; s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened first, because hi - lo can overflow an int.
    uint64_t span = uint64_t(int64_t(hi) - int64_t(lo));
    // Rejection sampling keeps the distribution exact for any span.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t v;
    // With span 6 the top 4 values are drawn again, leaving whole groups of 6.
    do { v = Next(); } while (v >= limit);
    return int(int64_t(lo) + int64_t(v % span));
}

// The top 24 bits fit a float exactly; dividing by 2^24 - 1 makes both 0 and 1 possible.
float Random::Value() { return float(Next() >> 40) / float((1ull << 24) - 1); }

float Random::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

}  // namespace engine
