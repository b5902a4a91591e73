#pragma once
// The clocks that waits measure against, published by the world that runs the sequences.
#include <cstdint>

namespace platform {

struct SequenceClock {
    double gameTime = 0;
    double realTime = 0;
    std::int64_t frame = 0;
};

const SequenceClock& currentSequenceClock();
void setCurrentSequenceClock(const SequenceClock& clock);

}  // namespace platform
