/*
 * Searches the world afresh on each call and keeps no pointer, so a result reflects the cameras
 * present at that moment; the platform's choosers settle which one wins, and the noise lookup
 * builds on the follow camera's.
 */
#include "camera/sceneCameras.h"

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/camera_choice.h"
#include "platform/render/camera_noise.h"
#include "platform/render/virtual_camera.h"

namespace quimby {

platform::Camera* findMainCamera(platform::World& world) {
    return platform::chooseMainCamera(world.findAll<platform::Camera>());
}

platform::VirtualCamera* findFollowCamera(platform::World& world) {
    return platform::chooseLiveVirtualCamera(world.findAll<platform::VirtualCamera>());
}

platform::CameraNoise* findFollowNoise(platform::World& world) {
    platform::VirtualCamera* camera = findFollowCamera(world);
    return camera ? camera->getComponent<platform::CameraNoise>() : nullptr;
}

}  // namespace quimby
