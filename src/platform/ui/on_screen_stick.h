#pragma once
// A touch stick on a canvas: a finger or the mouse pressed on it drags its knob (this entity's
// UiRect) up to movementRange canvas units from where it rests; the offset divided by the
// range gives x and y in -1..1, told to the input system's on-screen stick (read by bindings
// of kind "stick"). Letting go puts the knob back and the value to 0, 0. The widget's value is
// the input system's stick, so a value given another way (an --input script's "stick") reads
// here too and moves the knob as that drag would.
#include "platform/core/component.h"
#include "platform/ui/pointer_handler.h"

namespace platform {

class OnScreenStick : public Component, public PointerHandler {
  public:
    float movementRange = 50;  // canvas units

    Vec2 value() const;
    float horizontal() const { return value().x; }
    float vertical() const { return value().y; }
    bool isHeld() const { return held_; }

    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void pointerCancel() override;

    void awake() override;
    void update() override;
    void onDisable() override;

  private:
    void moveTo(Vec2 canvasPoint);
    void placeKnob(Vec2 offset);
    void release();
    void send(Vec2 v);
    bool held_ = false;
    Vec2 value_;
    Vec2 pressCanvas_;   // where the finger went down, canvas units
    Vec2 restPosition_;  // the knob's anchoredPosition at rest
};

}  // namespace platform
