#pragma once
// A follow camera set-up. Its entity moves after the `follow` target: the target may roam a
// dead zone (fractions of the screen around the point screenX, screenY) without moving the
// view; outside it the view catches up with `damping` (seconds to close most of the gap on
// each axis; 0 is at once). It follows where the target is drawn (between physics steps), so
// the view moves as smoothly as the target does. With `holdHeightInAir` the view keeps the
// height of the ground the target last stood on while it jumps, and moves in the air only to
// keep it between the lines `airBandTop` and `airBandBottom`. A CameraConfiner on the same
// entity keeps the view inside a polygon, CameraNoise and ImpulseListener add shake. The
// CameraBrain on the main camera copies the highest-priority active virtual camera each frame.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/height_hold.h"
#include "platform/render/render_listed.h"

namespace platform {

class Entity;

class VirtualCamera : public RenderListed<VirtualCamera> {
  public:
    Ref<Entity> follow;
    Vec2 damping{1, 1};
    float deadZoneWidth = 0;   // 0..1 of the screen width
    float deadZoneHeight = 0;  // 0..1 of the screen height
    float screenX = 0.5f;      // where the target sits on the screen, 0..1 from the left
    float screenY = 0.5f;      // 0..1 from the top
    float lookahead = 0;       // seconds of the target's velocity to look ahead
    float orthographicSize = 5;
    int priority = 10;
    // A platformer's height: follow the target's height only while its body stands on
    // something (and always when it has no body); in the air hold the height of the ground it
    // left, so ordinary jumps do not bob the view.
    bool holdHeightInAir = false;
    // Lines of the screen (0..1 from the top) the target is kept between while the height is
    // held: rising above the top one or falling below the bottom one moves the view along.
    float airBandTop = 0.15f;
    float airBandBottom = 0.7f;

    void setFollow(Entity* target);
    Entity* followTarget() const { return follow.get(); }

    // Moves the entity to frame the target at once, without damping (after a spawn or swap).
    void snapToTarget();
    // One step of following, for a screen of aspect `aspect` (width / height): moves the
    // entity, confines it and works out this frame's view centre with its shake.
    void updateFollow(float dt, float aspect);
    // The view centre this frame: the entity, confined, plus noise and impulses.
    Vec2 viewCenter() const { return viewCenter_; }
    // Shake offset added this frame (noise and impulses).
    Vec2 shakeOffset() const { return shake_; }
    // Raised on every activation; the brain prefers the newest on equal priority.
    std::uint64_t activation() const { return listedOrder(); }

    void onEnable() override;

  private:
    Vec2 trackedPoint() const;
    HeightFraming heightFraming(float halfHeight) const;
    Vec2 previousTarget_;
    HeightHold height_;
    bool hasPrevious_ = false;
    bool snapped_ = false;
    Vec2 viewCenter_;
    Vec2 shake_;
};

}  // namespace platform
