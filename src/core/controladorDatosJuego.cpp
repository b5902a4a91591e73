/*
 * Registers the component with no fields or operations of its own.
 */
#include "core/controladorDatosJuego.h"

#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(controladorDatosJuego, t) {}

}  // namespace quimby
