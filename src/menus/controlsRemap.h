#pragma once
// Remapping a button action: its first key binding and its first gamepad-button binding are
// the ones the player chooses; the others the content gives stay as they are.
#include <map>
#include <string>
#include <vector>

#include "menus/playerSettings.h"

namespace platform {
class InputAction;
class InputSystem;
}  // namespace platform

namespace quimby {

// The codes an action's remappable bindings had in the content (-1: it has none).
struct DefaultControl {
    int key = -1;
    int pad = -1;
};
using DefaultControls = std::map<std::string, DefaultControl, std::less<>>;

// The remappable bindings of every button action, as they are now.
DefaultControls currentControls(const platform::InputSystem& input);
// The choice of each action applied over its defaults; an action the settings name that is
// not a button action of the content is skipped with a log line.
void applyControls(platform::InputSystem& input, const DefaultControls& defaults,
                   const PlayerSettings& settings);
// The key and pad-button codes an action's remappable bindings use now (-1: none).
DefaultControl controlsOf(const platform::InputAction& action);

// Keys and pad buttons bound to more than one of `actions`, each with those actions in the
// order of `actions`.
struct Conflict {
    std::string control;  // "J", "pad a"
    std::vector<std::string> actions;
};
std::vector<Conflict> findConflicts(const platform::InputSystem& input,
                                    const std::vector<std::string>& actions);

}  // namespace quimby
