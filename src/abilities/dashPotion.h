#pragma once
// The dash potion: one more dash, at once, from where the potion floats. A hero whose own dash
// was still ready keeps it for later.
#include "abilities/respawningPotion.h"
#include "platform/core/scheduler.h"

namespace quimby {

class PlayerMovement;

class dashPotion : public respawningPotion {
  public:
    platform::Ref<PlayerMovement> player;
    bool noTiene = false;  // the hero had no dash of his own when he took it
    bool entro = false;    // taken during this activation

  protected:
    void heroEntered(platform::Collider& hero) override;
    void reactivated() override { entro = false; }

  private:
    // The dash this potion started on the hero, so that a later potion can cut it short.
    platform::SequenceId dashSequence_ = 0;
};

}  // namespace quimby
