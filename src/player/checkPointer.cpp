/*
 * Registers checkPointer as a component without any fields or operations.
 */
#include "player/checkPointer.h"

#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(checkPointer, t) {}

}  // namespace quimby
