/*
 * Swaps the animator's controller for the one at index characterNumber in controllers. All the
 * work happens once, in awake, so a number changed later has no effect on this component's hero
 * until another awake. When something is missing the reason is logged and the animator keeps the
 * set it has.
 */
#include "player/playerCustom.h"

#include <string>

#include "core/gameMANAGEMENT.h"
#include "platform/animation/animator.h"
#include "platform/core/frame_order.h"
#include "platform/core/log.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace quimby {

QUIMBY_COMPONENT(playerCustom, t) {
    QUIMBY_FIELDS(t, gameManagement, anim, controllers);
    // After the animator, so that the skin replaces the template's own set.
    t.executionOrder(platform::frame_order::kPlayerCustom);
}

void playerCustom::awake() {
    anim = getComponent<platform::Animator>();
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>(true);
    if (!anim || !gameManagement) {
        platform::logLine("playerCustom on '" + entity().name() +
                          "': needs an Animator on its entity and a game manager; the skin stays");
        return;
    }
    const int skin = gameManagement->characterNumber;
    // The tests run left to right: the sign and the size are checked before the entry is read.
    // With 23 sets, 0 to 22 pass if their entry is filled, while -1 and 23 are logged.
    if (skin < 0 || static_cast<std::size_t>(skin) >= controllers.size() ||
        !controllers[static_cast<std::size_t>(skin)]) {
        platform::logLine("playerCustom on '" + entity().name() + "': controllers has no set " +
                          std::to_string(skin) + " for characterNumber; the skin stays");
        return;
    }
    anim->setController(controllers[static_cast<std::size_t>(skin)]);
}

}  // namespace quimby
