/*
 * Puts a bounds check in front of each access to the progress arrays, so callers may pass any
 * level number, -1 included, and get the "never won" answer.
 */
#include "progression/progressSlots.h"

#include "core/gameMANAGEMENT.h"
#include "platform/core/log.h"
#include "progression/timeTiers.h"

namespace quimby::progress {

namespace {
template <class T>
bool inside(const std::vector<T>& slots, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < slots.size();
}
}  // namespace

std::optional<int> worldPageOfLevel(int level) {
    if (level < 0 || level >= kLevels) return std::nullopt;
    // Integer division gives the world counted from 0: level 7 gives 7 / 5 + 2 = page 3, level 24
    // gives page 6.
    return level / kLevelsPerWorld + 2;
}

std::optional<int> worldPageOfTotem(int totem) {
    if (totem < 0 || totem >= kTotems) return std::nullopt;
    return totem + 2;
}

bool held(const std::vector<bool>& slots, int index) {
    return inside(slots, index) && slots[static_cast<std::size_t>(index)];
}

const std::string& tierOf(const gameMANAGEMENT& manager, int level) {
    // Static because the function returns a reference, which a local string would leave dangling.
    static const std::string kNone = tiers::kNada;
    return inside(manager.gems, level) ? manager.gems[static_cast<std::size_t>(level)] : kNone;
}

float bestTimeOf(const gameMANAGEMENT& manager, int level) {
    return inside(manager.gemsTime, level) ? manager.gemsTime[static_cast<std::size_t>(level)]
                                           : kNoTime;
}

bool markHeld(std::vector<bool>& slots, int index, const char* array, const std::string& owner) {
    // Only a missing slot gives false; marking a slot that is already held still returns true.
    if (!inside(slots, index)) {
        platform::logLine(owner + ": the game manager's " + array + " has no slot " +
                          std::to_string(index) + ", nothing is recorded there");
        return false;
    }
    slots[static_cast<std::size_t>(index)] = true;
    return true;
}

}  // namespace quimby::progress
