#pragma once
// One finger on the touch screen (or the mouse, which stands in for a finger on desktop).
#include "platform/core/math.h"

namespace platform {

// The finger number the mouse uses.
inline constexpr int kMouseFinger = -1;

struct PointerState {
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    Vec2 position;  // pixels from the top-left of the screen
    int finger = kMouseFinger;
};

}  // namespace platform
