#pragma once
// The outlines of every collider for the developer overlay: simulated shapes as Box2D holds
// them, and camera-bounds polygons, which take no part in the simulation.
#include <functional>
#include <vector>

#include "platform/core/math.h"

namespace platform {

class World;

struct DebugShape {
    std::vector<Vec2> worldPoints;  // polygon corners (empty for circles)
    bool circle = false;
    Vec2 center;
    float radius = 0;
    bool trigger = false;
    bool cameraBounds = false;
};

void forEachDebugShape(World& world, const std::function<void(const DebugShape&)>& visit);

}  // namespace platform
