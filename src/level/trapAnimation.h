#pragma once
// The names the traps and breakable things give animators: parameters they set and states they
// play. A name the set does not declare does nothing (the animator logs it once), so each must
// match the shipped controller files; a test reads them and checks.

namespace quimby::trapAnimation {

// The trap platform's own animator and its landing dust (`plataformaTrampaLogic`).
namespace trap {
inline constexpr const char* kGoTrampa = "goTrampa";      // state: a change of look
inline constexpr const char* kTrampaHumo = "trampaHumo";  // state of animHumo: the dust
}  // namespace trap

// The crumbling block (`bloqueRompible.anim`); triggers.
namespace crumble {
inline constexpr const char* kPlayer = "player";    // the hero touched it
inline constexpr const char* kExploto = "exploto";  // it crumbles
inline constexpr const char* kVuelve = "vuelve";    // it grows back
}  // namespace crumble

// The powder crate (`rompibleTntLogic.anim`); trigger.
namespace tnt {
inline constexpr const char* kGo = "go";  // blown open
}  // namespace tnt

// The dynamite (`dinamitaLogic.anim`); triggers.
namespace dynamite {
inline constexpr const char* kTaken = "taken";      // picked up
inline constexpr const char* kGo = "go";            // carried (set every frame)
inline constexpr const char* kRespawn = "respawn";  // back at its place
}  // namespace dynamite

}  // namespace quimby::trapAnimation
