#pragma once
// An opening animation that plays once per run of the game: the first screen that holds it
// sets it going, every later one leaves it at rest.
#include "platform/core/component.h"
#include "platform/core/frame_order.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
}

namespace quimby {

class gameMANAGEMENT;

class circuleiro : public platform::Component {
  public:
    // After the animator of its entity has its animation set.
    static constexpr int kExecutionOrder = platform::frame_order::kOncePerRunAnimation;

    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<platform::Animator> anim;  // the animator on its own entity

    void awake() override;
};

}  // namespace quimby
