/*
 * Starts an animation once by keeping the flag on the game manager instead of on this component,
 * so other instances that find the same manager see it set. All the work happens in awake.
 */
#include "menus/circuleiro.h"

#include "core/gameMANAGEMENT.h"
#include "menus/menuAnimation.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace quimby {

QUIMBY_COMPONENT(circuleiro, t) {
    t.executionOrder(circuleiro::kExecutionOrder);
    QUIMBY_FIELDS(t, gameManagement, anim);
}

void circuleiro::awake() {
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    anim = getComponent<platform::Animator>();
    // With no manager there is no flag to consult, so the animation is left alone.
    if (!gameManagement) {
        platform::logLine("circuleiro on '" + entity().name() + "': no game manager");
        return;
    }
    if (gameManagement->activadoCirculo) return;
    if (anim) anim->setTrigger(menuAnimation::circle::kDale);
    gameManagement->activadoCirculo = true;
}

}  // namespace quimby
