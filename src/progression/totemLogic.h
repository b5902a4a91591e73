#pragma once
// The level's totem. No behaviour yet: the hero only looks for one at start, and the menus
// read which totem it is and which level it belongs to.
#include "platform/core/component.h"

namespace quimby {

class totemLogic : public platform::Component {
  public:
    int numTotem = 0;  // the totem number 0-4
    int numNivel = 0;  // the level this totem belongs to
};

}  // namespace quimby
