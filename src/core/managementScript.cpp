/*
 * Registers managementScript as a component type and declares no fields for it.
 */
#include "core/managementScript.h"

#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(managementScript, t) {}

}  // namespace quimby
