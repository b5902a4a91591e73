#include "platform/render/light.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"

namespace platform {

void Light2D::onEnable() {
    if (auto* rs = world().system<RenderSystem>()) rs->attach(this);
}

void Light2D::onDisable() {
    if (auto* rs = world().system<RenderSystem>()) rs->detach(this);
}

QUIMBY_COMPONENT(Light2D, t) {
    QUIMBY_FIELDS(t, lightType, intensity, outerRadius, innerRadius, color);
}

}  // namespace platform
