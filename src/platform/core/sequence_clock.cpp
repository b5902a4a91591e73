/*
 * Holds the one clock value that waits read until the next set.
 */
#include "platform/core/sequence_clock.h"

namespace platform {
namespace {
SequenceClock gClock;
}

const SequenceClock& currentSequenceClock() {
    return gClock;
}
void setCurrentSequenceClock(const SequenceClock& clock) {
    gClock = clock;
}

}  // namespace platform
