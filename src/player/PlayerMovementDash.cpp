// The dash of PlayerMovement: the trigger test of each frame, the hold-back after the pause
// menu, and the burst itself (a level dash, or the robot's pound and up-thrust).
#include "menus/gameMenuManagement.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "player/PlayerMovement.h"
#include "player/PlayerMovementTuning.h"
#include "player/heroAnimation.h"

namespace quimby {

using namespace playerTuning;
using namespace heroAnimation;

void PlayerMovement::TryDash() {
    if (isDashing) dashSegundo = true;
}

void PlayerMovement::emptyFallTime() {
    if (!animFallTime) return;
    animFallTime->setSpeed(kIndicatorRunning);
    animFallTime->setTrigger(flightTime::kEmpty);
}

void PlayerMovement::dashTrigger() {
    if (paused() && vuelvoPorBoton) dasheoLevanta = false;

    const bool held = action(Impulsito).isPressed() || botonDashUI ||
                      (robotizado && (action(dashRobotizado).isPressed() || botonRobotizadoUI));
    // At or past the top of a jump, airborne, once per airborne period.
    if (held && !paused() && controlable && EstaVivo && canDash && Dashground && isJumping &&
        dasheoLevanta && !isGrounded && !vuelvoPorBoton && verticalVelocity() <= 0) {
        if (isFlying) {
            isFlying = false;
            if (anim) anim->setBool(body::kFlying, false);
            emptyFallTime();
        }
        if (isDashing) dashSegundo = true;
        startSequence(Dash());
    }
    dashReleaseAfterPause();
}

// A press that closed the pause menu must not dash or fly: the flags come back once the
// input that resumed the game has been let go.
void PlayerMovement::dashReleaseAfterPause() {
    const bool released =
        action(Impulsito).wasReleasedThisFrame() || !botonDashUI ||
        (robotizado && (action(dashRobotizado).inProgress() || botonRobotizadoUI));
    if (!released || !vuelvoPorBoton || !controlable || !EstaVivo) return;
    dasheoLevanta = true;
    vuelvoPorBoton = false;
    // The on-screen fly button still held keeps the flight back too.
    if (!botonVueloUI) flyLevanta = true;
}

void PlayerMovement::aimDashParticles() {
    const bool mirrored = renderPlayer && renderPlayer->flipX;
    // Particle directions are in world space: mirroring an effect turns its direction round.
    // The burst is mirrored with the hero; the normal puff is authored for a mirrored hero.
    if (dashParticle)
        dashParticle->direction = {mirrored ? -dashParticleDirection_.x : dashParticleDirection_.x,
                                   dashParticleDirection_.y};
    if (dashParticleNormal)
        dashParticleNormal->direction = {
            mirrored ? dashNormalDirection_.x : -dashNormalDirection_.x, dashNormalDirection_.y};
}

platform::Sequence PlayerMovement::Dash() {
    isDashing = false;
    const float savedGravity = rb ? rb->gravityScale : kGravity;
    if (tr) tr->setEmitting(false);

    canDash = false;
    Dashground = false;
    isDashing = true;
    setGravity(0);
    tengoTnt = false;

    const bool left = sr && sr->flipX;
    if (anim) anim->play(body::kDash);

    if (animDasheoUI && !animDasheoUI->isInState(dashReady::kDashAcabado))
        animDasheoUI->play(dashReady::kDashAcabado);
    if (animFallTime && !animFallTime->isInState(flightTime::kFalling) && !robotizado) {
        animFallTime->setSpeed(kIndicatorFrozen);
        animFallTime->setBool(flightTime::kFalltime, true);
    }

    aimDashParticles();
    if (robotizado) {
        if (dashParticle) dashParticle->startColor = kRobotDashColor;
        if (dashParticleNormal) dashParticleNormal->startColor = kRobotDashColor;
    }
    if (dashParticle) dashParticle->play();
    if (dashParticleNormal) dashParticleNormal->play();

    playRandom(robotizado ? dash2 : dash, sonido.get());

    if (rb) {
        if (!robotizado) {
            rb->velocity = {left ? -dashingPower : dashingPower, 0};
            dashingTime = kDashTime;
        } else if (action(Impulsito).inProgress() || botonDashUI) {
            rb->velocity = {0, -kRobotBurst};
            dashingTime = kRobotBurstTime;
            impactoTocho = true;
        } else if (action(dashRobotizado).inProgress() || botonRobotizadoUI) {
            rb->velocity = {0, kRobotBurst};
            dashingTime = kRobotBurstTime;
            cabezaTocha = true;
        }
        if (!robotizado && rb->velocity.y < 0) rb->velocity.y = 0;
        if (robotizado && rb->velocity.y <= 0) cabezaTocha = false;
    }
    if (tr) tr->setEmitting(true);

    co_await platform::wait(dashingTime);

    if (dashSegundo) {
        // The newer dash owns the trail, the gravity and isDashing.
        dashSegundo = false;
    } else {
        if (tr) tr->setEmitting(false);
        setGravity(savedGravity);
        isDashing = false;
        // The burst ends now: the next frame's physics runs before its update sets the
        // steering speed again, and would otherwise carry him one more step at dash speed.
        if (rb) rb->velocity.x = speed * horizontal;
    }

    co_await platform::wait(dashingCooldown);
    canDash = true;
}

}  // namespace quimby
