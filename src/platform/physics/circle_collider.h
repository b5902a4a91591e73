#pragma once
// A circle of `radius` around the entity's position plus `offset`.
#include "platform/physics/collider.h"

namespace platform {

class CircleCollider : public Collider {
  public:
    ColliderSetting<float> radius = 0.5f;

    Bounds bounds() const override;
    void localShapes(std::vector<LocalShape>& out) const override;
    void geometryKey(std::vector<float>& key) const override;
    bool sameShapeKey(std::span<const float> key) const override;
    ShapeKeyCheck shapeKeyCheck() const override { return sameShapeKeyOf<CircleCollider>; }
    std::string shapeProblem() const override;
};

}  // namespace platform
