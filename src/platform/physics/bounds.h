#pragma once
// An axis-aligned box in world space, as colliders report their extent.
#include <algorithm>

#include "platform/core/math.h"

namespace platform {

struct Bounds {
    Vec2 center;
    Vec2 extents;  // half the size

    static Bounds fromMinMax(Vec2 lo, Vec2 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }

    Vec2 min() const { return center - extents; }
    Vec2 max() const { return center + extents; }
    Vec2 size() const { return extents * 2.0f; }
    bool contains(Vec2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x &&
               p.y >= center.y - extents.y && p.y <= center.y + extents.y;
    }
    bool overlaps(const Bounds& o) const {
        return std::abs(center.x - o.center.x) <= extents.x + o.extents.x &&
               std::abs(center.y - o.center.y) <= extents.y + o.extents.y;
    }
};

}  // namespace platform
