/*
 * Swaps the polygon that confines the camera as the hero crosses a zone. Entering selects
 * colliderMini; leaving compares the hero's bounds with the zone's to find the side he crossed and
 * selects that side's shape, or colliderPrincipal when no side with a shape matches. Both paths go
 * through setBounds, and echaElFreno acts as a latch inside the exit loop.
 */
#include "camera/confinerLogic.h"

#include "platform/core/log.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/polygon_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera_confiner.h"

namespace quimby {

QUIMBY_COMPONENT(confinerLogic, t) {
    QUIMBY_FIELDS(t, confiner, colliderPrincipal, colliderMini, colliderAbajo, colliderArriba,
                  colliderIzquierda, colliderDerecha, echaElFreno);
}

namespace {
// Also accepts an untagged collider whose rigid body belongs to the tagged hero.
bool isHero(platform::Collider& other) {
    if (other.entity().compareTag("Player")) return true;
    platform::Rigidbody2D* body = other.attachedRigidbody();
    return body && body->entity().compareTag("Player");
}

// The zone's own area: its first trigger collider, else its first collider.
platform::Collider* zoneCollider(const platform::Entity& zone) {
    platform::Collider* first = nullptr;
    for (platform::Collider* c : zone.getComponents<platform::Collider>()) {
        if (c->isTrigger) return c;
        if (!first) first = c;
    }
    return first;
}
}  // namespace

void confinerLogic::setBounds(platform::PolygonCollider* shape) {
    if (!confiner) {
        platform::logLine("confinerLogic on '" + entity().name() + "': confiner is empty");
        return;
    }
    confiner->setBoundingShape(shape);
    // The cache is cleared after the new shape is set, so paths built from the old one are not
    // kept.
    confiner->invalidatePathCache();
}

void confinerLogic::onTriggerEnter(platform::Collider& other) {
    if (!isHero(other)) return;
    // With no colliderMini the current bounds stay in force.
    if (colliderMini) setBounds(colliderMini.get());
    echaElFreno = false;
}

void confinerLogic::onTriggerExit(platform::Collider& other) {
    if (!isHero(other)) return;
    platform::Collider* own = zoneCollider(entity());
    if (!own) return;
    const platform::Bounds hero = other.bounds();
    const platform::Bounds zone = own->bounds();
    // Below first, then above, left and right: a corner exit takes the earlier side.
    const struct {
        platform::PolygonCollider* shape;
        bool out;
    } sides[] = {
        {colliderAbajo.get(), hero.min().y < zone.min().y},
        {colliderArriba.get(), hero.max().y > zone.max().y},
        {colliderIzquierda.get(), hero.min().x < zone.min().x},
        {colliderDerecha.get(), hero.max().x > zone.max().x},
    };
    // Sides without a shape are skipped. Leaving left with all shapes set, below and above first
    // select colliderPrincipal, then left replaces it and sets the latch, so right cannot put the
    // main bounds back.
    for (const auto& side : sides) {
        if (echaElFreno || !side.shape) continue;
        if (side.out) {
            setBounds(side.shape);
            echaElFreno = true;
        } else if (colliderPrincipal) {
            setBounds(colliderPrincipal.get());
        }
    }
    // Released for the next exit; left set, it would make every side be skipped.
    echaElFreno = false;
}

}  // namespace quimby
