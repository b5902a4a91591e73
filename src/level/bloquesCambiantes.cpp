#include "level/bloquesCambiantes.h"

#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(bloquesCambiantes, t) {
    QUIMBY_OPS(t, cambiaColor);
}

void bloquesCambiantes::cambiaColor() {}

}  // namespace quimby
