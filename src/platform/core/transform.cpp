/*
 * Converts points between a transform's local space and its parent's, and folds the two into one.
 */
#include "platform/core/transform.h"

#include <numbers>

namespace platform {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

Vec2 Transform2D::apply(Vec2 local) const {
    Vec2 s{local.x * scale.x, local.y * scale.y};
    // With scale (2, 1), rotation 90 and position (5, 0), local (1, 0) scales to (2, 0), turns to
    // (0, 2) and lands on (5, 2).
    float c = std::cos(rotation * kDegToRad), n = std::sin(rotation * kDegToRad);
    return {position.x + s.x * c - s.y * n, position.y + s.x * n + s.y * c};
}

Vec2 Transform2D::applyInverse(Vec2 parentPoint) const {
    Vec2 d = parentPoint - position;
    float c = std::cos(-rotation * kDegToRad), n = std::sin(-rotation * kDegToRad);
    // Undoes apply's steps in reverse order.
    Vec2 r{d.x * c - d.y * n, d.x * n + d.y * c};
    return {scale.x != 0 ? r.x / scale.x : 0, scale.y != 0 ? r.y / scale.y : 0};
}

Transform2D Transform2D::combinedWith(const Transform2D& parent) const {
    Transform2D world;
    world.position = parent.apply(position);
    world.rotation = rotation + parent.rotation;
    world.scale = {scale.x * parent.scale.x, scale.y * parent.scale.y};
    return world;
}

}  // namespace platform
