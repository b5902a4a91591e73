/*
 * Registers Light2D as a component, with the fields that can be set by name.
 */
#include "platform/render/light.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"

namespace platform {

QUIMBY_COMPONENT(Light2D, t) {
    QUIMBY_FIELDS(t, lightType, intensity, outerRadius, innerRadius, color);
}

}  // namespace platform
