/*
 * Each update moves tiempo by the frame's deltaTime, up while the hero is grounded and down while
 * he flies, and holds it otherwise.
 */
#include "abilities/flyingTimer.h"

#include <algorithm>

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "player/PlayerMovement.h"

namespace quimby {

QUIMBY_COMPONENT(flyingTimer, t) {
    QUIMBY_FIELDS(t, player);
    QUIMBY_FIELDS(t, tiempo).range(0.f, 1.f);
}

void flyingTimer::start() {
    if (!player) player = getComponent<PlayerMovement>();
    if (!player) player = world().findFirst<PlayerMovement>();
}

void flyingTimer::update() {
    if (!player) player = world().findFirst<PlayerMovement>();
    if (!player) return;
    const float dt = static_cast<float>(world().time().deltaTime());
    if (player->isGrounded && tiempo < 1) {
        tiempo += dt;
    } else if (player->isFlying && tiempo > 0) {
        tiempo -= dt;
    }
    // The last step can overshoot: 0.99 plus a 0.02 s frame gives 1.01, cut back to 1.
    tiempo = std::clamp(tiempo, 0.f, 1.f);
}

}  // namespace quimby
