#include "enemies/muerteEnemigo.h"

#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(muerteEnemigo, t) {
    QUIMBY_FIELDS(t, muerto);
    QUIMBY_OPS(t, Muerte);
}

void muerteEnemigo::Muerte() {
    muerto = true;
}

}  // namespace quimby
