#pragma once
// A picture on a canvas filling its UiRect: a sprite (simple, 9-sliced or tiled) tinted by
// colour, or without a sprite a flat shape in that colour with optional rounded corners and
// an outline. Selectable widgets tint their target image on top of its own colour.
#include "platform/core/component.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_draw.h"

namespace platform {

class Image : public Component {
  public:
    Sprite sprite;
    SpriteDrawMode type = SpriteDrawMode::Simple;
    Color color;
    bool preserveAspect = false;  // fit the sprite inside the rect, keeping its proportions
    bool raycastTarget = true;    // catches the pointer (and hides what is below it)
    float cornerRadius = 0;       // shapes without a sprite: canvas units
    float outlineWidth = 0;       // canvas units, drawn inside the rect
    Color outlineColor{0.1f, 0.1f, 0.12f, 1};

    // Sizes the UiRect to the sprite's own size (100 canvas units per world unit of sprite).
    void setNativeSize();

    // The tint of a selectable widget this image belongs to (white: none).
    Color tint() const { return tint_; }
    void setTint(Color tint) { tint_ = tint; }
    Color drawnColor() const { return color * tint_; }

    void awake() override;

  private:
    Color tint_;
};

}  // namespace platform
