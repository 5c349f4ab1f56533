// The engine's random numbers: one seeded generator, so a run with a chosen seed repeats exactly.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(std::uint64_t seed = 0) : generator_(seed) {}

    // Reseeds the generator.
    void seed(std::uint64_t seed) { generator_.seed(seed); }
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);

    // The generator of the engine that exists now.
    static Random& current();

  private:
    std::mt19937_64 generator_;
};

}  // namespace engine
