#pragma once
// The jump shield as the hero carries it: the steady glow while it holds and the flag the jump
// rhythm raises when a beat breaks it.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class ParticleSystem;
}

namespace quimby {

class protectorLogic : public platform::Component {
  public:
    bool roto = false;                                 // the shield has just broken
    platform::Ref<platform::ParticleSystem> partcons;  // content: the glow while it holds
};

}  // namespace quimby
