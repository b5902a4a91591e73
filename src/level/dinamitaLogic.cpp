/*
 * A touch sets cogido here and tengoTnt on the hero, and from then on update moves the stick along
 * with him. The two flags together tell what happened: tengoTnt gone while cogido still holds is a
 * throw, and tocoTechoTnt is an explosion on the spot. Both endings hide the picture and clear
 * cogido, but only a throw schedules Respawn.
 */
#include "level/dinamitaLogic.h"

#include "level/trapAnimation.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/sprite_renderer.h"
#include "player/PlayerMovement.h"

namespace quimby {

QUIMBY_COMPONENT(dinamitaLogic, t) {
    QUIMBY_FIELDS(t, dinamita, dinamitaGo, dinamitaAutoExplota, distanciaY, distanciaX,
                  posicionSpawn, player, target, collider, audio, anim, cogido);
    QUIMBY_OPS(t, Respawn);
}

void dinamitaLogic::start() {
    posicionSpawn = entity().position();
    collider = getComponent<platform::BoxCollider>();
    anim = getComponent<platform::Animator>();
    audio = getComponent<platform::AudioSource>();
}

void dinamitaLogic::onTriggerEnter(platform::Collider&) {
    if (!player) player = world().findFirst<PlayerMovement>();
    // tengoTnt limits the hero to one stick at a time, and a robotizado hero can't pick one up.
    if (!player || player->tengoTnt || player->robotizado) return;
    cogido = true;
    player->tengoTnt = true;
    if (collider) collider->setEnabled(false);
    if (audio) audio->play();
    if (anim) anim->setTrigger(trapAnimation::dynamite::kTaken);
}

// Needs a target; both callers test it first.
platform::Vec2 dinamitaLogic::spawnPoint() const {
    return target->position() + platform::Vec2{0, distanciaY};
}

void dinamitaLogic::update() {
    if (!target) target = world().findWithTag("Player");
    if (!player) player = world().findFirst<PlayerMovement>();

    if (cogido && target) {
        const bool flipped = player && player->renderPlayer && player->renderPlayer->flipX;
        // The stick sits on the side given by the hero's flipX: with him at (10, 2) it goes to
        // (10.51, 2.3), or to (9.49, 2.3) when flipped.
        distanciaX = flipped ? -kSide : kSide;
        entity().setPosition(target->position() + platform::Vec2{distanciaX, distanciaY});
        if (anim) anim->setTrigger(trapAnimation::dynamite::kGo);
    }

    // Tested before the throw and always returning, so one stick can't both explode and be thrown
    // in the same frame.
    if (player && player->tocoTechoTnt) {
        if (!cogido) return;
        if (dinamita) dinamita->setEnabled(false);
        cogido = false;
        if (target && dinamitaAutoExplota) world().instantiate(dinamitaAutoExplota, spawnPoint());
        return;
    }

    if (cogido && player && !player->tengoTnt) throwStick();
}

void dinamitaLogic::throwStick() {
    if (target && dinamitaGo) world().instantiate(dinamitaGo, spawnPoint());
    invoke(kRespawnDelay, [this] { Respawn(); });
    if (dinamita) dinamita->setEnabled(false);
    cogido = false;
}

void dinamitaLogic::Respawn() {
    // Moved home before the collider comes back on, so that it can't be picked up again at the
    // spot where it was thrown.
    entity().setPosition(posicionSpawn);
    if (collider) collider->setEnabled(true);
    if (dinamita) dinamita->setEnabled(true);
    if (anim) anim->setTrigger(trapAnimation::dynamite::kRespawn);
}

}  // namespace quimby
