/*
 * Turns the touch of a shot into a death in two steps: Muerte marks the enemy and starts the
 * effects, and a timer calls destruye once they have had a second to play.
 */
#include "enemies/muerteEnemigo.h"

#include "enemies/enemyTouch.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/circle_collider.h"
#include "platform/render/particle_system.h"

namespace quimby {

QUIMBY_COMPONENT(muerteEnemigo, t) {
    QUIMBY_FIELDS(t, muerto, collider, anim, audio, particulas);
    QUIMBY_OPS(t, Muerte, destruye);
}

void muerteEnemigo::start() {
    anim = getComponent<platform::Animator>();
    audio = getComponent<platform::AudioSource>();
    particulas = getComponent<platform::ParticleSystem>();
    collider = getComponent<platform::CircleCollider>();
}

void muerteEnemigo::onTriggerEnter(platform::Collider& other) {
    if (enemyTouch::touchedBy(other, "disparo")) Muerte();
}

void muerteEnemigo::Muerte() {
    // Raised at once, so readers count the enemy as dead during the second its entity still
    // exists.
    muerto = true;
    if (particulas) particulas->play();
    if (anim) anim->play(kMuerte);
    // With its area off, the dying enemy is not touched by a further shot, which would start the
    // death and its timer again.
    if (collider) collider->setEnabled(false);
    if (audio) audio->play();
    invoke(kVanishDelay, [this] { destruye(); });
}

void muerteEnemigo::destruye() {
    world().destroy(&entity());
}

}  // namespace quimby
