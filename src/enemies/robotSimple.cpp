/*
 * Settles who dies when the robot is touched. start() caches the components on the same entity,
 * onTriggerEnter tells the hero from a shot and, for the hero, compares his strike flags with the
 * robot's weak sides. muerteRobot starts the death effects and schedules desaparezco, which
 * destroys the entity.
 */
#include "enemies/robotSimple.h"

#include "enemies/enemyTouch.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_system.h"
#include "player/PlayerMovement.h"

namespace quimby {

QUIMBY_COMPONENT(robotSimple, t) {
    QUIMBY_FIELDS(t, movimientoPadre, disparable, volador, arriba, abajo, player, anim, collider,
                  audio, particulas);
    QUIMBY_OPS(t, muerteRobot, desaparezco);
}

void robotSimple::start() {
    player = world().findFirst<PlayerMovement>();
    anim = getComponent<platform::Animator>();
    audio = getComponent<platform::AudioSource>();
    collider = getComponent<platform::BoxCollider>();
    particulas = getComponent<platform::ParticleSystem>();
}

bool robotSimple::robotDiesOnTouch(bool impactoTocho, bool cabezaTocha) const {
    // A robot with only `abajo` set, met by a hero with only cabezaTocha true, gives false, so the
    // hero dies.
    return (impactoTocho && abajo) || (cabezaTocha && arriba);
}

void robotSimple::onTriggerEnter(platform::Collider& other) {
    if (enemyTouch::touchedBy(other, "Player")) {
        player = world().findFirst<PlayerMovement>();
        if (!player) return;
        if (robotDiesOnTouch(player->impactoTocho, player->cabezaTocha))
            muerteRobot();
        else
            player->Muerte();
    } else if (disparable && enemyTouch::touchedBy(other, "disparo")) {
        muerteRobot();
    }
}

void robotSimple::muerteRobot() {
    if (particulas) particulas->play();
    if (movimientoPadre) enemyTouch::stopPathMover(*movimientoPadre);
    if (anim) anim->play(volador ? "robotVoladorMuere" : "robotSimpleMuere");
    // With the collider off, the dying robot cannot be touched again in the second before
    // desaparezco; the entity stays that long so animation and sound have time to play.
    if (collider) collider->setEnabled(false);
    invoke(kVanishDelay, [this] { desaparezco(); });
    if (audio) audio->play();
}

void robotSimple::desaparezco() {
    world().destroy(&entity());
}

}  // namespace quimby
