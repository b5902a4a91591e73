#pragma once
// One binding of an action: which control (or group of controls) feeds it and how its value
// is read. See docs/input.md for the content form of each kind.
#include <array>
#include <string>

#include "platform/core/math.h"
#include "platform/input/device_state.h"

namespace platform {

enum class BindingKind {
    Key,            // codes[0]: scancode; 0 or 1
    PadButton,      // codes[0]: SDL button; 0 or 1
    PadAxis,        // codes[0]: SDL axis; -1..1 with up positive (triggers 0..1)
    PadStick,       // codes[0]: 0 left, 1 right; a vector with up positive
    PadDpad,        // the d-pad as a vector, or one of its axes
    OnScreenStick,  // the on-screen stick as a vector, or one of its axes
    Axis1D,         // codes: negative key, positive key
    Vector2D,       // codes: up, down, left, right keys
    Touch,          // 1 while a finger (or the mouse button) is down
};

// Which part of a two-axis control a one-axis binding reads.
enum class BindingPart { X, Y, Both };

struct InputBinding {
    BindingKind kind = BindingKind::Key;
    std::array<int, 4> codes{};
    BindingPart part = BindingPart::Both;
    bool invert = false;
    float deadZone = 0;
    std::string text;  // as written in the content, for messages and diagnostics

    // True when the binding gives a two-axis value (read() then fills both axes).
    bool givesVector() const;
    // The binding's value; a one-axis binding gives (value, 0).
    Vec2 read(const DeviceState& devices) const;
};

// Values closer to rest than the dead zone read 0; others pass unchanged (clamped to -1..1),
// so half deflection stays exactly half.
float applyDeadZone(float value, float deadZone);
// The same rule on the length of a vector, whose length is then at most 1.
Vec2 applyDeadZone(Vec2 value, float deadZone);

}  // namespace platform
