/*
 * Turns the content's bonus kind into the jump-blocking flag once, at start.
 */
#include "core/bonusManager.h"

#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(bonusManager, t) {
    QUIMBY_FIELDS(t, TipoBonus, saltoBloqueado);
    t.executionOrder(bonusManager::kExecutionOrder);
}

void bonusManager::start() {
    // Never clears the flag, so a true set by content survives under ninguno.
    if (TipoBonus == tipoBonus::saltoBlock) saltoBloqueado = true;
}

}  // namespace quimby
