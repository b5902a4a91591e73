#pragma once
// The particle hook of a crumbling block's animation where the burst sits on the animated
// entity itself.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class ParticleSystem;
}

namespace quimby {

class bloqueRompible2 : public platform::Component {
  public:
    platform::Ref<platform::ParticleSystem> particulaspetan;  // taken when first used

    // Called by the block's animation when it crumbles.
    void particulillasRomper();
};

}  // namespace quimby
