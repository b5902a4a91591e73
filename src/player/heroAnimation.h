#pragma once
// The parameter and state names the hero's code gives animators, one namespace per animation
// set they drive. A name the set does not declare does nothing (the animator logs it once),
// so each must match the shipped controller files; a test reads them and checks.

namespace quimby::heroAnimation {

// The hero's look: the base set, every skin, the robot and the robot glider.
namespace body {
inline constexpr const char* kWalking = "walking";            // bool: steering left or right
inline constexpr const char* kJumping = "jumping";            // bool: off the ground
inline constexpr const char* kFalling = "falling";            // bool: off the ground without a jump
inline constexpr const char* kFlying = "flying";              // bool: holding the fall
inline constexpr const char* kDeath = "death";                // bool: dead
inline constexpr const char* kJump = "jump";                  // trigger: off the ground by a jump
inline constexpr const char* kDash = "dash";                  // state: the dash (not the glider's)
inline constexpr const char* kFlyJumpMetal = "flyJumpMetal";  // state: the glider's jump
inline constexpr const char* kPupaMetal = "pupaMetal";  // state: hurt while the fairy keeps lives
}  // namespace body

// The flight-time indicator (`animFallTime`).
namespace flightTime {
inline constexpr const char* kFalltime = "falltime";  // bool: flight time running down
inline constexpr const char* kEmpty = "empty";        // trigger: flight time used up
inline constexpr const char* kFalling = "Falling";    // state: running down
}  // namespace flightTime

// The dash-ready indicator (`animDasheoUI`).
namespace dashReady {
inline constexpr const char* kIdleDash = "idleDash";                // state: the dash is ready
inline constexpr const char* kDashAcabado = "dashAcabado";          // state: the dash is spent
inline constexpr const char* kIdleApareceDash = "idleApareceDash";  // state: ready in flight
}  // namespace dashReady

// The on-screen action button (`botonY`).
namespace actionButton {
inline constexpr const char* kBotonYViene = "botonYViene";  // state: the button comes in
inline constexpr const char* kBotonYSeVa = "botonYSeVa";    // state: the button goes away
}  // namespace actionButton

// The screen wipe of a death (`transition`).
namespace deathTransition {
inline constexpr const char* kStart = "Start";  // trigger: cover the screen
inline constexpr const char* kEnd = "End";      // trigger: uncover it
}  // namespace deathTransition

// The level's death counter.
namespace deathCount {
inline constexpr const char* kMuero = "muero";  // trigger: one more death
}  // namespace deathCount

}  // namespace quimby::heroAnimation
