/*
 * Converts points between the world and the screen through the main camera and reads its zoom,
 * looking the camera up anew on each call.
 */
#include "platform/ui/ui_camera.h"

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace platform {
namespace {

Camera* mainCamera(World& world) {
    // The render system's choice comes first; a world without one, or without a main camera there,
    // uses the first Camera found.
    if (RenderSystem* render = RenderSystem::find(world))
        if (Camera* c = render->mainCamera()) return c;
    return world.findFirst<Camera>();
}

}  // namespace

std::optional<Vec2> worldToScreen(World& world, Vec2 worldPoint) {
    Camera* camera = mainCamera(world);
    if (!camera) return std::nullopt;
    return camera->worldToScreen(worldPoint);
}

std::optional<Vec2> screenToWorld(World& world, Vec2 pixels) {
    Camera* camera = mainCamera(world);
    if (!camera) return std::nullopt;
    return camera->screenToWorld(pixels);
}

float pixelsPerWorldUnit(World& world) {
    Camera* camera = mainCamera(world);
    // Callers have to test for 0 before dividing by this.
    return camera ? camera->view().pixelsPerUnit() : 0;
}

}  // namespace platform
