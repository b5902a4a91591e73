/*
 * Makes the hero jump from a coroutine that waits out one beat, then either spends the shield or
 * jumps, with planeando choosing between the glide and the ground form. funcionSalto enters the
 * same jump path with fromBeat false, and a trampoline sets the velocity directly. Neither touches
 * the coroutine, so extra jumps do not shift the beat.
 */
#include "abilities/jumpClock.h"

#include "abilities/protectorLogic.h"
#include "core/bonusManager.h"
#include "core/gameMANAGEMENT.h"
#include "level/bloquesCambiantes.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/frame_order.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "player/PlayerMovement.h"
#include "player/PlayerMovementTuning.h"
#include "player/heroAnimation.h"

namespace quimby {

using namespace playerTuning;

QUIMBY_COMPONENT(jumpClock, t) {
    QUIMBY_FIELDS(t, playerMovement, rb, saltoBloqueado, protector, gameManagement, bonusManager,
                  bloqueoBonus, bloqueoTocho, cambiantes, fuerzaOG);
    QUIMBY_OPS(t, funcionSalto, saltoPlaneador);
    // After bonusManager (-100), which must have set its flag before our start reads it.
    t.executionOrder(platform::frame_order::kJumpClock);
}

void jumpClock::start() {
    playerMovement = getComponent<PlayerMovement>();
    if (!rb) rb = getComponent<platform::Rigidbody2D>();
    if (playerMovement) {
        fuerzaOG = playerMovement->jumpingPower;
    } else {
        platform::logLine("jumpClock on '" + entity().name() +
                          "': no PlayerMovement on the same entity, the beat does nothing");
    }
    if (!rb)
        platform::logLine("jumpClock on '" + entity().name() +
                          "': no Rigidbody2D, the beat does nothing");
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();

    // beat() waits before it reads anything, so the references and bloqueoBonus set below are in
    // place by the first jump.
    startSequence(beat());

    bonusManager = world().findFirst<quimby::bonusManager>();
    cambiantes = world().findFirst<bloquesCambiantes>();
    bloqueoBonus = bonusManager ? bonusManager->saltoBloqueado : false;
}

// A beat is kHalfBeatsPerBeat half-beat waits in a row (1.5 s); the first jump comes one beat
// after start.
platform::Sequence jumpClock::halfBeat() {
    co_await platform::wait(kHalfBeat);
}

platform::Sequence jumpClock::beat() {
    while (true) {
        for (int i = 0; i < kHalfBeatsPerBeat; ++i) co_await halfBeat();
        // A dead hero skips the beat, but the loop keeps waiting, so the rhythm holds its phase.
        if (!playerMovement || !playerMovement->EstaVivo) continue;
        // The shield is tested before the blocks, so it is spent even on a beat that would not
        // have jumped.
        if (saltoBloqueado) {
            breakShield();
        } else if (!bloqueoBonus && !bloqueoTocho) {
            jump(true);
        }
    }
}

void jumpClock::breakShield() {
    protector = world().findFirst<protectorLogic>();
    if (protector) {
        protector->roto = true;
        if (protector->partcons) protector->partcons->stop();
    }
    // Cleared even when no protector is found; otherwise every later beat would be swallowed too.
    saltoBloqueado = false;
}

void jumpClock::jump(bool fromBeat) {
    if (!playerMovement || !rb) return;
    if (playerMovement->planeando) {
        glideJump(fromBeat);
    } else {
        groundJump(fromBeat);
    }
}

void jumpClock::glideJump(bool fromBeat) {
    PlayerMovement& pm = *playerMovement;
    pm.saltoPlaneo = true;
    rb->gravityScale = kGravity;
    // Dropping the old vertical speed first gives the impulse the same rise whether he was sinking
    // or climbing.
    rb->velocity.y = 0;
    rb->addImpulse({0, pm.jumpingPower});
    invoke(kGlideRise, [this] { saltoPlaneador(); });
    if (pm.sonido && !pm.dash2.empty()) pm.sonido->playOneShot(pm.dash2.front());
    // An immediate glide jump keeps the head-bump state of the moment.
    if (fromBeat) pm.golpeadoCabeza = false;
    if (pm.anim) pm.anim->play(heroAnimation::body::kFlyJumpMetal);
    countJump();
}

void jumpClock::groundJump(bool fromBeat) {
    PlayerMovement& pm = *playerMovement;
    pm.isFlying = false;
    rb->gravityScale = kGravity;
    rb->velocity.y = pm.jumpingPower;
    pm.isJumping = true;
    playRandomJumpClip();
    // A jump outside the beat ends here: it is not counted and leaves impactoTocho, cabezaTocha
    // and the changing blocks alone. A glide jump is counted either way.
    if (!fromBeat) return;
    pm.CreateDust();
    countJump();
    pm.impactoTocho = false;
    pm.cabezaTocha = false;
    if (cambiantes) cambiantes->cambiaColor();
}

void jumpClock::funcionSalto() {
    jump(false);
    // Restored only after the jump has used jumpingPower, so a caller can set another strength
    // beforehand and have it last for one jump.
    if (playerMovement) playerMovement->jumpingPower = fuerzaOG;
}

void jumpClock::saltoPlaneador() {
    if (playerMovement) playerMovement->saltoPlaneo = false;
    // Takes back the gravity glideJump switched on; the vertical velocity is left as it is.
    if (rb) rb->gravityScale = 0;
}

void jumpClock::onTriggerEnter(platform::Collider& other) {
    if (!other.entity().compareTag("trampolin")) return;
    // trampoline() dereferences playerMovement without a check of its own and relies on this one.
    if (!playerMovement || !playerMovement->EstaVivo) return;
    if (saltoBloqueado) {
        breakShield();
        return;
    }
    trampoline();
}

void jumpClock::trampoline() {
    if (!rb) return;
    PlayerMovement& pm = *playerMovement;
    // impactoTocho is only read here; the next ground jump on the beat clears it, so bounces
    // before then stay at kTrampolinePound.
    rb->velocity.y = pm.impactoTocho ? kTrampolinePound : kTrampolineBounce;
    pm.isFlying = false;
    rb->gravityScale = kGravity;
    pm.isJumping = true;
    playRandomJumpClip();
    pm.CreateDust();
    countJump();
}

void jumpClock::countJump() {
    if (gameManagement) gameManagement->saltosTotales += 1;
}

void jumpClock::playRandomJumpClip() {
    PlayerMovement& pm = *playerMovement;
    if (!pm.sonido || pm.jump.empty()) return;
    int i = platform::globalRandom().range(0, static_cast<int>(pm.jump.size()));
    pm.sonido->playOneShot(pm.jump[static_cast<std::size_t>(i)]);
}

}  // namespace quimby
