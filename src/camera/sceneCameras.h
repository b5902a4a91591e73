#pragma once
// Finds of the scene's cameras shared by the camera components and whatever shakes the view.
namespace platform {
class World;
class Camera;
class VirtualCamera;
class CameraNoise;
}  // namespace platform

namespace quimby {

// The camera that draws: the enabled one tagged "MainCamera", else the first one.
platform::Camera* findMainCamera(platform::World& world);
// The follow camera: the virtual camera the main camera shows (highest priority, the one
// activated last on a tie).
platform::VirtualCamera* findFollowCamera(platform::World& world);
// The noise settings of the follow camera (null when there is none or it has no noise).
platform::CameraNoise* findFollowNoise(platform::World& world);

}  // namespace quimby
