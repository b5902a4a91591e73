/*
 * Turns the raw device state into the value of one binding. read() picks the controls by kind,
 * flips downward axes so that up is positive, then applies the dead zone or length limit that
 * suits the kind. It changes neither the binding nor the devices, so it can be called again after
 * each device event.
 */
#include "platform/input/input_binding.h"

#include <cmath>

#include "platform/input/device_names.h"

namespace platform {

namespace {

float held(bool down) {
    return down ? 1.0f : 0.0f;
}

// Digital composites give a diagonal of length 1, as a stick would.
Vec2 limitLength(Vec2 v) {
    float len = v.length();
    return len > 1.0f ? v / len : v;
}

// A single part always lands in x, even the vertical one, because one-axis actions drop y.
Vec2 pick(Vec2 v, BindingPart part) {
    switch (part) {
        case BindingPart::X:
            return {v.x, 0};
        case BindingPart::Y:
            return {v.y, 0};
        case BindingPart::Both:
            break;
    }
    return v;
}

float axisUpPositive(const DeviceState& d, int axis) {
    float v = d.padAxis(axis);
    // The zero test keeps a resting axis at 0 instead of -0.
    return padAxisGrowsDownwards(axis) && v != 0 ? -v : v;
}

}  // namespace

float applyDeadZone(float value, float deadZone) {
    // NaN would slip through the clamp below, so non-finite input counts as rest. With a dead zone
    // of 0.2, 0.15 reads 0 while 0.2 and 0.5 pass unchanged.
    if (!std::isfinite(value) || std::fabs(value) < deadZone) return 0;
    return value < -1 ? -1 : (value > 1 ? 1 : value);
}

Vec2 applyDeadZone(Vec2 value, float deadZone) {
    float len = value.length();
    if (!std::isfinite(len) || len < deadZone) return {};
    return limitLength(value);
}

// PadStick and Vector2D ignore `part` in read(), so they are vectors whatever it holds.
bool InputBinding::givesVector() const {
    switch (kind) {
        case BindingKind::PadStick:
        case BindingKind::Vector2D:
            return true;
        case BindingKind::PadDpad:
        case BindingKind::OnScreenStick:
            return part == BindingPart::Both;
        default:
            return false;
    }
}

Vec2 InputBinding::read(const DeviceState& d) const {
    switch (kind) {
        case BindingKind::Key:
            return {held(d.key(codes[0])), 0};
        case BindingKind::PadButton:
            return {held(d.padButton(codes[0])), 0};
        case BindingKind::PadAxis: {
            float v = axisUpPositive(d, codes[0]);
            // `invert` is honoured only for this kind.
            return {applyDeadZone(invert ? -v : v, deadZone), 0};
        }
        case BindingKind::PadStick: {
            int x = codes[0] == 0 ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX;
            int y = codes[0] == 0 ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY;
            return applyDeadZone(Vec2{axisUpPositive(d, x), axisUpPositive(d, y)}, deadZone);
        }
        case BindingKind::PadDpad: {
            Vec2 v{held(d.padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) -
                       held(d.padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT)),
                   held(d.padButton(SDL_CONTROLLER_BUTTON_DPAD_UP)) -
                       held(d.padButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN))};
            // One axis of the d-pad stays a full 1 on diagonals; only the vector is limited.
            return part == BindingPart::Both ? limitLength(v) : pick(v, part);
        }
        case BindingKind::OnScreenStick: {
            Vec2 v = pick(d.onScreenStick, part);
            return part == BindingPart::Both ? applyDeadZone(v, deadZone)
                                             : Vec2{applyDeadZone(v.x, deadZone), 0};
        }
        case BindingKind::Axis1D:
            // Both keys held cancel out to 0, which an action sees as rest.
            return {held(d.key(codes[1])) - held(d.key(codes[0])), 0};
        case BindingKind::Vector2D:
            // Up and right together make (1, 1), of length about 1.41, scaled to about (0.71,
            // 0.71).
            return limitLength({held(d.key(codes[3])) - held(d.key(codes[2])),
                                held(d.key(codes[0])) - held(d.key(codes[1]))});
        case BindingKind::Touch:
            return {held(d.pointerDown), 0};
    }
    return {};
}

}  // namespace platform
