/*
 * Turns a 64-bit seed into a repeatable stream of bits and maps it to integers and floats. Both
 * Range overloads and Value draw from NextBits, so results depend on the seed and the order of
 * calls.
 */
#include "Random.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(uint64_t seed) {
    state_[0] = SplitMix(seed);
    state_[1] = SplitMix(seed);
}

uint64_t Random::NextBits() {  // xoroshiro128+
    const uint64_t s0 = state_[0];
    uint64_t s1 = state_[1];
    const uint64_t result = s0 + s1;
    s1 ^= s0;
    state_[0] = Rotl(s0, 24) ^ s1 ^ (s1 << 16);
    state_[1] = Rotl(s1, 37);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since the distance between two ints can exceed the int range.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // With span 10 the remainder is 5, so the top six values are redrawn and each result stays
    // equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;  // reject the uneven tail
    uint64_t bits;
    do bits = NextBits();
    while (bits >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(bits % span));
}

float Random::Value() {
    // The top 24 bits fit a float exactly; the largest gives 16777215/16777216, just under 1.
    return static_cast<float>(NextBits() >> 40) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
    // Dividing by one less than in Value lets the largest draw reach 1, and so max.
    const float unit = static_cast<float>(NextBits() >> 40) * (1.0f / 16777215.0f);
    return min + (max - min) * unit;
}

}  // namespace engine
