#include "level/bloquesCambiantes.h"

#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(bloquesCambiantes, t) {
    t.op("cambiaColor", &bloquesCambiantes::cambiaColor);
}

void bloquesCambiantes::cambiaColor() {}

}  // namespace quimby
