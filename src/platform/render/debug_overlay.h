#pragma once
// The developer overlay: outlines of colliders (green), triggers (yellow) and camera bounds
// (magenta) through the camera view, as the physics module reports them.
#include <SDL2/SDL.h>

#include "platform/render/camera_view.h"

namespace platform {

class World;

void drawDeveloperOverlay(SDL_Renderer* renderer, World& world, const CameraView& view);

}  // namespace platform
