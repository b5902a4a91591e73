#pragma once
// The animation names the intro, the credits and the menu panels give animators. A name a set
// does not declare does nothing (the animator logs it once), so each must match the shipped
// controller files; a test reads them and checks.

namespace quimby::introAnimation {

// The full-screen transition the credits close before they leave (`transition1`).
namespace transition {
inline constexpr const char* kStart = "Start";  // trigger: cover the screen
}  // namespace transition

// A menu panel's entrance (`animInicioMenu`).
namespace panel {
inline constexpr const char* kEntrance = "activaAnimMenu";  // state, replayed from its start
}  // namespace panel

}  // namespace quimby::introAnimation
