/*
 * The hero's first contact sets the animator's trigger and starts the particles; detectado then
 * blocks later contacts and is not cleared here. The sound is left to volarSonido, which is
 * registered as an operation.
 */
#include "level/Pidgeon.h"

#include "level/setPieceHelpers.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"

namespace quimby {

QUIMBY_COMPONENT(Pidgeon, t) {
    QUIMBY_FIELDS(t, anim, audio, particulas, detectado);
    QUIMBY_OPS(t, volarSonido);
}

void Pidgeon::start() {
    anim = getComponent<platform::Animator>();
    audio = getComponent<platform::AudioSource>();
    // A system assigned beforehand is kept, and only an empty reference falls back to this
    // entity's own. Either one is stopped until the flight.
    if (!particulas) particulas = getComponent<platform::ParticleSystem>();
    if (particulas) particulas->stop();
}

void Pidgeon::onTriggerEnter(platform::Collider& other) {
    if (detectado || !setpieces::isHero(other)) return;
    if (anim) anim->setTrigger(kFlyTrigger);
    detectado = true;
    if (particulas) particulas->play();
}

void Pidgeon::volarSonido() {
    if (audio) audio->play();
}

}  // namespace quimby
