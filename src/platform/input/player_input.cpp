/*
 * Looks its action names up in the world's input system on each call and keeps no pointers, so a
 * call made after the bindings are reloaded gives the new actions.
 */
#include "platform/input/player_input.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"

namespace platform {

QUIMBY_COMPONENT(PlayerInput, t) {
    t.field("actions", &PlayerInput::actionNames);
}

std::vector<InputAction*> PlayerInput::actions() const {
    InputSystem* input = InputSystem::find(world());
    if (!input) return {};
    if (actionNames.empty()) return input->actions();
    std::vector<InputAction*> out;
    for (const std::string& name : actionNames) out.push_back(&input->action(name));
    return out;
}

}  // namespace platform
