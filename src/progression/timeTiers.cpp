/*
 * Decides by exact name which tiers earn a gem, and formats times.
 */
#include "progression/timeTiers.h"

#include "platform/text/format.h"

namespace quimby::tiers {

bool holdsGem(std::string_view tier) {
    return tier == kPlatino || tier == kMax;
}

std::string timeText(float seconds) {
    return platform::formatTime(seconds);
}

}  // namespace quimby::tiers
