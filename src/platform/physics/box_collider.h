#pragma once
// A rectangle of `size` around the entity's position plus `offset`.
#include "platform/physics/collider.h"

namespace platform {

class BoxCollider : public Collider {
  public:
    ColliderSetting<Vec2> size = Vec2{1, 1};

    Bounds bounds() const override;
    void localShapes(std::vector<LocalShape>& out) const override;
    void geometryKey(std::vector<float>& key) const override;
    bool sameShapeKey(std::span<const float> key) const override;
    ShapeKeyCheck shapeKeyCheck() const override { return sameShapeKeyOf<BoxCollider>; }
    std::string shapeProblem() const override;
};

}  // namespace platform
