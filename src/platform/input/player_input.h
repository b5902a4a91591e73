#pragma once
// A scene's handle on a set of input actions (the hero's, a menu's). It only names them:
// the actions themselves live in the input system, shared by every component.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace platform {

class InputAction;

class PlayerInput : public Component {
  public:
    // Action names from input.json; empty means every action.
    std::vector<std::string> actionNames;

    // The named actions (an unknown name gives an inert action and one logged line); none
    // in a world without an input system.
    std::vector<InputAction*> actions() const;
};

}  // namespace platform
