#pragma once
// Position, rotation (degrees, counter-clockwise) and scale of an entity relative to its parent.
#include "platform/core/math.h"

namespace platform {

struct Transform2D {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};

    // Maps a point of this transform's local space into its parent's space.
    Vec2 apply(Vec2 local) const;
    // The inverse of apply (scale 0 axes map to 0).
    Vec2 applyInverse(Vec2 parentPoint) const;
    // This transform followed by its parent's: the world transform of a child.
    Transform2D combinedWith(const Transform2D& parent) const;
};

}  // namespace platform
