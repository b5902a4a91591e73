#pragma once
// Where things are drawn. Physics moves bodies in fixed steps while frames come at the
// screen's own rate, so a body is drawn between the poses of its last two steps; whatever
// hangs under a body (a sprite, a light, an emitter) is drawn with it. The renderers and the
// follow cameras use these; game logic keeps reading the simulated transforms.
#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace platform {

class Entity;
class Time;

// The part of a fixed step the game clock has run past the last step, 0..1.
float stepBlend(const Time& time);

// The entity's world pose as drawn: moved along with the nearest enabled Rigidbody2D among
// itself and its parents by that body's blend (see Rigidbody2D::drawnTransform), else its
// world transform.
Transform2D drawnTransform(const Entity& entity);
inline Vec2 drawnPosition(const Entity& entity) {
    return drawnTransform(entity).position;
}

}  // namespace platform
