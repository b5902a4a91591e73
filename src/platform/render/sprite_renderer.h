#pragma once
// Draws a sprite at its entity: tint, mirroring, draw mode and sorting. In the simple mode the
// picture takes the sprite's own size (pixels per unit) times the entity's scale, so frames of
// a flip-book keep their scale; `size` sets the rectangle of the sliced and tiled modes.
#include <string_view>

#include "platform/core/component.h"
#include "platform/render/render_listed.h"
#include "platform/render/sorting_layer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_draw.h"

namespace platform {

class SpriteRenderer : public RenderListed<SpriteRenderer> {
  public:
    Sprite sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;
    Vec2 size;  // world units; (0, 0) takes the sprite's own size when the component is made
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    SortingLayer sortingLayer;
    int orderInLayer = 0;
    bool unlit = false;  // drawn after the light map, like the unlit sorting layers

    // Returns false (and logs) when there is no such sorting layer.
    bool setSortingLayer(std::string_view name);
    // The rectangle drawn, in the entity's local units before its scale.
    Vec2 drawSize() const;

    void awake() override;
};

}  // namespace platform
