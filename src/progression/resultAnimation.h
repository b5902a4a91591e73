#pragma once
// The state names the result screen plays on its animators, one namespace per animation set.
// A state the set does not declare does nothing (the animator logs it once), so each must
// match the shipped controller files; a test reads them and checks.

namespace quimby::resultAnimation {

// The watermelon slot (`sandia`).
namespace sandia {
inline constexpr const char* kCompleted = "resultSandiaCompleted";  // held before this run
inline constexpr const char* kGo = "resultSandiaGo";                // won in this run
}  // namespace sandia

// The medal slot (`medalla`).
namespace medalla {
inline constexpr const char* kCompleted = "resultMedallaCompleted";
inline constexpr const char* kGo = "resultMedallaGo";
}  // namespace medalla

// The totem slot (`totemAnim`).
namespace totem {
inline constexpr const char* kCompleted = "resultTotemCompleted";  // held before this run
inline constexpr const char* kIdle = "resultTotemIdle";            // still at 0, won when it plays
}  // namespace totem

// The chronometer slot (`crono`).
namespace crono {
inline constexpr const char* kIdleDesact = "chronoIdleDesact";  // off; playing: switching on
inline constexpr const char* kTiempea = "chronoTiempea";        // showing the level's time
inline constexpr const char* kFinalActualiza = "chronoFinalActualiza";  // a better result
}  // namespace crono

// The all-collected star (`star`).
namespace star {
inline constexpr const char* kGo = "starGoResult";          // held before this run
inline constexpr const char* kIdleIn = "starIdleInResult";  // still at 0, won when it plays
}  // namespace star

// The new-world banner (`nuevoMundo`) and the new-skin panel (`nuevaSkin`).
namespace banner {
inline constexpr const char* kNewWorld = "newWorldAnim";
inline constexpr const char* kNewSkin = "goSkinResultado";
}  // namespace banner

}  // namespace quimby::resultAnimation
