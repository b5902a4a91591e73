#pragma once
// The damped approach of a follow camera on one axis, shared by its parts.
#include <cmath>

namespace platform {

// Part of the remaining gap closed in dt when `damping` seconds close 99% of it.
inline float catchUp(float dt, float damping) {
    if (!(damping > 0)) return 1;
    return 1 - std::pow(0.01f, dt / damping);
}

// Moves `camera` on one axis so that `wanted` lies within `dead` of it, damped.
inline float followAxis(float camera, float wanted, float dead, float dt, float damping) {
    float error = wanted - camera;
    float excess = std::fabs(error) - dead;
    if (excess <= 0) return camera;
    return camera + std::copysign(excess, error) * catchUp(dt, damping);
}

}  // namespace platform
