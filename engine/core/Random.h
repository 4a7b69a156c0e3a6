// Random.h — the engine's seedable random source (one per engine; `--seed` fixes it).
// Range(int) is [min, max); Value() is [0, 1]; Range(float) is [min, max].
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t Next();                       // 64 raw bits (xoshiro256**)
    int Range(int minInclusive, int maxExclusive);  // min when the range is empty
    float Range(float minInclusive, float maxInclusive);
    float Value();                         // uniform in [0, 1]
private:
    uint64_t s_[4];
};

}  // namespace engine
