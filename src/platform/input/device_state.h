#pragma once
// What the devices hold right now: keys, the gamepad's buttons and axes, the on-screen
// stick. Bindings read it; the input system changes it one device event at a time.
#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

#include <array>
#include <bitset>

#include "platform/core/math.h"

namespace platform {

// A button counts as pressed once it is actuated this far (0..1).
inline constexpr float kDefaultPressPoint = 0.5f;

struct DeviceState {
    std::bitset<SDL_NUM_SCANCODES> keys;
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> padButtons{};
    // As SDL reports them: x grows to the right, y downwards; triggers 0..1.
    std::array<float, SDL_CONTROLLER_AXIS_MAX> padAxes{};
    Vec2 onScreenStick;        // x right, y up, each -1..1
    bool pointerDown = false;  // some finger (or the mouse button) is down

    bool key(int code) const {
        return code > 0 && code < SDL_NUM_SCANCODES && keys.test(static_cast<std::size_t>(code));
    }
    bool padButton(int b) const {
        return b >= 0 && b < SDL_CONTROLLER_BUTTON_MAX && padButtons[static_cast<std::size_t>(b)];
    }
    float padAxis(int a) const {
        return a >= 0 && a < SDL_CONTROLLER_AXIS_MAX ? padAxes[static_cast<std::size_t>(a)] : 0.0f;
    }
};

// One change of a device, queued and applied at the start of the next frame.
struct DeviceEvent {
    enum class Kind {
        Key,          // code: scancode
        PadButton,    // code: SDL button
        PadAxis,      // code: SDL axis, x: value
        PadReset,     // every pad control back to rest (the last controller went away)
        Stick,        // x, y: the on-screen stick
        PointerDown,  // code: finger (-1 the mouse), x, y: position 0..1 from the top-left
        PointerMove,
        PointerUp,
        ReleaseAll,  // the window lost the focus: keys and the mouse let go
    };
    Kind kind = Kind::Key;
    int code = 0;
    bool down = false;
    float x = 0;
    float y = 0;
};

}  // namespace platform
