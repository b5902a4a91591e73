#pragma once
// The jump potion: an immediate jump, at the potion's own power when it has one, and the
// hero's dash and flight are ready again.
#include "abilities/respawningPotion.h"

namespace quimby {

class PlayerMovement;
class jumpClock;

class jumperPotion : public respawningPotion {
  public:
    float fuerza = 0;  // content: jump power of its jump; 0 = the hero's own
    platform::Ref<quimby::jumpClock> jumpClock;
    platform::Ref<PlayerMovement> player;

  protected:
    void heroEntered(platform::Collider& hero) override;
};

}  // namespace quimby
