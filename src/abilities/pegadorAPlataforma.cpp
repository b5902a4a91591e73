/*
 * Carries a tagged hero along with a moving platform. Each fixedUpdate records how far the
 * platform has moved since the step before, and every stay contact adds that distance to the
 * hero's position.
 */
#include "abilities/pegadorAPlataforma.h"

#include "platform/core/entity.h"
#include "platform/core/registry.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace quimby {

QUIMBY_COMPONENT(pegadorAPlataforma, t) {
    QUIMBY_FIELDS(t, ultimaPosicion, plataformaDelta);
}

void pegadorAPlataforma::start() {
    // Without this the first delta would be measured from the field's initial value instead of the
    // platform's real place.
    ultimaPosicion = entity().position();
}

void pegadorAPlataforma::fixedUpdate() {
    const platform::Vec2 position = entity().position();
    plataformaDelta = position - ultimaPosicion;
    ultimaPosicion = position;
}

void pegadorAPlataforma::onCollisionStay(const platform::Collision& contact) {
    // The body moves, whichever of its colliders touches.
    platform::Entity* other =
        contact.otherRigidbody ? &contact.otherRigidbody->entity() : contact.otherEntity;
    if (!other || !other->compareTag("Player")) return;
    // If the platform went from x 2.0 to 2.1, the hero is shifted by 0.1 as well.
    other->setPosition(other->position() + plataformaDelta);
}

}  // namespace quimby
