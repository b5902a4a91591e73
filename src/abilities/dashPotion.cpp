#include "abilities/dashPotion.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "player/PlayerMovement.h"

namespace quimby {

QUIMBY_COMPONENT(dashPotion, t) {
    QUIMBY_FIELDS(t, tiempoReaparicion, audio, anim, particulas, activa, enMedio, cooldown);
    QUIMBY_OPS(t, ReactivarMecanica, DesactivarMecanica);
    QUIMBY_FIELDS(t, player, noTiene, entro);
}

void dashPotion::heroEntered(platform::Collider& hero) {
    if (entro) return;
    if (activa) {
        if (!player) player = hero.entity().getComponent<PlayerMovement>();
        if (!player) player = world().findFirst<PlayerMovement>();
    }
    if (activa && player) {
        PlayerMovement& pm = *player;
        noTiene = !pm.canDash;
        DesactivarMecanica();
        pm.entity().setPosition(entity().position());
        pm.TryDash();
        if (noTiene) {
            // Two potions in a row: the second dash starts afresh instead of racing the first.
            // The cut dash would have taken back the second-dash mark TryDash just set, so it is
            // taken back here; left set, the new dash would never end.
            for (dashPotion* other : world().findAll<dashPotion>()) {
                if (other->dashSequence_ == 0) continue;
                pm.stopSequence(other->dashSequence_);
                other->dashSequence_ = 0;
                pm.dashSegundo = false;
            }
        }
        dashSequence_ = pm.startSequence(pm.Dash());
        if (!noTiene) {
            pm.canDash = true;
            pm.Dashground = true;
        }
    }
    entro = true;
}

}  // namespace quimby
