/*
 * Draws uniform numbers from a seedable engine; an empty range returns its minimum without
 * advancing the sequence.
 */
#include "platform/core/random.h"

namespace platform {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both of its ends, so range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(engine_);
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(engine_);
}

Random& globalRandom() {
    static Random r(1);
    return r;
}

}  // namespace platform
