#pragma once
// An enemy's mortality. Here only what the doors and turrets read: muerto, set by Muerte.
// The enemy's own death (its animation, sound and end) comes with the enemies.
#include "platform/core/component.h"

namespace quimby {

class muerteEnemigo : public platform::Component {
  public:
    bool muerto = false;  // the enemy has died

    // The enemy dies.
    void Muerte();
};

}  // namespace quimby
