#pragma once
// The developer overlay: outlines of colliders (green), triggers (yellow) and camera bounds
// (magenta) through the camera view, as the physics module reports them. F3 switches it: the
// "DeveloperOverlay" action of content/input.json, read through the input system.
#include <SDL2/SDL.h>

#include "platform/render/camera_view.h"

namespace platform {

class World;

inline constexpr const char* kDeveloperOverlayAction = "DeveloperOverlay";

void drawDeveloperOverlay(SDL_Renderer* renderer, World& world, const CameraView& view);

// Enables the action (actions start disabled) so that a press in the very next frame counts;
// nothing when the world has no input system or its content no such action.
void enableDeveloperOverlayAction(const World& world);
// The action was pressed this frame; a tap shorter than a frame counts, as the input system
// holds it for that frame. Call after the input system's beginFrame.
bool developerOverlayPressed(const World& world);

}  // namespace platform
