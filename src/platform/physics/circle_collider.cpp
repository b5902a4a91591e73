/*
 * Gives the circle its world box, its local piece for the simulation and the numbers that reveal a
 * change to it. geometryKey and sameShapeKey must agree on order, since one writes what the other
 * compares.
 */
#include "platform/physics/circle_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/entity.h"
#include "platform/physics/collider_fields.h"

namespace platform {

Bounds CircleCollider::bounds() const {
    Transform2D w = entity().worldTransform();
    // The larger axis counts and abs undoes mirroring: radius 0.5 under scale (2, -3) gives r =
    // 1.5.
    float r = radius * std::max(std::abs(w.scale.x), std::abs(w.scale.y));
    return {w.apply(offset), {r, r}};
}

void CircleCollider::localShapes(std::vector<LocalShape>& out) const {
    if (!shapeProblem().empty()) return;
    LocalShape circle;
    circle.kind = LocalShape::Kind::Circle;
    circle.center = offset;
    circle.radius = radius;
    out.push_back(std::move(circle));
}

void CircleCollider::geometryKey(std::vector<float>& key) const {
    key.insert(key.end(), {offset.x, offset.y, radius});
}

bool CircleCollider::sameShapeKey(std::span<const float> key) const {
    // The size test comes first, so indexes 5 to 7 exist when they are read.
    return key.size() == kSettingsKeySize + 3 && sameSettings(key) && key[5] == offset.x &&
           key[6] == offset.y && key[7] == radius;
}

std::string CircleCollider::shapeProblem() const {
    if (!std::isfinite(radius) || !std::isfinite(offset.x) || !std::isfinite(offset.y))
        return "radius and offset must be finite numbers";
    if (radius < 0.005f) return "radius must be at least 0.005";
    return "";
}

QUIMBY_COMPONENT(CircleCollider, t) {
    describeColliderFields(t);
    QUIMBY_FIELDS(t, radius);
}

}  // namespace platform
