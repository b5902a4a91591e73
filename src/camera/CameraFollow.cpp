/*
 * Moves a camera entity after another entity, leaving it still while the target stays within a
 * dead zone. start sizes that zone from the main camera's view, and fixedUpdate then feeds both
 * positions through step, which has no state of its own. Following needs only followObject; a
 * missing camera or body is logged and nothing more.
 */
#include "camera/CameraFollow.h"

#include <cmath>

#include "camera/sceneCameras.h"
#include "platform/core/log.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace quimby {

QUIMBY_COMPONENT(CameraFollow, t) {
    QUIMBY_FIELDS(t, followObject, followOffset, threshold, speed, rb);
}

platform::Vec2 CameraFollow::deadZone(platform::Vec2 pixels, float size, platform::Vec2 offset) {
    // Orthographic size is half the view's height, so the half width follows from the pixel ratio:
    // 1920x1080 at size 5 gives about 8.89 by 5, and an offset of (3, 1) leaves a zone of about
    // 5.89 by 4. A zero pixel height would divide by zero, hence the check.
    const float halfWidth = pixels.y > 0 ? pixels.x * size / pixels.y : 0;
    return {halfWidth - offset.x, size - offset.y};
}

platform::Vec2 CameraFollow::step(platform::Vec2 from, platform::Vec2 target,
                                  platform::Vec2 threshold, float maxStep) {
    // Equality counts as outside: an entity exactly at the edge already pulls the camera.
    const platform::Vec2 goal{std::abs(from.x - target.x) >= threshold.x ? target.x : from.x,
                              std::abs(from.y - target.y) >= threshold.y ? target.y : from.y};
    // Each axis is judged alone. From (0, 0) to a target at (5, 1) with threshold (4, 2), the goal
    // is (5, 0); with maxStep 0.5 the result is (0.5, 0).
    const platform::Vec2 gap{goal.x - from.x, goal.y - from.y};
    const float distance = std::sqrt(gap.x * gap.x + gap.y * gap.y);
    // A goal within reach is taken exactly, so the camera cannot overshoot. The zero test also
    // keeps a negative maxStep from leading to a division by zero below.
    if (distance <= maxStep || distance == 0) return goal;
    const float k = maxStep / distance;
    return {from.x + gap.x * k, from.y + gap.y * k};
}

void CameraFollow::start() {
    platform::Camera* camera = findMainCamera(world());
    if (camera) {
        threshold = deadZone({camera->pixelWidth(), camera->pixelHeight()},
                             camera->orthographicSize, followOffset);
    } else {
        platform::logLine("CameraFollow on '" + entity().name() +
                          "': no main camera to size the dead zone; threshold stays as set");
    }
    if (!followObject) {
        platform::logLine("CameraFollow on '" + entity().name() + "': followObject is empty");
        return;
    }
    rb = followObject->getComponent<platform::Rigidbody2D>();
    if (!rb)
        platform::logLine("CameraFollow on '" + entity().name() + "': followObject '" +
                          followObject->name() + "' has no Rigidbody2D");
}

void CameraFollow::fixedUpdate() {
    if (!followObject) return;
    const float maxStep = speed * static_cast<float>(world().time().deltaTime());
    entity().setPosition(step(entity().position(), followObject->position(), threshold, maxStep));
}

}  // namespace quimby
