/*
 * Limits a view centre to a polygon, working from a cached copy of the collider's world-space
 * corners. The copy is taken on first use and again after invalidation or a change of shape.
 */
#include "platform/render/camera_confiner.h"

#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/physics/polygon_collider.h"

namespace platform {

void CameraConfiner::setBoundingShape(PolygonCollider* shape) {
    boundingShape = shape;
    invalidatePathCache();
}

void CameraConfiner::invalidatePathCache() {
    cacheValid_ = false;
}

const std::vector<Vec2>& CameraConfiner::worldPolygon() {
    const PolygonCollider* shape = boundingShape.get();
    // A swapped shape (zones assign the field directly) is noticed without being told.
    if (!cacheValid_ || shape != cachedShape_) {
        // Moving the same collider leaves its pointer equal, so that needs invalidatePathCache().
        polygon_ = shape ? shape->worldPoints() : std::vector<Vec2>{};
        cachedShape_ = shape;
        cacheValid_ = true;
    }
    return polygon_;
}

Vec2 CameraConfiner::confine(Vec2 center, Vec2 half) {
    const std::vector<Vec2>& polygon = worldPolygon();
    // Fewer than three corners enclose no area, so the centre passes through unchanged.
    if (polygon.size() < 3) return center;
    return confiner_.confine(polygon, center, half);
}

QUIMBY_COMPONENT(CameraConfiner, t) {
    QUIMBY_FIELDS(t, boundingShape);
    QUIMBY_OPS(t, invalidatePathCache);
}

}  // namespace platform
