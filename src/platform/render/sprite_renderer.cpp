/*
 * Works out the rectangle a sprite covers and lists the component's fields: the sliced and tiled
 * modes use the stored size, which awake fills from the sprite's world size when it is (0, 0).
 */
#include "platform/render/sprite_renderer.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"

namespace platform {

bool SpriteRenderer::setSortingLayer(std::string_view name) {
    return changeSortingLayer(*this, sortingLayer, name);
}

Vec2 SpriteRenderer::drawSize() const {
    if (drawMode == SpriteDrawMode::Simple || (size.x == 0 && size.y == 0))
        return sprite.worldSize();
    return size;
}

void SpriteRenderer::awake() {
    if (size.x == 0 && size.y == 0) size = sprite.worldSize();
}

QUIMBY_COMPONENT(SpriteRenderer, t) {
    QUIMBY_FIELDS(t, sprite, color, flipX, flipY, size, drawMode, sortingLayer, orderInLayer,
                  unlit);
}

}  // namespace platform
