/*
 * Moves the camera's entity after its target and derives the view centre. updateFollow works out
 * the wanted centre from where the target is drawn, jumps or eases to it, confines the result and
 * stores it in the entity. Noise and impulses go only into viewCenter_, so shake does not feed
 * back into the next step. The first update, or the one after snapToTarget, jumps; setFollow alone
 * does not ask for a jump.
 */
#include "platform/render/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/drawn_pose.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera_confiner.h"
#include "platform/render/camera_noise.h"
#include "platform/render/follow_axis.h"
#include "platform/render/impulse_source.h"
#include "platform/render/render_system.h"

namespace platform {

namespace {

// Whether the target stands on something; a target without a body is always followed.
bool standing(const Entity& target) {
    const Rigidbody2D* body = target.getComponent<Rigidbody2D>();
    return !body || !body->isActiveAndEnabled() || body->isSupported();
}

}  // namespace

void VirtualCamera::setFollow(Entity* target) {
    follow = target;
    // Without this the lookahead would read the distance between the old and the new target as
    // speed.
    hasPrevious_ = false;
    height_.reset();
}

Vec2 VirtualCamera::trackedPoint() const {
    Entity* target = follow.get();
    return target ? drawnPosition(*target) : entity().position();
}

HeightFraming VirtualCamera::heightFraming(float halfHeight) const {
    HeightFraming f;
    float top = clamp01(airBandTop), bottom = std::max(top, clamp01(airBandBottom));
    f.offset = (screenY - 0.5f) * 2 * halfHeight;
    f.above = (0.5f - top) * 2 * halfHeight;
    f.below = (bottom - 0.5f) * 2 * halfHeight;
    f.deadZone = std::max(0.0f, deadZoneHeight) * halfHeight;
    f.damping = damping.y;
    return f;
}

void VirtualCamera::snapToTarget() {
    // This only requests the jump; the entity moves in the next updateFollow.
    snapped_ = false;
}

void VirtualCamera::updateFollow(float dt, float aspect) {
    float halfH = std::max(orthographicSize, 1e-3f);
    float halfW = halfH * (aspect > 0 ? aspect : 1);
    Vec2 camera = entity().position();
    if (Entity* target = follow.get()) {
        Vec2 point = drawnPosition(*target);
        Vec2 ahead = point;
        // Movement over dt is the velocity: 0.1 units in 0.02 seconds with a lookahead of 0.5 aims
        // 2.5 units ahead.
        if (hasPrevious_ && lookahead > 0 && dt > 0)
            ahead += (point - previousTarget_) * (lookahead / dt);
        previousTarget_ = point;
        hasPrevious_ = true;
        // The camera centre that puts the target at (screenX, screenY).
        Vec2 wanted{ahead.x - (screenX - 0.5f) * 2 * halfW, ahead.y + (screenY - 0.5f) * 2 * halfH};
        if (!snapped_) {
            camera = wanted;
            if (holdHeightInAir) camera.y = height_.frame(point.y, heightFraming(halfH));
        } else {
            camera.x = followAxis(camera.x, wanted.x, std::max(0.0f, deadZoneWidth) * halfW, dt,
                                  damping.x);
            // The held height works from point.y and not ahead.y, so lookahead does not shift the
            // view vertically in this mode.
            if (holdHeightInAir)
                camera.y =
                    height_.step(camera.y, point.y, standing(*target), heightFraming(halfH), dt);
            else
                camera.y = followAxis(camera.y, wanted.y, std::max(0.0f, deadZoneHeight) * halfH,
                                      dt, damping.y);
        }
    }
    // Set even without a target, so one assigned later is approached with damping unless
    // snapToTarget is called.
    snapped_ = true;
    if (auto* confiner = getComponent<CameraConfiner>(); confiner && confiner->enabled())
        camera = confiner->confine(camera, {halfW, halfH});
    // The confined centre is what gets stored, so the next step eases from there and not from a
    // point outside the bounds.
    if (!(camera == entity().position())) entity().setPosition(camera);
    shake_ = {};
    if (auto* noise = getComponent<CameraNoise>(); noise && noise->enabled())
        shake_ += noise->advance(dt);
    if (auto* impulses = getComponent<ImpulseListener>(); impulses && impulses->enabled())
        shake_ += impulses->advance(dt);
    viewCenter_ = camera + shake_;
}

void VirtualCamera::onEnable() {
    RenderListed::onEnable();
    // Gives viewCenter a usable value before the first updateFollow.
    viewCenter_ = entity().position();
}

QUIMBY_COMPONENT(VirtualCamera, t) {
    QUIMBY_FIELDS(t, follow, damping, deadZoneWidth, deadZoneHeight, screenX, screenY, lookahead,
                  orthographicSize, priority, holdHeightInAir, airBandTop, airBandBottom);
    QUIMBY_OPS(t, snapToTarget);
}

}  // namespace platform
