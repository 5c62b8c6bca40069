#pragma once
// Random: a seedable source with the same results on every compiler (the
// standard distributions differ between libraries, so we do our own).
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
    void Seed(uint64_t seed);

    /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is
    /// empty.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [min, max].
    float Range(float min, float max);
    /// Uniform float in [0, 1).
    float Value();
    uint64_t NextBits();

private:
    uint64_t state_[2];
};

}  // namespace engine
