#pragma once
// A follower with a dead zone: its entity (a camera) stands still while the followed entity
// stays near the middle of the view and heads for it at a fixed speed once it leaves.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {
class Camera;
class Rigidbody2D;
}  // namespace platform

namespace quimby {

class CameraFollow : public platform::Component {
  public:
    platform::Ref<platform::Entity> followObject;  // content; must carry a physics body
    platform::Vec2 followOffset;                   // margins taken off half the view
    platform::Vec2 threshold;                      // dead zone half size, computed at start
    float speed = 3;                               // world units per second
    platform::Ref<platform::Rigidbody2D> rb;

    void start() override;
    void fixedUpdate() override;

    // The dead zone's half size for a view of `pixels` and orthographic size `size`.
    static platform::Vec2 deadZone(platform::Vec2 pixels, float size, platform::Vec2 offset);
    // One step from `from` after `target` by at most `maxStep`, with dead zone `threshold`.
    static platform::Vec2 step(platform::Vec2 from, platform::Vec2 target, platform::Vec2 threshold,
                               float maxStep);
};

}  // namespace quimby
