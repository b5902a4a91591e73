/*
 * Hands the visitor one shape per Box2D fixture, when the world has a physics system, with corners
 * and centres already turned into world space, and then one per enabled camera-bounds polygon.
 * Each shape is a local of its loop turn, so a visitor that wants to keep it has to copy it.
 */
#include "platform/physics/debug_shapes.h"

#include <box2d/box2d.h>

#include "platform/core/world.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/polygon_collider.h"

namespace platform {

void forEachDebugShape(World& world, const std::function<void(const DebugShape&)>& visit) {
    if (PhysicsSystem* system = PhysicsSystem::of(world)) {
        PhysicsScene& scene = system->scene();
        // Fixtures are built lazily, so without this the loop would show colliders as they stood
        // at the last refresh and miss those still queued.
        scene.prepare();
        for (const auto& slot : scene.colliders())
            for (const b2Fixture* fixture : slot->fixtures) {
                DebugShape shape;
                shape.trigger = fixture->IsSensor();
                const b2Transform& xf = fixture->GetBody()->GetTransform();
                const b2Shape* s = fixture->GetShape();
                if (s->GetType() == b2Shape::e_circle) {
                    const auto* c = static_cast<const b2CircleShape*>(s);
                    shape.circle = true;
                    shape.center = toVec(b2Mul(xf, c->m_p));
                    shape.radius = c->m_radius;
                } else if (s->GetType() == b2Shape::e_polygon) {
                    const auto* p = static_cast<const b2PolygonShape*>(s);
                    for (int i = 0; i < p->m_count; ++i)
                        shape.worldPoints.push_back(toVec(b2Mul(xf, p->m_vertices[i])));
                }
                visit(shape);
            }
    }
    for (PolygonCollider* polygon : world.findAll<PolygonCollider>()) {
        // Polygons without the flag are left to the fixture loop above.
        if (!polygon->cameraBoundsOnly || !polygon->enabled()) continue;
        DebugShape shape;
        shape.cameraBounds = true;
        shape.worldPoints = polygon->worldPoints();
        visit(shape);
    }
}

}  // namespace platform
