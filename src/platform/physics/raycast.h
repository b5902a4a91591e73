#pragma once
// Ray casts against the colliders of the simulation. Trigger areas are never hit.
#include <optional>

#include "platform/core/math.h"
#include "platform/physics/layer_mask.h"

namespace platform {

class Collider;
class World;

struct RaycastHit {
    Vec2 point;          // world space
    Vec2 normal;         // the surface's normal at the point
    float distance = 0;  // from the origin along the ray
    Collider* collider = nullptr;

    bool hit() const { return collider != nullptr; }
    explicit operator bool() const { return hit(); }
};

// The nearest hit within `distance` along `direction` (any length) among colliders on the
// layers of `mask` (without one: the physics system's default, every layer of the content
// but "Ignore Raycast"). Nothing when the world has no physics system.
std::optional<RaycastHit> raycast(World& world, Vec2 origin, Vec2 direction, float distance,
                                  LayerMask mask);
std::optional<RaycastHit> raycast(World& world, Vec2 origin, Vec2 direction, float distance);

}  // namespace platform
