#pragma once
// The rect of a widget inside its parent's rect (the canvas for the top widgets): anchors in
// 0..1 of the parent, the pivot in 0..1 of itself, the pivot's offset from its anchor point
// and the size added to the anchors' span, all in canvas units with y up. An entity under a
// canvas without a UiRect fills its parent's rect. The entity's scale scales the widget and
// its children around the pivot; entity positions and rotations play no part in widget layout.
#include <SDL2/SDL.h>

#include "platform/core/component.h"
#include "platform/ui/ui_geometry.h"

namespace platform {

class Canvas;

// Where an entity's widgets are this frame.
struct UiLayout {
    Canvas* canvas = nullptr;  // null: the entity is not under a canvas
    UiBox local;               // its rect in its own layout space
    UiSpace space;             // own layout space to canvas units
    UiBox canvasBox() const { return space.apply(local); }
};

class UiRect : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    RectPlacement placement() const {
        return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
    }
    // The size of the rect in canvas units (before scales).
    Vec2 size() const;
    // Sets sizeDelta so that the rect gets this size with the anchors it has.
    void setSize(Vec2 size);

    void awake() override;
};

// The layout of any entity, computed from its canvas down (always current).
UiLayout layoutOf(const Entity& entity);
// The layout of a root canvas, and of an entity from its parent's (for walks down a tree).
UiLayout rootLayout(Canvas& canvas);
UiLayout childLayout(const UiLayout& parent, const Entity& entity);
// An entity's widget rect in screen pixels (y down); empty when it is not under a canvas.
SDL_FRect screenRectOf(const Entity& entity);

}  // namespace platform
