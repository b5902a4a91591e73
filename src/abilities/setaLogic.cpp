/*
 * Holds the mushroom's waking animation frozen until the hero's first touch, then lets it run with
 * particles and sound. The flag entre makes later touches do nothing.
 */
#include "abilities/setaLogic.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"

namespace quimby {

QUIMBY_COMPONENT(setaLogic, t) {
    QUIMBY_FIELDS(t, Anim, audio, particulas, entre);
}

void setaLogic::start() {
    Anim = getComponent<platform::Animator>();
    if (!Anim) Anim = entity().getComponentInChildren<platform::Animator>();
    audio = getComponent<platform::AudioSource>();
    particulas = getComponent<platform::ParticleSystem>();
    // Asleep: the waking animation held at its first frame.
    if (Anim) {
        Anim->play(kActivaSeta, 0);
        // Speed 0 freezes the state just chosen; onTriggerEnter has to set it back to 1 or the
        // waking would never be seen.
        Anim->setSpeed(0);
    }
    // Keeps spores from showing before the mushroom is touched.
    if (particulas) particulas->stop();
}

void setaLogic::onTriggerEnter(platform::Collider& other) {
    if (entre || !other.entity().compareTag("Player")) return;
    entre = true;
    if (Anim) {
        // Starts again from time 0, so the waking plays in full.
        Anim->play(kActivaSeta, 0);
        Anim->setSpeed(1);
    }
    if (particulas) particulas->play();
    if (audio) audio->play();
}

}  // namespace quimby
