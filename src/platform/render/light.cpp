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
    t.field("lightType", &Light2D::lightType)
        .field("intensity", &Light2D::intensity)
        .field("outerRadius", &Light2D::outerRadius)
        .field("innerRadius", &Light2D::innerRadius)
        .field("color", &Light2D::color);
}

}  // namespace platform
