/*
 * Outlines each reported debug shape in screen pixels and reads the action that switches the
 * drawing. Shapes arrive one at a time through a callback, which picks a colour, maps the points
 * through the camera view and draws one closed line. The action is looked up again on each call,
 * so no pointer to it outlives a reload of the bindings.
 */
#include "platform/render/debug_overlay.h"

#include <cmath>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/debug_shapes.h"

namespace platform {

void drawDeveloperOverlay(SDL_Renderer* renderer, World& world, const CameraView& view) {
    std::vector<SDL_FPoint> points;
    forEachDebugShape(world, [&](const DebugShape& shape) {
        if (shape.cameraBounds)
            SDL_SetRenderDrawColor(renderer, 255, 80, 255, 255);
        else if (shape.trigger)
            SDL_SetRenderDrawColor(renderer, 255, 220, 40, 255);
        else
            SDL_SetRenderDrawColor(renderer, 60, 255, 120, 255);
        points.clear();
        auto add = [&](Vec2 at) {
            Vec2 s = view.worldToScreen(at);
            points.push_back({s.x, s.y});
        };
        if (shape.circle) {
            for (int i = 0; i < 24; ++i) {
                float a = static_cast<float>(i) * 6.2831853f / 24;
                add(shape.center + Vec2{std::cos(a), std::sin(a)} * shape.radius);
            }
        } else {
            for (Vec2 p : shape.worldPoints) add(p);
        }
        // Leaves only this shape's callback; it also keeps front() below off an empty list.
        if (points.size() < 2) return;
        // SDL joins consecutive points only, so the first is repeated: a circle's 24 points become
        // 25, giving 24 segments.
        points.push_back(points.front());
        SDL_RenderDrawLinesF(renderer, points.data(), static_cast<int>(points.size()));
    });
}

namespace {
InputAction* overlayAction(const World& world) {
    InputSystem* input = InputSystem::find(world);
    return input ? input->findAction(kDeveloperOverlayAction) : nullptr;
}
}  // namespace

void enableDeveloperOverlayAction(const World& world) {
    InputAction* action = overlayAction(world);
    if (action && !action->enabled()) action->enable();
}

bool developerOverlayPressed(const World& world) {
    // Looked up every frame: reloaded bindings replace the action.
    InputAction* action = overlayAction(world);
    if (!action) return false;
    // A replaced action may arrive disabled; it is enabled here and counts from a later call.
    if (!action->enabled()) {
        action->enable();
        return false;
    }
    return action->wasPressedThisFrame();
}

}  // namespace platform
