/*
 * Marks the coin taken on the hero's first touch, starts whichever of sound, animation and
 * particles its entity has, and schedules its removal.
 */
#include "level/monedaLogic.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"

namespace quimby {

QUIMBY_COMPONENT(monedaLogic, t) {
    QUIMBY_FIELDS(t, pillado, anim, audio, particulas);
}

void monedaLogic::start() {
    anim = getComponent<platform::Animator>();
    audio = getComponent<platform::AudioSource>();
    particulas = getComponent<platform::ParticleSystem>();
}

void monedaLogic::onTriggerEnter(platform::Collider& other) {
    if (pillado || !other.entity().compareTag("Player")) return;
    // Set at once, because the coin remains for kLinger and would otherwise react to a second
    // touch in that time.
    pillado = true;
    if (audio) audio->play();
    if (anim) anim->play(kPillada);
    if (particulas) particulas->play();
    world().destroy(&entity(), kLinger);
}

}  // namespace quimby
