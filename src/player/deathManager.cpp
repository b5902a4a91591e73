/*
 * Runs a death and the return from it in a single call. Touching a "Death" trigger calls Muerte,
 * which freezes the body, starts the death effects and goes straight on to Respawn, which frees
 * the body and moves the entity. EstaVivo is therefore false only while Muerte is running. Every
 * link is optional and skipped when empty.
 */
#include "player/deathManager.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "player/heroAnimation.h"

namespace quimby {

QUIMBY_COMPONENT(deathManager, t) {
    QUIMBY_FIELDS(t, EstaVivo, zonasRespawn, anim, sonido, muerte, rb, transition);
    QUIMBY_OPS(t, Muerte, Respawn);
}

void deathManager::awake() {
    EstaVivo = true;
}

void deathManager::onTriggerEnter(platform::Collider& other) {
    if (!other.entity().compareTag("Death")) return;
    EstaVivo = false;
    Muerte();
}

void deathManager::Muerte() {
    EstaVivo = false;
    if (anim) anim->setBool(heroAnimation::body::kDeath, true);
    if (sonido && muerte) sonido->playOneShot(muerte);
    if (rb) rb->setFreezeAll(true);
    // Respawn follows without a wait, so the kStart and kEnd triggers are both set within this
    // call.
    if (transition) transition->setTrigger(heroAnimation::deathTransition::kStart);
    Respawn();
}

void deathManager::Respawn() {
    EstaVivo = true;
    // Undoes the freeze made in Muerte. It comes before the respawn point check, so a carrier
    // without one can still move where it died.
    if (rb) rb->setConstraints(platform::RigidbodyConstraints::None);
    if (transition) transition->setTrigger(heroAnimation::deathTransition::kEnd);
    if (zonasRespawn.empty() || !zonasRespawn.front()) {
        platform::logLine("deathManager on '" + entity().name() +
                          "': zonasRespawn has no first respawn point, it stays where it died");
        return;
    }
    entity().setPosition(zonasRespawn.front()->position());
}

}  // namespace quimby
