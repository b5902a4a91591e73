/*
 * Copies the live virtual camera's centre and size onto this entity and its Camera each time
 * apply() runs. When the live one changes, it keeps the old view as a starting point and eases
 * towards the new one, whose values are read afresh on every call.
 */
#include "platform/render/camera_brain.h"

#include <algorithm>

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/virtual_camera.h"

namespace platform {

VirtualCamera* CameraBrain::liveCamera() const {
    auto* rs = world().system<RenderSystem>();
    return rs ? rs->liveVirtualCamera() : nullptr;
}

void CameraBrain::apply(float dt) {
    VirtualCamera* live = liveCamera();
    if (!live) return;
    Camera* camera = getComponent<Camera>();
    Vec2 center = live->viewCenter();
    float size = live->orthographicSize;
    if (live != last_) {
        // The first set-up is taken at once; later swaps blend when asked to.
        if (last_ && blendTime > 0) {
            // Starts from the view as it stands, so a swap in the middle of a blend does not jump.
            blendFrom_ = entity().position();
            blendFromSize_ = camera ? camera->orthographicSize : size;
            blendLeft_ = blendTime;
        } else {
            blendLeft_ = 0;
        }
        last_ = live;
    }
    if (blendLeft_ > 0) {
        blendLeft_ = std::max(0.0f, blendLeft_ - dt);
        float t = 1 - blendLeft_ / blendTime;
        // Smoothstep: with 1.5 of 2 seconds left, t goes from 0.25 to about 0.16.
        t = t * t * (3 - 2 * t);
        center = lerp(blendFrom_, center, t);
        size = lerp(blendFromSize_, size, t);
    }
    entity().setPosition(center);
    if (camera) camera->orthographicSize = size;
}

QUIMBY_COMPONENT(CameraBrain, t) {
    QUIMBY_FIELDS(t, blendTime);
}

}  // namespace platform
