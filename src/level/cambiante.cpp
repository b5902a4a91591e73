#include "level/cambiante.h"

#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(cambiante, t) {
    QUIMBY_FIELDS(t, colorCambiante);
}

}  // namespace quimby
