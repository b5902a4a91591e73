#pragma once
// A scripted input system with a few actions, and a frame helper, shared by the input tests.
#include <memory>
#include <string>

#include "platform/input/input_system.h"

namespace inputtest {

// Button "Fly" (Space, pad a, touch), axis "Move" (Left/Right, pad leftx with dead zone 0.2,
// d-pad x, on-screen stick x), axis "Up" (pad lefty), vector "Nav" (arrows, right stick).
// Every action is enabled.
std::unique_ptr<platform::InputSystem> makeInput(
    platform::InputSystem::Mode mode = platform::InputSystem::Mode::Scripted);

// One frame: the queued device events are applied.
inline void frame(platform::InputSystem& input) {
    input.applyQueued();
}

// An owner for listeners.
struct Owner : platform::Object {};

}  // namespace inputtest
