#pragma once
// Seedable random numbers. Headless runs seed it from --seed so that they repeat exactly.
#include <cstdint>
#include <random>

namespace platform {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }
    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    float value01() { return range(0.0f, 1.0f); }

  private:
    std::mt19937_64 engine_;
};

// The game's shared generator.
Random& globalRandom();

}  // namespace platform
