/*
 * Waits for the hero to touch the trigger, reads the totem count from the game manager and, if it
 * is high enough, clears the barrier in one go: animation, collider, particles, sound and totem
 * pictures.
 */
#include "level/quitaHumos.h"

#include "core/gameMANAGEMENT.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace quimby {

QUIMBY_COMPONENT(quitaHumos, t) {
    QUIMBY_FIELDS(t, numeroTotems, particulasMuerte, collider, totems, totemEncendido, anim, audio,
                  pillado, gameManagement);
}

void quitaHumos::start() {
    anim = getComponent<platform::Animator>();
    if (anim) anim->setSpeed(0);
    audio = getComponent<platform::AudioSource>();
    pillado = false;
}

void quitaHumos::onTriggerEnter(platform::Collider& other) {
    if (pillado || !other.entity().compareTag("Player")) return;
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    // Returns before pillado is set, so a hero who comes short can try again: with numeroTotems 3,
    // a visit with 2 changes nothing and a later one with 3 clears it.
    if (!gameManagement || gameManagement->currentTotems < numeroTotems) return;
    pillado = true;
    if (anim) anim->setSpeed(1);
    if (collider) collider->setEnabled(false);
    if (particulasMuerte) particulasMuerte->stop();
    if (audio) audio->play();
    for (auto& renderer : totems)
        if (renderer) renderer->sprite = totemEncendido;
}

}  // namespace quimby
