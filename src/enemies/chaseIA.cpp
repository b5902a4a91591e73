/*
 * Registers chaseIA as a component type and declares no fields for it.
 */
#include "enemies/chaseIA.h"

#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(chaseIA, t) {}

}  // namespace quimby
