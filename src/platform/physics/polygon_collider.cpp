/*
 * Answers for a polygon collider's geometry in two spaces. World-space corners feed bounds(),
 * while localShapes() hands over convex pieces in the entity's own space. Both add the offset
 * before any transform, so it scales and turns with the entity. geometryKey() and sameShapeKey()
 * describe the same numbers in the same order and must change together.
 */
#include "platform/physics/polygon_collider.h"

#include <algorithm>

#include "platform/core/entity.h"
#include "platform/physics/collider_fields.h"

namespace platform {

std::vector<Vec2> PolygonCollider::worldPoints() const {
    Transform2D w = entity().worldTransform();
    std::vector<Vec2> out;
    out.reserve(shape.points.size());
    for (Vec2 p : shape.points) out.push_back(w.apply(p + offset));
    return out;
}

Bounds PolygonCollider::bounds() const {
    std::vector<Vec2> pts = worldPoints();
    // Without points the result is a zero-size box at the transformed offset, and pts[0] below is
    // never read.
    if (pts.empty()) return {entity().transformPoint(offset), {}};
    Vec2 lo = pts[0], hi = pts[0];
    for (Vec2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Bounds::fromMinMax(lo, hi);
}

void PolygonCollider::localShapes(std::vector<LocalShape>& out) const {
    std::vector<Vec2> pts;
    pts.reserve(shape.points.size());
    for (Vec2 p : shape.points) pts.push_back(p + offset);
    for (auto& piece : convexPieces(pts)) {
        LocalShape s;
        s.points = std::move(piece);
        out.push_back(std::move(s));
    }
}

void PolygonCollider::geometryKey(std::vector<float>& key) const {
    key.push_back(offset.x);
    key.push_back(offset.y);
    for (Vec2 p : shape.points) key.insert(key.end(), {p.x, p.y});
}

bool PolygonCollider::sameShapeKey(std::span<const float> key) const {
    // A bounds-only outline matches just the single-value key {0}, whatever its points are.
    if (cameraBoundsOnly) return key.size() == 1 && key[0] == 0;
    // The length test comes first so the loop below cannot read past the key: a triangle needs the
    // settings plus 2 offset and 6 corner values.
    if (key.size() != kSettingsKeySize + 2 + 2 * shape.points.size() || !sameSettings(key) ||
        key[5] != offset.x || key[6] != offset.y)
        return false;
    const float* k = key.data() + kSettingsKeySize + 2;
    for (Vec2 p : shape.points) {
        if (k[0] != p.x || k[1] != p.y) return false;
        k += 2;
    }
    return true;
}

std::string PolygonCollider::shapeProblem() const {
    std::string problem = polygonProblem(shape.points);
    return problem.empty() ? "" : "points: the polygon " + problem;
}

QUIMBY_COMPONENT(PolygonCollider, t) {
    describeColliderFields(t);
    t.field("points", &PolygonCollider::shape);
    QUIMBY_FIELDS(t, cameraBoundsOnly);
}

}  // namespace platform
