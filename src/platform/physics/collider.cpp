#include "platform/physics/collider.h"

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
    for (Entity* e = &entity(); e; e = e->parent())
        for (Rigidbody2D* body : e->getComponents<Rigidbody2D>())
            if (body->alive() && body->isActiveAndEnabled()) return body;
    return nullptr;
}

void Collider::onEnable() {
    if (PhysicsSystem* system = world().system<PhysicsSystem>()) system->addCollider(*this);
}

void Collider::onDisable() {
    if (PhysicsSystem* system = world().system<PhysicsSystem>()) system->removeCollider(*this);
}

}  // namespace platform
