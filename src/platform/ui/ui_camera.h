#pragma once
// The main camera as the widgets see it: world points to screen pixels and its zoom.
#include <optional>

#include "platform/core/math.h"

namespace platform {

class World;

// Screen pixels (y down) of a world point; nullopt without a main camera.
std::optional<Vec2> worldToScreen(World& world, Vec2 worldPoint);
std::optional<Vec2> screenToWorld(World& world, Vec2 pixels);
// Screen pixels per world unit; 0 without a main camera.
float pixelsPerWorldUnit(World& world);

}  // namespace platform
