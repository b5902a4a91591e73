#include "level/sierraGiratoria.h"

#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(sierraGiratoria, t) {
    QUIMBY_FIELDS(t, vivo);
}

}  // namespace quimby
