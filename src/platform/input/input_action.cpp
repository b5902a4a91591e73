#include "platform/input/input_action.h"

#include <cmath>

namespace platform {

namespace {

float magnitude(Vec2 v) {
    return v.y == 0 ? std::fabs(v.x) : v.length();
}

}  // namespace

const char* actionKindName(ActionKind kind) {
    switch (kind) {
        case ActionKind::Button:
            return "button";
        case ActionKind::Axis:
            return "axis";
        case ActionKind::Vector:
            return "vector";
    }
    return "?";
}

InputAction::InputAction(std::string name, ActionKind kind, std::vector<InputBinding> bindings)
    : name_(std::move(name)), kind_(kind), bindings_(std::move(bindings)) {}

float InputAction::readFloat() const {
    return value_.x;
}

Vec2 InputAction::readVec2() const {
    return value_;
}

void InputAction::setBinding(std::size_t index, InputBinding binding) {
    if (index < bindings_.size()) bindings_[index] = std::move(binding);
}

void InputAction::enable() {
    if (enabled_ || inert_) return;
    enabled_ = true;
    // Axes and vectors pick up a control that is already held; a button held while its
    // action is enabled only counts from its next press, so it cannot fire by itself.
    if (kind_ != ActionKind::Button) update(InputDevice::None);
}

void InputAction::disable() {
    if (!enabled_) return;
    enabled_ = false;
    settle({}, InputDevice::None);
}

ListenerId InputAction::addListener(const Object& owner, InputListener listener) {
    return listeners_.add(owner, std::move(listener));
}

void InputAction::removeListener(ListenerId id) {
    listeners_.remove(id);
}

void InputAction::removeListeners(const Object& owner) {
    listeners_.removeOwner(owner);
}

void InputAction::beginFrame() {
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    performedThisFrame_ = false;
}

void InputAction::update(InputDevice source) {
    if (!enabled_ || inert_ || !devices_) return;
    settle(readBindings(), source);
}

// Several controls on one action: the one pushed furthest wins, so a key and a stick held
// together never add up past full deflection.
Vec2 InputAction::readBindings() const {
    Vec2 best;
    float bestMagnitude = 0;
    for (const InputBinding& b : bindings_) {
        Vec2 v = b.read(*devices_);
        if (kind_ != ActionKind::Vector) v.y = 0;
        if (kind_ == ActionKind::Button) v.x = std::fabs(v.x);
        float m = magnitude(v);
        if (m > bestMagnitude) {
            best = v;
            bestMagnitude = m;
        }
    }
    return best;
}

void InputAction::settle(Vec2 value, InputDevice source) {
    const float m = magnitude(value);
    const bool actuated = m > 0;
    const bool pressed = m >= kDefaultPressPoint;
    const bool changed = !(value == value_);

    // Buttons perform when they reach the press point; axes and vectors on every change
    // away from rest.
    const bool start = !inProgress_ && actuated;
    const bool perform =
        kind_ == ActionKind::Button ? (pressed && !pressed_) : (actuated && changed);
    const bool cancel = inProgress_ && !actuated;

    // The state is final before any listener runs, so a listener may read or disable the
    // action safely.
    if (pressed && !pressed_) pressedThisFrame_ = true;
    if (!pressed && pressed_) releasedThisFrame_ = true;
    if (perform) performedThisFrame_ = true;
    value_ = value;
    pressed_ = pressed;
    inProgress_ = actuated;

    const bool wasEnabled = enabled_;
    auto stillOn = [&] { return enabled_ == wasEnabled; };  // a listener disabled it: stop here
    if (start) send(InputPhase::Started, source);
    if (perform && stillOn()) send(InputPhase::Performed, source);
    if (cancel && stillOn()) send(InputPhase::Canceled, source);
}

void InputAction::send(InputPhase phase, InputDevice source) {
    InputEvent event{phase, name_, this, value_, source};
    listeners_.notify(event);
    if (stream_) stream_->notify(event);
}

}  // namespace platform
