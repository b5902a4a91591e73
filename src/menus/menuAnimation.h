#pragma once
// The parameter names the in-game menu gives animators, one namespace per animation set. A
// name the set does not declare does nothing (the animator logs it once), so each must match
// the shipped controller files; a test reads them and checks.

namespace quimby::menuAnimation {

// The pause menu (`animMenu`).
namespace pauseMenu {
inline constexpr const char* kIn = "in";    // trigger: the menu slides in
inline constexpr const char* kOut = "out";  // trigger: the menu slides out
}  // namespace pauseMenu

// The screen transitions (`animTrans`, `animTransExtra`, the death cover of `animacionCierra`).
namespace transition {
inline constexpr const char* kStart = "Start";  // trigger: cover the screen
}  // namespace transition

// The opening circle of `circuleiro`.
namespace circle {
inline constexpr const char* kDale = "dale";  // trigger: play it
}  // namespace circle

}  // namespace quimby::menuAnimation
