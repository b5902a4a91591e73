/*
 * Turns a box's size and offset into a world-space extent, an unscaled four-corner polygon, and
 * four floats for a key that shows whether the shape changed. A box with a shape problem gives no
 * polygon.
 */
#include "platform/physics/box_collider.h"

#include <cmath>

#include "platform/core/entity.h"
#include "platform/physics/collider_fields.h"

namespace platform {

namespace {
constexpr float kMinSize = 0.01f;  // Box2D welds corners closer than 0.0025
}

Bounds BoxCollider::bounds() const {
    Transform2D w = entity().worldTransform();
    Vec2 h{std::abs(size.x * 0.5f * w.scale.x), std::abs(size.y * 0.5f * w.scale.y)};
    float r = w.rotation * 3.14159265358979f / 180.0f;
    // Half extents of the turned box: 1 by 0.5 at 90 degrees gives 0.5 by 1.
    float c = std::abs(std::cos(r)), s = std::abs(std::sin(r));
    return {w.apply(offset), {h.x * c + h.y * s, h.x * s + h.y * c}};
}

void BoxCollider::localShapes(std::vector<LocalShape>& out) const {
    if (!shapeProblem().empty()) return;
    Vec2 h{std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
    LocalShape box;
    box.points = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
                  offset + Vec2{-h.x, h.y}};
    out.push_back(std::move(box));
}

void BoxCollider::geometryKey(std::vector<float>& key) const {
    key.insert(key.end(), {offset.x, offset.y, size.x, size.y});
}

bool BoxCollider::sameShapeKey(std::span<const float> key) const {
    // The size test comes first, as it guards the indexing. Slots 5 to 8 must follow the order in
    // geometryKey.
    return key.size() == kSettingsKeySize + 4 && sameSettings(key) && key[5] == offset.x &&
           key[6] == offset.y && key[7] == size.x && key[8] == size.y;
}

std::string BoxCollider::shapeProblem() const {
    // Tested before the minimum, since NaN compares false there and would pass.
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || !std::isfinite(offset.x) ||
        !std::isfinite(offset.y))
        return "size and offset must be finite numbers";
    if (std::abs(size.x) < kMinSize || std::abs(size.y) < kMinSize)
        return "size must be at least 0.01 on both axes";
    return "";
}

QUIMBY_COMPONENT(BoxCollider, t) {
    describeColliderFields(t);
    QUIMBY_FIELDS(t, size);
}

}  // namespace platform
