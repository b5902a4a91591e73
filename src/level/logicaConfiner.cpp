/*
 * Freezes its animators at start and runs them when the hero enters, while the entity megaDarkaro
 * is moved to the marker on the first entry only.
 */
#include "level/logicaConfiner.h"

#include "platform/animation/animator.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace quimby {

QUIMBY_COMPONENT(logicaConfiner, t) {
    QUIMBY_FIELDS(t, anims, megaDarkaro, posicion, retardo, activado);
    QUIMBY_OPS(t, pasaMega);
}

void logicaConfiner::setSpeeds(float speed) {
    for (auto& anim : anims)
        if (anim) anim->setSpeed(speed);
}

void logicaConfiner::start() {
    setSpeeds(0);
}

void logicaConfiner::pasaMega() {
    if (megaDarkaro && posicion) megaDarkaro->setPosition(posicion->position());
}

void logicaConfiner::onTriggerEnter(platform::Collider& other) {
    if (!other.entity().compareTag("Player")) return;
    setSpeeds(1);
    if (activado) return;
    if (retardo)
        invoke(kRetardo, [this] { pasaMega(); });
    else
        pasaMega();
    // Set already when the move is scheduled, so a second entry within the half second doesn't
    // schedule another.
    activado = true;
}

}  // namespace quimby
