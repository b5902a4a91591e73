/*
 * Keeps the trail's points oldest first; the last one rides with the entity until the point before
 * it is minVertexDistance away, and then a new head is added.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/drawn_pose.h"
#include "platform/render/render_system.h"

namespace platform {

void TrailRenderer::simulate(float dt) {
    for (Point& p : points_) p.age += dt;
    float life = std::max(0.0f, time);
    // remove_if keeps the order of the points that stay, which drawTrail relies on when it joins
    // neighbours.
    points_.erase(std::remove_if(points_.begin(), points_.end(),
                                 [life](const Point& p) { return p.age >= life; }),
                  points_.end());
    if (!emitting || life <= 0) return;
    Vec2 here = drawnPosition(entity());
    std::size_t n = points_.size();
    if (n >= 2 && (points_[n - 2].position - here).length() < minVertexDistance) {
        // The head follows the entity until it is far enough to leave a point behind.
        points_.back().position = here;
    } else if (n < 512) {
        points_.push_back({here, 0});
    }
}

QUIMBY_COMPONENT(TrailRenderer, t) {
    QUIMBY_FIELDS(t, time, width, endWidth, color, endColor, emitting, minVertexDistance,
                  sortingLayer, orderInLayer);
    QUIMBY_OPS(t, setEmitting, clear);
}

}  // namespace platform
