/*
 * Plays the shield's burst and sound in the first update after roto is raised, then clears the
 * flag so that each break is shown once.
 */
#include "abilities/protectorLogic.h"

#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/render/particle_system.h"

namespace quimby {

QUIMBY_COMPONENT(protectorLogic, t) {
    QUIMBY_FIELDS(t, particulas, audio, roto, partcons);
}

void protectorLogic::start() {
    particulas = getComponent<platform::ParticleSystem>();
    audio = getComponent<platform::AudioSource>();
}

void protectorLogic::update() {
    if (!roto) return;
    if (particulas) particulas->play();
    if (audio) audio->play();
    roto = false;
}

}  // namespace quimby
