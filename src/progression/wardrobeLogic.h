#pragma once
// The wardrobe's carousel: its arrows turn it one way or the other through its animator.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
}  // namespace platform

namespace quimby {

class wardrobeLogic : public platform::Component {
  public:
    platform::Ref<platform::Animator> anim;  // the animator on this entity

    void awake() override;
    void derecha();
    void izq();
};

}  // namespace quimby
