#pragma once
// Components that take the pointer (mouse or finger) implement this beside Component. The
// event system sends each pointer's events to the topmost handler under it: the nearest one
// on the entity hit or its parents. Up and click go to the handler that took the press, also
// when the pointer has left it (inside tells whether it is still over it).
#include "platform/core/math.h"

namespace platform {

struct PointerEvent {
    int pointerId = 0;    // -1 the mouse, 0.. fingers
    Vec2 pixels;          // screen position, y down
    Vec2 canvasPosition;  // in the canvas of the handler, canvas units with y up
    Vec2 pressPixels;     // where this pointer went down
    bool inside = true;   // over the handler (up and drag)
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void pointerEnter(const PointerEvent&) {}
    virtual void pointerExit(const PointerEvent&) {}
    virtual void pointerDown(const PointerEvent&) {}
    virtual void pointerDrag(const PointerEvent&) {}
    virtual void pointerUp(const PointerEvent&) {}
    // Released over the handler that took the press.
    virtual void pointerClick(const PointerEvent&) {}
    // The pointer was taken away (the widget hidden or disabled while pressed or hovered).
    virtual void pointerCancel() {}
};

}  // namespace platform
