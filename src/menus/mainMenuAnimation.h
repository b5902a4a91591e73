#pragma once
// The parameter and state names the main menu gives its animators. A name the set does not
// declare does nothing (the animator logs it once), so each must match the shipped controller
// files; a test reads them and checks.

namespace quimby::mainMenuAnimation {

// The world slider (`animatorSlider`): one state per world, "world1".."world6".
namespace slider {
inline constexpr const char* kRight = "goRight";  // trigger: the next world
inline constexpr const char* kLeft = "goLeft";    // trigger: the world before
inline constexpr const char* kWorlds[] = {"world1", "world2", "world3",
                                          "world4", "world5", "world6"};
}  // namespace slider

// The camera rig ("cuboCamara"): a state and a trigger per world. Worlds 1 to 5 are the game's;
// the sixth holds the extra levels.
namespace rig {
inline constexpr const char* kEntity = "cuboCamara";
inline constexpr const char* kStates[] = {"anim_Forest", "anim_Caves", "anim_Dream",
                                          "anim_Indu",   "anim_Tower", "anim_World6"};
inline constexpr const char* kTriggers[] = {"vaForest", "vaCave",  "vaDream",
                                            "vaIndu",   "vaTower", "vaWorld6"};
}  // namespace rig

// The camera's own turn and zoom (`camera3d`).
namespace camera {
inline constexpr const char* kBack = "back";
inline constexpr const char* kRight = "goRight";
inline constexpr const char* kLeft = "goLeft";
inline constexpr const char* kForest = "forest";
inline constexpr const char* kObserve = "observa";
inline constexpr const char* kIdleState = "anim_giroIdle";
inline constexpr const char* kObserveState = "anim_Observa";
}  // namespace camera

// The screen transition (`animTrans`).
namespace transition {
inline constexpr const char* kBack = "volver";  // trigger: uncover the screen on a return
inline constexpr const char* kCover = "trans";  // trigger: cover it before a scene loads
}  // namespace transition

}  // namespace quimby::mainMenuAnimation
