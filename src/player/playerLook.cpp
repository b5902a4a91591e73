/*
 * Mirrors its entity whenever the hero changes sides. update compares the two x positions with
 * mirandoDerecha, which records the current facing, and flips the scale only when they disagree.
 * The hero is searched for again in each frame that has none.
 */
#include "player/playerLook.h"

#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"
#include "player/PlayerMovement.h"

namespace quimby {

QUIMBY_COMPONENT(playerLook, t) {
    QUIMBY_FIELDS(t, flipeaRenderer, player, mirandoDerecha, renderer);
}

void playerLook::start() {
    player = world().findFirst<PlayerMovement>();
    if (flipeaRenderer) renderer = getComponent<platform::SpriteRenderer>();
}

void playerLook::update() {
    if (!player) {
        // Found this frame: the turn waits for the next one.
        player = world().findFirst<PlayerMovement>();
    } else {
        const float heroX = player->entity().position().x;
        const float ownX = entity().position().x;
        const bool heroRight = heroX > ownX;
        const bool heroLeft = heroX < ownX;
        // Equal x positions satisfy neither side, so the facing is kept. Flag and scale must
        // change together: negating x again without a change of side would turn the object back.
        if ((heroRight && !mirandoDerecha) || (heroLeft && mirandoDerecha)) {
            mirandoDerecha = !mirandoDerecha;
            platform::Vec2 scale = entity().localScale();
            scale.x = -scale.x;
            entity().setLocalScale(scale);
        }
    }
    // Also reached in the frame that has just found the hero, when no turn was made and
    // mirandoDerecha can still disagree with his side.
    if (!player || !flipeaRenderer || !renderer) return;
    const float heroX = player->entity().position().x;
    const float ownX = entity().position().x;
    if (heroX > ownX && !mirandoDerecha) renderer->flipX = true;
    if (heroX < ownX && mirandoDerecha) renderer->flipX = false;
}

}  // namespace quimby
