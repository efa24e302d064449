#pragma once
#include <cstdint>
#include <random>

namespace Engine {

// The one seedable generator of the process: a run with the same seed and the same
// inputs makes the same choices.
class Random {
public:
    static void Seed(uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float Value();
    static std::mt19937_64& Generator();
};

} // namespace Engine
