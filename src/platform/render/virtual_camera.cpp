#include "platform/render/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/camera_confiner.h"
#include "platform/render/camera_noise.h"
#include "platform/render/impulse_source.h"
#include "platform/render/render_system.h"

namespace platform {

namespace {

// Part of the remaining gap closed in dt when `damping` seconds close 99% of it.
float catchUp(float dt, float damping) {
    if (!(damping > 0)) return 1;
    return 1 - std::pow(0.01f, dt / damping);
}

// Moves `camera` on one axis so that `wanted` lies within `dead` of it, damped.
float followAxis(float camera, float wanted, float dead, float dt, float damping) {
    float error = wanted - camera;
    float excess = std::fabs(error) - dead;
    if (excess <= 0) return camera;
    return camera + std::copysign(excess, error) * catchUp(dt, damping);
}

}  // namespace

void VirtualCamera::setFollow(Entity* target) {
    follow = target;
    hasPrevious_ = false;
}

Vec2 VirtualCamera::trackedPoint() const {
    Entity* target = follow.get();
    return target ? target->position() : entity().position();
}

void VirtualCamera::snapToTarget() {
    snapped_ = false;
}

void VirtualCamera::updateFollow(float dt, float aspect) {
    float halfH = std::max(orthographicSize, 1e-3f);
    float halfW = halfH * (aspect > 0 ? aspect : 1);
    Vec2 camera = entity().position();
    if (Entity* target = follow.get()) {
        Vec2 point = target->position();
        Vec2 ahead = point;
        if (hasPrevious_ && lookahead > 0 && dt > 0)
            ahead += (point - previousTarget_) * (lookahead / dt);
        previousTarget_ = point;
        hasPrevious_ = true;
        // The camera centre that puts the target at (screenX, screenY).
        Vec2 wanted{ahead.x - (screenX - 0.5f) * 2 * halfW, ahead.y + (screenY - 0.5f) * 2 * halfH};
        if (!snapped_) {
            camera = wanted;
        } else {
            camera.x = followAxis(camera.x, wanted.x, std::max(0.0f, deadZoneWidth) * halfW, dt,
                                  damping.x);
            camera.y = followAxis(camera.y, wanted.y, std::max(0.0f, deadZoneHeight) * halfH, dt,
                                  damping.y);
        }
    }
    snapped_ = true;
    if (auto* confiner = getComponent<CameraConfiner>(); confiner && confiner->enabled())
        camera = confiner->confine(camera, {halfW, halfH});
    if (!(camera == entity().position())) entity().setPosition(camera);
    shake_ = {};
    if (auto* noise = getComponent<CameraNoise>(); noise && noise->enabled())
        shake_ += noise->advance(dt);
    if (auto* impulses = getComponent<ImpulseListener>(); impulses && impulses->enabled())
        shake_ += impulses->advance(dt);
    viewCenter_ = camera + shake_;
}

void VirtualCamera::onEnable() {
    if (auto* rs = world().system<RenderSystem>()) rs->attach(this);
    viewCenter_ = entity().position();
}

void VirtualCamera::onDisable() {
    if (auto* rs = world().system<RenderSystem>()) rs->detach(this);
}

QUIMBY_COMPONENT(VirtualCamera, t) {
    QUIMBY_FIELDS(t, follow, damping, deadZoneWidth, deadZoneHeight, screenX, screenY, lookahead,
                  orthographicSize, priority);
    QUIMBY_OPS(t, snapToTarget);
}

}  // namespace platform
