#include "platform/ui/on_screen_stick.h"

#include <cmath>

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_check.h"
#include "platform/ui/ui_rect.h"

namespace platform {

QUIMBY_COMPONENT(OnScreenStick, t) {
    QUIMBY_FIELDS(t, movementRange);
}

void OnScreenStick::awake() {
    if (!(std::isfinite(movementRange) && movementRange > 0))
        failField(*this, "movementRange", "must be above 0 canvas units");
    if (UiRect* r = entity().getComponent<UiRect>()) restPosition_ = r->anchoredPosition;
}

Vec2 OnScreenStick::value() const {
    if (const InputSystem* input = InputSystem::find(world())) return input->onScreenStick();
    return value_;
}

void OnScreenStick::update() {
    // Without a finger on it the knob shows the stick's value, wherever that came from.
    if (!held_) placeKnob(value() * movementRange);
}

void OnScreenStick::pointerDown(const PointerEvent& e) {
    if (held_) return;  // one finger steers at a time
    held_ = true;
    pressCanvas_ = e.canvasPosition;
    moveTo(e.canvasPosition);
}

void OnScreenStick::pointerDrag(const PointerEvent& e) {
    if (held_) moveTo(e.canvasPosition);
}

void OnScreenStick::pointerUp(const PointerEvent&) {
    release();
}
void OnScreenStick::pointerCancel() {
    release();
}
void OnScreenStick::onDisable() {
    release();
}

void OnScreenStick::moveTo(Vec2 canvasPoint) {
    // The knob follows the finger from where it went down, within the range.
    Vec2 offset = canvasPoint - pressCanvas_;
    float length = offset.length();
    if (length > movementRange) offset = offset * (movementRange / length);
    placeKnob(offset);
    send(offset / movementRange);
}

void OnScreenStick::placeKnob(Vec2 offset) {
    // The knob never leaves the range, as under a finger.
    float length = offset.length();
    if (length > movementRange) offset = offset * (movementRange / length);
    UiRect* r = entity().getComponent<UiRect>();
    if (r && !(r->anchoredPosition == restPosition_ + offset))
        r->anchoredPosition = restPosition_ + offset;
}

void OnScreenStick::release() {
    if (!held_) return;
    held_ = false;
    placeKnob({0, 0});
    send({0, 0});
}

void OnScreenStick::send(Vec2 v) {
    value_ = {std::fmax(-1.0f, std::fmin(1.0f, v.x)), std::fmax(-1.0f, std::fmin(1.0f, v.y))};
    if (InputSystem* input = InputSystem::find(world())) input->setOnScreenStick(value_);
}

}  // namespace platform
