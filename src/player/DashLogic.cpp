/*
 * Registers DashLogic with its one field and looks up the PlayerMovement beside it.
 */
#include "player/DashLogic.h"

#include "platform/core/registry.h"
#include "player/PlayerMovement.h"

namespace quimby {

QUIMBY_COMPONENT(DashLogic, t) {
    QUIMBY_FIELDS(t, playermovement);
}

void DashLogic::start() {
    playermovement = getComponent<PlayerMovement>();
}

}  // namespace quimby
