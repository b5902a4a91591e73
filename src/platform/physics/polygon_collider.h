#pragma once
// A simple polygon, convex or not (split into convex pieces for the simulation). Its field
// is called "points" in content.
#include "platform/physics/collider.h"
#include "platform/physics/polygon.h"

namespace platform {

class PolygonCollider : public Collider {
  public:
    ColliderSetting<Polygon> shape;
    // Only an outline for the camera confiner: no body, no contacts, no ray hits.
    ColliderSetting<bool> cameraBoundsOnly = false;

    bool takesPartInSimulation() const override { return !cameraBoundsOnly; }

    // The corners in world space (offset, scale, rotation and position applied).
    std::vector<Vec2> worldPoints() const;

    Bounds bounds() const override;
    void localShapes(std::vector<LocalShape>& out) const override;
    void geometryKey(std::vector<float>& key) const override;
    bool sameShapeKey(std::span<const float> key) const override;
    ShapeKeyCheck shapeKeyCheck() const override { return sameShapeKeyOf<PolygonCollider>; }
    std::string shapeProblem() const override;
};

}  // namespace platform
