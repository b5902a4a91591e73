/*
 * Registers inputManager as a component type with an empty registration body.
 */
#include "core/inputManager.h"

#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(inputManager, t) {}

}  // namespace quimby
