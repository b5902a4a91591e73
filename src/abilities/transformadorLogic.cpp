/*
 * Turns the hero into the robot when he enters the booth. The touch starts the booth's animation,
 * blocks the jump clock through bloqueoTocho and schedules transformacion after kTransformDelay.
 * The door, smoke and countdown methods are registered operations that play clips, and abrePuerta
 * also lifts the block. Update counts the cooldown and enables the booth's collider.
 */
#include "abilities/transformadorLogic.h"

#include "abilities/jumpClock.h"
#include "core/gameMANAGEMENT.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "player/PlayerMovement.h"
#include "player/playerCustom.h"

namespace quimby {

QUIMBY_COMPONENT(transformadorLogic, t) {
    QUIMBY_FIELDS(t, custom, player, gameManagement, jumpclock, cooldown);
    QUIMBY_FIELDS(t, tiempoCooldown).range(0.f, 600.f);
    QUIMBY_FIELDS(t, dentro, colliderPropio, anim, audioPrincipal, audioSecundario, clips);
    QUIMBY_OPS(t, transformacion, cierraPuerta, abrePuerta, humo, conteo);
}

// Looks up all four references again, even those already found; any may stay null, so users test
// them first.
void transformadorLogic::findReferences() {
    custom = world().findFirst<playerCustom>();
    player = world().findFirst<PlayerMovement>();
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>(true);
    jumpclock = world().findFirst<jumpClock>();
}

void transformadorLogic::start() {
    findReferences();
    colliderPropio = getComponent<platform::BoxCollider>();
    anim = getComponent<platform::Animator>();
    audioPrincipal = getComponent<platform::AudioSource>();
    dentro = false;
}

void transformadorLogic::onTriggerEnter(platform::Collider& other) {
    if (!other.entity().compareTag("Player")) return;
    // The hero of an attempt is spawned after the booth's start.
    if (!custom || !player || !gameManagement || !jumpclock) findReferences();
    // A hero who is already the robot doesn't start the booth.
    if (!player || player->robotizado) return;
    invoke(kTransformDelay, [this] { transformacion(); });
    if (anim) anim->setTrigger(kGo);
    // Stays set until abrePuerta clears it, so an animation that never calls abrePuerta would
    // leave the clock blocked.
    if (jumpclock) jumpclock->bloqueoTocho = true;
    dentro = true;
    cooldown = 0;
    if (colliderPropio) colliderPropio->setEnabled(false);
}

void transformadorLogic::onTriggerExit(platform::Collider&) {
    dentro = false;
}

void transformadorLogic::update() {
    // Time adds up only while dentro is false. With tiempoCooldown at 5, a count from 0 reaches
    // the limit after about five seconds, and the next lines hold it at 5.
    if (!dentro && cooldown <= tiempoCooldown)
        cooldown += static_cast<float>(world().time().deltaTime());
    if (cooldown >= tiempoCooldown || dentro) {
        cooldown = tiempoCooldown;
        if (colliderPropio) colliderPropio->setEnabled(true);
    }
}

void transformadorLogic::transformacion() {
    if (!player) return;
    PlayerMovement& pm = *player;
    // A missing animator, an index outside the list or an empty entry leaves the current
    // controller; robotizado changes all the same.
    const auto setAt = [&](int index) {
        if (!pm.anim || !custom || index < 0 ||
            static_cast<std::size_t>(index) >= custom->controllers.size())
            return;
        const auto& set = custom->controllers[static_cast<std::size_t>(index)];
        if (set) pm.anim->setController(set);
    };
    // Works as a toggle: a call on a robot hero turns him back, with the controller numbered by
    // the game manager's characterNumber, or 0 when there is no manager.
    if (!pm.robotizado) {
        setAt(playerCustom::kRobotSet);
        pm.robotizado = true;
        pm.ponerY();
    } else {
        setAt(gameManagement ? gameManagement->characterNumber : 0);
        pm.robotizado = false;
    }
}

// The callers pass fixed positions in clips: 0 door closing, 1 door opening, 2 smoke, 3 countdown.
// A gap in the list plays nothing.
void transformadorLogic::playClip(platform::AudioSource* source, std::size_t index) {
    if (source && index < clips.size() && clips[index]) source->playOneShot(clips[index]);
}

void transformadorLogic::cierraPuerta() {
    playClip(audioPrincipal.get(), 0);
}

void transformadorLogic::abrePuerta() {
    playClip(audioPrincipal.get(), 1);
    // The clock is released here, not in transformacion, so the hero is held until the door opens.
    if (jumpclock) jumpclock->bloqueoTocho = false;
}

void transformadorLogic::humo() {
    playClip(audioPrincipal.get(), 2);
}

void transformadorLogic::conteo() {
    // Uses the second source, which is set through the registered fields and not looked up at
    // start.
    playClip(audioSecundario.get(), 3);
}

}  // namespace quimby
