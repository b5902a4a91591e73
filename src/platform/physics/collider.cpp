/*
 * Supplies what the shapes share: finding the body they move with, enrolling with the world's
 * physics system while enabled, and writing the key that shows whether built shapes are out of
 * date. shapeKey puts the shared settings ahead of the numbers from geometryKey.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/core/entity.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace platform {

Bounds Collider::bounds() const {
    return {entity().transformPoint(offset), {}};
}

const std::string& Collider::tag() const {
    return entity().tag();
}

Rigidbody2D* Collider::attachedRigidbody() const {
    // Starts at the collider's own entity. A body that is dead or disabled is passed over, so one
    // higher up can take its place.
    for (Entity* e = &entity(); e; e = e->parent())
        for (Rigidbody2D* body : e->getComponents<Rigidbody2D>())
            if (body->alive() && body->isActiveAndEnabled()) return body;
    return nullptr;
}

void Collider::shapeKey(std::vector<float>& key) const {
    if (!takesPartInSimulation()) {
        // A lone 0 can't equal a participating key, which starts with 1.
        key.push_back(0);
        return;
    }
    key.insert(key.end(),
               {1, isTrigger ? 1.0f : 0.0f, isOneWay() ? 1.0f : 0.0f, friction, bounciness});
    geometryKey(key);
}

bool Collider::sameShapeKey(std::span<const float> key) const {
    thread_local std::vector<float> now;
    now.clear();
    shapeKey(now);
    return std::equal(now.begin(), now.end(), key.begin(), key.end());
}

Collider::ShapeKeyCheck Collider::shapeKeyCheck() const {
    return [](const Collider& c, std::span<const float> key) { return c.sameShapeKey(key); };
}

void Collider::onEnable() {
    if (PhysicsSystem* system = world().system<PhysicsSystem>()) system->addCollider(*this);
}

void Collider::onDisable() {
    if (PhysicsSystem* system = world().system<PhysicsSystem>()) system->removeCollider(*this);
}

}  // namespace platform
