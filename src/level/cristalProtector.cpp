/*
 * The first shot starts the breaking animation, turns the collider off, sets roto and schedules
 * the removal. Particles and sound wait for daleParticulas.
 */
#include "level/cristalProtector.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_system.h"

namespace quimby {

QUIMBY_COMPONENT(cristalProtector, t) {
    QUIMBY_FIELDS(t, particulas, anim, roto, collider, audio);
    QUIMBY_OPS(t, daleParticulas);
}

void cristalProtector::start() {
    collider = getComponent<platform::BoxCollider>();
    audio = getComponent<platform::AudioSource>();
}

void cristalProtector::onTriggerEnter(platform::Collider& other) {
    if (roto || !other.entity().compareTag("disparo")) return;
    if (anim) anim->play(kBreakState);
    if (collider) collider->setEnabled(false);
    // Set at once, while the entity still exists for another second: estructuraLogic reads it to
    // count this crystal as broken, and a second shot is ignored.
    roto = true;
    world().destroy(&entity(), kRemoveDelay);
}

void cristalProtector::daleParticulas() {
    if (particulas) particulas->play();
    if (audio) audio->play();
}

}  // namespace quimby
