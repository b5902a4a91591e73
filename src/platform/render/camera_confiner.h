#pragma once
// Keeps the view of the virtual camera on the same entity inside `boundingShape`, a polygon
// collider's outline in world space. The shape may be swapped at run time (camera zones);
// call invalidatePathCache() after moving or editing the polygon itself.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/view_confiner.h"

namespace platform {

class PolygonCollider;

class CameraConfiner : public Component {
  public:
    Ref<PolygonCollider> boundingShape;

    void setBoundingShape(PolygonCollider* shape);
    void invalidatePathCache();
    // The bounds polygon in world space (empty: nothing to confine to).
    const std::vector<Vec2>& worldPolygon();
    // The centre nearest to `center` whose view of half size `half` stays in the bounds.
    Vec2 confine(Vec2 center, Vec2 half);

  private:
    ViewConfiner confiner_;
    std::vector<Vec2> polygon_;
    const PolygonCollider* cachedShape_ = nullptr;
    bool cacheValid_ = false;
};

}  // namespace platform
