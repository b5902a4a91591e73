#include "abilities/respawningPotion.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/entity.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"

namespace quimby {

void respawningPotion::start() {
    audio = getComponent<platform::AudioSource>();
    // The picture (and its animator) may sit on a child, so the bobbing leaves the root where
    // the level placed it.
    anim = getComponent<platform::Animator>();
    if (!anim) anim = entity().getComponentInChildren<platform::Animator>();
    particulas = getComponent<platform::ParticleSystem>();
}

void respawningPotion::update() {
    if (activa || enMedio || cooldown) return;
    cooldown = true;
    invoke(tiempoReaparicion, [this] { ReactivarMecanica(); });
}

void respawningPotion::ReactivarMecanica() {
    cooldown = false;
    // Still inside: the next frame schedules the return again.
    if (enMedio) return;
    if (anim) anim->setTrigger(kBack);
    activa = true;
    reactivated();
}

void respawningPotion::DesactivarMecanica() {
    if (anim) anim->setTrigger(kTaken);
    if (particulas) particulas->play();
    if (audio) audio->play();
    activa = false;
}

void respawningPotion::onTriggerEnter(platform::Collider& other) {
    if (!other.entity().compareTag("Player")) return;
    // Inside from the touch on, so the return waits for him to leave even before the first stay.
    enMedio = true;
    heroEntered(other);
}

void respawningPotion::onTriggerStay(platform::Collider& other) {
    if (other.entity().compareTag("Player")) enMedio = true;
}

void respawningPotion::onTriggerExit(platform::Collider& other) {
    if (other.entity().compareTag("Player")) enMedio = false;
}

}  // namespace quimby
