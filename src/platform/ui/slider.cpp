/*
 * Keeps a number within a range and shows it through the anchors of the fill and handle.
 * Navigation and the pointer both end in setValue, which clamps and lets notifyIfChanged compare
 * with notified_, the last value reported. As value is a public field, update and lateUpdate run
 * the same check to catch direct writes. awake and setValueWithoutNotify set both together, so no
 * call goes out.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/field_codec.h"
#include "platform/core/registry.h"
#include "platform/ui/selectable_fields.h"
#include "platform/ui/ui_check.h"
#include "platform/ui/ui_rect.h"

namespace platform {

QUIMBY_COMPONENT(Slider, t) {
    describeSelectable(t);
    QUIMBY_FIELDS(t, minValue, maxValue, value, wholeNumbers, direction, fillRect, handleRect,
                  onValueChanged);
    QUIMBY_OPS(t, setValue);
}

void Slider::awake() {
    Selectable::awake();
    if (!(std::isfinite(minValue) && std::isfinite(maxValue) && minValue < maxValue))
        failField(*this, "maxValue", "must be above minValue");
    if (!std::isfinite(value)) failField(*this, "value", "must be a number");
    value = clampValue(value);
    notified_ = value;
}

float Slider::clampValue(float v) const {
    // NaN and infinity fall back to the last reported value; fmax and fmin alone would turn NaN
    // into minValue.
    if (!std::isfinite(v)) return notified_;
    v = std::fmin(std::fmax(v, minValue), maxValue);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::notifyIfChanged() {
    value = clampValue(value);
    if (value == notified_) return;
    // Stored before the calls run, so a listener that sets the same value again doesn't set off
    // another round.
    notified_ = value;
    invokeCalls(onValueChanged, value, *this, "onValueChanged");
}

void Slider::setValue(float v) {
    value = clampValue(v);
    notifyIfChanged();
}

void Slider::setValueWithoutNotify(float v) {
    value = clampValue(v);
    notified_ = value;
}

float Slider::normalizedValue() const {
    // In a range of 20 to 120 a value of 45 gives 25 / 100 = 0.25; an empty or inverted range
    // gives 0 instead of a bad division.
    return maxValue > minValue ? clamp01((value - minValue) / (maxValue - minValue)) : 0;
}

void Slider::setNormalizedValue(float t) {
    setValue(lerp(minValue, maxValue, clamp01(t)));
}

float Slider::stepSize() const {
    // A range of 0 to 50 moves by 5 a step; whole numbers move by 1, as a smaller step could round
    // back to the same value.
    return wholeNumbers ? 1 : (maxValue - minValue) * 0.1f;
}

bool Slider::horizontal() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}

bool Slider::move(MoveDirection d) {
    if (!isInteractable()) return false;
    bool alongX = d == MoveDirection::Left || d == MoveDirection::Right;
    // False on the cross axis leaves the move to the selection, so Up and Down lead away from a
    // horizontal slider.
    if (alongX != horizontal()) return false;
    // "Forward" is towards the end the slider grows to.
    bool towardsMax = d == MoveDirection::Right || d == MoveDirection::Up;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        towardsMax = !towardsMax;
    setValue(value + (towardsMax ? stepSize() : -stepSize()));
    // Also true at the end of the range, so pushing on against it doesn't leave the slider.
    return true;
}

void Slider::valueFromPointer(const PointerEvent& e) {
    UiBox box = layoutOf(entity()).canvasBox();
    Vec2 size = box.size();
    float t = 0;
    if (horizontal()) {
        t = size.x > 0 ? (e.canvasPosition.x - box.min.x) / size.x : 0;
        if (direction == SliderDirection::RightToLeft) t = 1 - t;
    } else {
        // Canvas y grows upwards: in a box from 100 to 300 a press at 150 gives 0.25, or 0.75 when
        // the slider runs top to bottom.
        t = size.y > 0 ? (e.canvasPosition.y - box.min.y) / size.y : 0;
        if (direction == SliderDirection::TopToBottom) t = 1 - t;
    }
    setNormalizedValue(t);
}

void Slider::pointerDown(const PointerEvent& e) {
    // The base counts the press, without which pointerDrag would ignore the moves that follow.
    Selectable::pointerDown(e);
    if (isInteractable()) valueFromPointer(e);
}

void Slider::pointerDrag(const PointerEvent& e) {
    if (isInteractable() && isPressed()) valueFromPointer(e);
}

void Slider::update() {
    notifyIfChanged();
}

void Slider::placeRects() {
    float t = normalizedValue();
    bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = horizontal() ? 0 : 1;
    auto set = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (Entity* fill = fillRect.get())
        if (UiRect* r = fill->getComponent<UiRect>()) {
            set(r->anchorMin, reversed ? 1 - t : 0);
            set(r->anchorMax, reversed ? 1 : t);
        }
    if (Entity* handle = handleRect.get())
        if (UiRect* r = handle->getComponent<UiRect>()) {
            float at = reversed ? 1 - t : t;
            set(r->anchorMin, at);
            set(r->anchorMax, at);
        }
}

void Slider::lateUpdate() {
    notifyIfChanged();
    placeRects();
    Selectable::lateUpdate();
}

}  // namespace platform
