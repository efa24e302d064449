#include "engine/core/Random.h"

namespace Engine {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 generator(20261222);
    return generator;
}

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Our own reduction, so that the same seed gives the same numbers with any standard library.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw;
    do draw = Generator()();
    while (draw >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

float Random::Value() { return static_cast<float>((Generator()() >> 40) * (1.0 / 16777216.0)); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

} // namespace Engine
