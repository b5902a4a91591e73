#include "core/bonusManager.h"

#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(bonusManager, t) {
    t.field("TipoBonus", &bonusManager::TipoBonus)
        .field("saltoBloqueado", &bonusManager::saltoBloqueado)
        .executionOrder(bonusManager::kExecutionOrder);
}

void bonusManager::start() {
    if (TipoBonus == tipoBonus::saltoBlock) saltoBloqueado = true;
}

}  // namespace quimby
