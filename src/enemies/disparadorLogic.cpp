/*
 * Drives a turret from two sides: trigger callbacks track whether the hero is in the area and turn
 * the barrel, while update() runs the firing clock and watches for death. They share `dentro` and
 * `cooldown`, and the clock advances only while the hero is inside and the turret lives. With
 * alwaysTrack, update() takes over both presence and aiming. Death schedules the entity's removal
 * once.
 */
#include "enemies/disparadorLogic.h"

#include <cmath>

#include "enemies/enemyTouch.h"
#include "enemies/muerteEnemigo.h"
#include "enemies/projectile.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "player/PlayerMovement.h"

namespace quimby {

QUIMBY_COMPONENT(disparadorLogic, t) {
    QUIMBY_FIELDS(t, sprite, disparoGo, puntaDisparo, muerteEnem);
    QUIMBY_FIELDS(t, tiempoDisparo).range(0.f, 600.f);
    QUIMBY_FIELDS(t, fuerzaDisparo, alwaysTrack, player, animDisparador, audio, dentro, cooldown);
    QUIMBY_OPS(t, Disparo, Muerte);
}

float disparadorLogic::turnedTowards(float rotation, platform::Vec2 from, platform::Vec2 target,
                                     float maxStep) {
    constexpr float kDegrees = 57.29577951308232f;
    // The 90 degrees are taken off because the barrel points along its local up axis: a target
    // straight above gives 90 - 90 = 0, one to the right gives -90.
    const float goal = std::atan2(target.y - from.y, target.x - from.x) * kDegrees - 90;
    // Brings the difference into -180 to 180 so the barrel takes the short way. From 80 to a goal
    // of -260 the difference is -340, which becomes 20.
    float delta = std::fmod(goal - rotation, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    if (std::fabs(delta) <= maxStep) return rotation + delta;
    return rotation + (delta > 0 ? maxStep : -maxStep);
}

void disparadorLogic::start() {
    player = world().findFirst<PlayerMovement>();
    if (sprite) animDisparador = sprite->getComponent<platform::Animator>();
    audio = getComponent<platform::AudioSource>();
}

bool disparadorLogic::dead() const {
    // A turret with no muerteEnem set never counts as dead.
    return muerteEnem && muerteEnem->muerto;
}

void disparadorLogic::update() {
    const float dt = static_cast<float>(world().time().deltaTime());
    if (cooldown < tiempoDisparo && dentro && !dead()) cooldown += dt;
    // At or past the period: a clock that lands on it exactly would otherwise never fire.
    if (cooldown >= tiempoDisparo && dentro && !dead()) Disparo();
    // dead() stays true on later frames, so dying_ keeps Muerte from being scheduled again on each
    // of them.
    if (dead() && !dying_) {
        dying_ = true;
        invoke(kVanishDelay, [this] { Muerte(); });
    }
    if (alwaysTrack) {
        if (player) {
            // Set on every frame, so leaving the trigger area clears it only until the next
            // update.
            dentro = true;
            aim(dt);
        } else {
            player = world().findFirst<PlayerMovement>();
        }
    }
}

void disparadorLogic::aim(float dt) {
    if (!sprite || !player) return;
    const float turned = turnedTowards(sprite->rotation(), sprite->position(),
                                       player->entity().position(), kTurnSpeed * dt);
    sprite->setRotation(turned);
}

void disparadorLogic::Disparo() {
    if (animDisparador) animDisparador->setTrigger(kDispara);
    if (audio) audio->play();
    if (disparoGo && player) {
        const platform::Vec2 at = puntaDisparo ? puntaDisparo->position() : entity().position();
        platform::Entity* copy = world().instantiate(disparoGo, at);
        projectile::launchTowards(*copy, entity().position(), player->entity().position(),
                                  fuerzaDisparo);
    }
    // Runs even when no shot was created, so a missing template or hero does not make the turret
    // trigger again on every frame.
    cooldown = 0;
}

void disparadorLogic::Muerte() {
    world().destroy(&entity());
}

void disparadorLogic::onTriggerEnter(platform::Collider& other) {
    if (!player) player = world().findFirst<PlayerMovement>();
    if (enemyTouch::touchedBy(other, "Player")) dentro = true;
}

void disparadorLogic::onTriggerStay(platform::Collider& other) {
    if (enemyTouch::touchedBy(other, "Player") && !dead())
        aim(static_cast<float>(world().time().deltaTime()));
}

void disparadorLogic::onTriggerExit(platform::Collider& other) {
    if (!enemyTouch::touchedBy(other, "Player")) return;
    dentro = false;
    cooldown = 0;
}

}  // namespace quimby
