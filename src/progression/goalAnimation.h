#pragma once
// The parameter names the goal, the medal and the chronometer give animators. A name the set
// does not declare does nothing (the animator logs it once), so each must match the shipped
// controller files; a test reads them and checks.

namespace quimby::goalAnimation {

// The medal (`Medal.animator`).
namespace medal {
inline constexpr const char* kCogido = "cogido";          // bool: drawn as already owned
inline constexpr const char* kAcaboCoger = "acaboCoger";  // trigger: just picked up
}  // namespace medal

// The level's screen transition (`Watermelon.transition1`).
namespace transition {
inline constexpr const char* kStart = "Start";  // trigger: cover the screen
}  // namespace transition

// The tier clock of the chronometer (`timerExtra.anim`).
namespace tierClock {
inline constexpr const char* kVe = "ve";  // trigger: a limit has just passed
}  // namespace tierClock

}  // namespace quimby::goalAnimation
