/*
 * Makes the hero jump at once when he touches the potion, then moves him to its position and
 * restores his dash and flight. The base class supplies the touch and the respawn; heroEntered
 * does the rest through PlayerMovement and the jump clock. Nothing is changed or used up unless
 * both are found.
 */
#include "abilities/jumperPotion.h"

#include "abilities/jumpClock.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "player/PlayerMovement.h"
#include "player/heroAnimation.h"

namespace quimby {

namespace {
constexpr const char* kFullMeter = "Idle";  // the flight-time meter's state, full and still
}

QUIMBY_COMPONENT(jumperPotion, t) {
    QUIMBY_FIELDS(t, tiempoReaparicion, audio, anim, particulas, activa, enMedio, cooldown);
    QUIMBY_OPS(t, ReactivarMecanica, DesactivarMecanica);
    QUIMBY_FIELDS(t, fuerza).range(0.f, 100.f);
    QUIMBY_FIELDS(t, jumpClock, player);
}

void jumperPotion::heroEntered(platform::Collider& hero) {
    if (!activa) return;
    // The body that touched the potion is asked first; the scene search is only a fallback, and
    // the result is kept for later touches.
    if (!player) player = hero.entity().getComponent<PlayerMovement>();
    if (!player) player = world().findFirst<PlayerMovement>();
    if (!jumpClock) jumpClock = world().findFirst<quimby::jumpClock>();
    if (!player || !jumpClock) return;
    PlayerMovement& pm = *player;
    // Must come before funcionSalto, which makes the jump. A fuerza of 20 jumps with 20; 0 leaves
    // the hero's jumpingPower as it was.
    if (fuerza != 0) pm.jumpingPower = fuerza;
    // The clock puts jumpingPower back to the hero's own after this one jump.
    jumpClock->funcionSalto();
    DesactivarMecanica();
    pm.entity().setPosition(entity().position());
    pm.canDash = true;
    pm.Dashground = true;
    pm.canFly = true;
    pm.impactoTocho = false;
    pm.cabezaTocha = false;
    pm.tiempoVuelo = 1;
    if (pm.animDasheoUI) pm.animDasheoUI->play(heroAnimation::dashReady::kIdleApareceDash);
    if (pm.animFallTime) {
        pm.animFallTime->play(kFullMeter);
        // Speed 0 holds the meter still in its full state.
        pm.animFallTime->setSpeed(0);
        pm.animFallTime->setBool(heroAnimation::flightTime::kFalltime, true);
    }
}

}  // namespace quimby
