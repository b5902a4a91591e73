/*
 * Arms the jump shield when the hero touches the pickup. The base class calls heroEntered from its
 * trigger handler and later brings the pickup back; this class raises saltoBloqueado on the jump
 * clock, makes the beat display follow that flag and starts the glow of the scene's
 * protectorLogic.
 */
#include "abilities/jumpProtector.h"

#include "abilities/jumpClock.h"
#include "abilities/jumpTimer.h"
#include "abilities/protectorLogic.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_system.h"

namespace quimby {

QUIMBY_COMPONENT(jumpProtector, t) {
    QUIMBY_FIELDS(t, tiempoReaparicion, audio, anim, particulas, activa, enMedio, cooldown);
    QUIMBY_OPS(t, ReactivarMecanica, DesactivarMecanica);
    QUIMBY_FIELDS(t, boxCollider, jumpClock, protector, jumptimer);
}

void jumpProtector::start() {
    respawningPotion::start();
    boxCollider = getComponent<platform::BoxCollider>();
}

void jumpProtector::heroEntered(platform::Collider&) {
    if (!activa) return;
    if (!jumpClock) jumpClock = world().findFirst<quimby::jumpClock>();
    // Leaving before DesactivarMecanica keeps the pickup active, so it isn't used up when there is
    // no clock to block.
    if (!jumpClock) return;
    jumptimer = world().findFirst<jumpTimer>();
    if (jumptimer && !jumptimer->bloquee) jumptimer->bloqueoUI();
    jumpClock->saltoBloqueado = true;
    DesactivarMecanica();
    protector = world().findFirst<protectorLogic>();
    if (protector && protector->partcons) protector->partcons->play();
}

}  // namespace quimby
