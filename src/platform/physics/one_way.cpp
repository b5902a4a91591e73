/*
 * Decides whether a one-way platform is solid for another fixture by measuring both along the
 * platform's own up direction. A body rising fast enough relative to the platform passes;
 * otherwise it is held if its lowest point is not too far below the platform's top, and the
 * allowance grows with the fall speed.
 */
#include "platform/physics/one_way.h"

#include <algorithm>

namespace platform {

namespace {
// The extent of a fixture along a world axis.
void extentAlong(const b2Fixture& f, b2Vec2 axis, float& lo, float& hi) {
    const b2Transform& xf = f.GetBody()->GetTransform();
    const b2Shape* shape = f.GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
        const auto* circle = static_cast<const b2CircleShape*>(shape);
        float d = b2Dot(b2Mul(xf, circle->m_p), axis);
        lo = d - circle->m_radius;
        hi = d + circle->m_radius;
        return;
    }
    if (shape->GetType() == b2Shape::e_polygon) {
        const auto* polygon = static_cast<const b2PolygonShape*>(shape);
        lo = hi = b2Dot(b2Mul(xf, polygon->m_vertices[0]), axis);
        for (int i = 1; i < polygon->m_count; ++i) {
            float d = b2Dot(b2Mul(xf, polygon->m_vertices[i]), axis);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        lo -= polygon->m_radius;
        hi += polygon->m_radius;
        return;
    }
    b2AABB box;
    shape->ComputeAABB(&box, xf, 0);
    lo = std::min(b2Dot(box.lowerBound, axis), b2Dot(box.upperBound, axis));
    hi = std::max(b2Dot(box.lowerBound, axis), b2Dot(box.upperBound, axis));
}
}  // namespace

bool oneWayHolds(const b2Fixture& platform, const b2Fixture& other, float dt) {
    const b2Body* platformBody = platform.GetBody();
    const b2Body* otherBody = other.GetBody();
    const b2Rot& q = platformBody->GetTransform().q;
    // The platform's local y axis in world space: (0, 1) unturned, (-1, 0) after a quarter turn.
    b2Vec2 up(-q.s, q.c);
    float platformLo = 0, platformHi = 0, otherLo = 0, otherHi = 0;
    extentAlong(platform, up, platformLo, platformHi);
    extentAlong(other, up, otherLo, otherHi);
    // Taken at the other body's centre, so a turning platform counts with the speed it has there.
    b2Vec2 relative = otherBody->GetLinearVelocity() -
                      platformBody->GetLinearVelocityFromWorldPoint(otherBody->GetWorldCenter());
    float along = b2Dot(relative, up);
    if (along > kOneWayRisingSpeed) return false;
    // Falling at 10 with dt = 0.02 gives 0.2 + 10 * 0.02 = 0.4, so a body 0.3 below the top is
    // still caught. One wholly above has a negative depth and is held too.
    float reach = kOneWayLandingDepth + std::max(0.0f, -along) * dt;
    return platformHi - otherLo <= reach;
}

}  // namespace platform
