#pragma once
// The jump shield: the next beat (or trampoline) is swallowed instead of throwing the hero up.
// One shield at a time: taking a second before a beat changes nothing.
#include "abilities/respawningPotion.h"

namespace platform {
class BoxCollider;
}

namespace quimby {

class jumpClock;
class jumpTimer;
class protectorLogic;

class jumpProtector : public respawningPotion {
  public:
    platform::Ref<platform::BoxCollider> boxCollider;
    platform::Ref<quimby::jumpClock> jumpClock;
    platform::Ref<protectorLogic> protector;
    platform::Ref<jumpTimer> jumptimer;  // the beat display

    void start() override;

  protected:
    void heroEntered(platform::Collider& hero) override;
};

}  // namespace quimby
