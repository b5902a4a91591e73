/*
 * Plays the particle system on its own entity whenever the registered operation
 * particulillasRomper is called.
 */
#include "level/bloqueRompible2.h"

#include "platform/core/registry.h"
#include "platform/render/particle_system.h"

namespace quimby {

QUIMBY_COMPONENT(bloqueRompible2, t) {
    QUIMBY_FIELDS(t, particulaspetan);
    QUIMBY_OPS(t, particulillasRomper);
}

void bloqueRompible2::particulillasRomper() {
    // Fetched at each call because there is no start, replacing any reference set earlier.
    particulaspetan = getComponent<platform::ParticleSystem>();
    if (particulaspetan) particulaspetan->play();
}

}  // namespace quimby
