#pragma once
// The level's goal. For now only the fields the in-game menu and the result screen read; the
// pick-up and the tier update come with the goal itself.
#include "platform/core/component.h"

namespace quimby {

class Watermelon : public platform::Component {
  public:
    int numNivel = 0;         // the level number 0-24
    int waterMenuLoader = 0;  // the main-menu page to open on return
    int numTotem = 0;         // the totem of this level's world
    bool cogido = false;
};

}  // namespace quimby
