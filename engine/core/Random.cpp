// Uniform draws from the engine's seeded generator.
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

int Random::range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns without drawing, so the generator's sequence does not
    // advance.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The distribution includes both ends, hence the minus one: range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(generator_);
}

float Random::range(float minInclusive, float maxInclusive) {
    // Written as a negation so that a NaN bound also returns here.
    if (!(maxInclusive > minInclusive)) {
        return minInclusive;
    }
    std::uniform_real_distribution<float> distribution(minInclusive, maxInclusive);
    return distribution(generator_);
}

Random& Random::current() {
    return Engine::current().random();
}

}  // namespace engine
