#pragma once
// Where everything runs in a frame, in one place. Systems are installed, and run their hooks
// of a frame (see world_system.h), in ascending installer order; components run each hook in
// ascending execution order, then in the order they were made. Pick a new value here, next to
// its neighbours, rather than a number in the component's own file.
namespace platform::frame_order {

// System installers: the order of each frame hook across systems.
inline constexpr int kPhysicsSystem = 10;    // fixed steps: the Box2D step and its notifications
inline constexpr int kInputSystem = 20;      // the frame begins by reading devices
inline constexpr int kAnimationSystem = 30;  // animators after the updates ...
inline constexpr int kRenderSystem = 35;     // ... so the cameras settle and drawing sees them
inline constexpr int kParallaxSystem = 36;   // background layers follow the settled cameras
inline constexpr int kAudioSystem = 40;
inline constexpr int kServicesSystem = 50;  // games-service answers arrive on the main loop
inline constexpr int kToastSystem = 90;     // the achievement toast, drawn over the game
inline constexpr int kUiSystem = 95;        // widgets, drawn last, over everything

// Engine components (execution order; the default is 0).
inline constexpr int kRigidbody = -1000;   // bodies exist before their entity's colliders
inline constexpr int kEventSystem = -100;  // widget navigation before the widgets' updates

// The game's components use the bands around 0: managers that others read at start run
// first (negative), components that read what the hero's controller did run after it.
inline constexpr int kGameManager = -1000;  // progress and settings before anything reads them
inline constexpr int kBonusManager = -100;  // its beat block is set before the jump clock reads it
inline constexpr int kJumpClock = 0;
inline constexpr int kPlayerCustom = 10;  // the skin is chosen after the hero's own start
// After the animators they set going, once those have their controller sets.
inline constexpr int kMedal = 20;  // marks its animator at creation
inline constexpr int kOncePerRunAnimation = 20;
inline constexpr int kMainMenu = 20;  // sets its transition going at creation

}  // namespace platform::frame_order
