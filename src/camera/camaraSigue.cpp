/*
 * Rotates the entity in camara towards the hero while he stays in this trigger area. Entering
 * looks up the hero's PlayerMovement once and keeps it; each stay recomputes the angle from
 * current positions, so no rotation state is carried over.
 */
#include "camera/camaraSigue.h"

#include <cmath>
#include <numbers>

#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "player/PlayerMovement.h"

namespace quimby {

QUIMBY_COMPONENT(camaraSigue, t) {
    QUIMBY_FIELDS(t, camara, rotationOffset, player);
}

void camaraSigue::onTriggerEnter(platform::Collider& /*other*/) {
    if (!player) player = world().findFirst<PlayerMovement>();
}

void camaraSigue::onTriggerStay(platform::Collider& other) {
    // The tag may be on the collider's own entity or on the one holding its rigid body.
    const bool hero =
        other.entity().compareTag("Player") ||
        (other.attachedRigidbody() && other.attachedRigidbody()->entity().compareTag("Player"));
    if (!hero || !player || !camara) return;
    const platform::Vec2 h = player->entity().position();
    const platform::Vec2 o = entity().position();
    // The angle is taken from this entity, not from camara: a hero 3 right and 3 up gives 45
    // degrees, before rotationOffset.
    const float degrees = std::atan2(h.y - o.y, h.x - o.x) * 180.0f / std::numbers::pi_v<float>;
    camara->setRotation(degrees + rotationOffset);
}

}  // namespace quimby
