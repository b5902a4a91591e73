#include "platform/render/height_hold.h"

#include <cmath>

#include "platform/render/follow_axis.h"

namespace platform {

namespace {

// Closer than this to its aim, a settling view counts as arrived.
constexpr float kArrived = 0.01f;

}  // namespace

float HeightHold::frame(float targetY, const HeightFraming& framing) {
    ground_ = targetY;
    known_ = true;
    settling_ = false;
    return ground_ + framing.offset;
}

float HeightHold::step(float cameraY, float targetY, bool standing, const HeightFraming& framing,
                       float dt) {
    if (!known_ || standing) {
        ground_ = targetY;
        known_ = true;
        settling_ = true;
    }
    float aim = ground_ + framing.offset;
    float y = cameraY;
    if (settling_) {
        y = followAxis(cameraY, aim, framing.deadZone, dt, framing.damping);
        if (!standing && std::fabs(y - aim) <= framing.deadZone + kArrived) settling_ = false;
    }
    float kept = y;
    if (targetY > y + framing.above) kept = targetY - framing.above;
    if (targetY < y - framing.below) kept = targetY + framing.below;
    // Once the target has taken the view along, the air move to the old ground is over.
    if (kept != y) settling_ = false;
    return kept;
}

}  // namespace platform
