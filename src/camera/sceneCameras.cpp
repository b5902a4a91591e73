#include "camera/sceneCameras.h"

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/camera_noise.h"
#include "platform/render/virtual_camera.h"

namespace quimby {

platform::Camera* findMainCamera(platform::World& world) {
    platform::Camera* first = nullptr;
    for (platform::Camera* camera : world.findAll<platform::Camera>()) {
        if (!camera->enabled()) continue;
        if (camera->entity().compareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

platform::VirtualCamera* findFollowCamera(platform::World& world) {
    platform::VirtualCamera* best = nullptr;
    for (platform::VirtualCamera* camera : world.findAll<platform::VirtualCamera>()) {
        if (!camera->enabled()) continue;
        if (!best || camera->priority > best->priority) best = camera;
    }
    return best;
}

platform::CameraNoise* findFollowNoise(platform::World& world) {
    platform::VirtualCamera* camera = findFollowCamera(world);
    return camera ? camera->getComponent<platform::CameraNoise>() : nullptr;
}

}  // namespace quimby
