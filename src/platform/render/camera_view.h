#pragma once
// What a camera shows and where: the world point at the centre of its viewport, half the view
// height in world units, and the viewport in screen pixels (from the top-left of the screen).
#include <SDL2/SDL_rect.h>

#include "platform/core/math.h"

namespace platform {

struct CameraView {
    Vec2 center;
    float halfHeight = 5;
    SDL_FRect pixels{0, 0, 1280, 720};

    float pixelsPerUnit() const { return halfHeight > 0 ? pixels.h / (2 * halfHeight) : 0; }
    float aspect() const { return pixels.h > 0 ? pixels.w / pixels.h : 1; }
    float halfWidth() const { return halfHeight * aspect(); }
    Vec2 worldToScreen(Vec2 w) const {
        float k = pixelsPerUnit();
        return {pixels.x + pixels.w * 0.5f + (w.x - center.x) * k,
                pixels.y + pixels.h * 0.5f - (w.y - center.y) * k};
    }
    Vec2 screenToWorld(Vec2 s) const {
        float k = pixelsPerUnit();
        if (k <= 0) return center;
        return {center.x + (s.x - pixels.x - pixels.w * 0.5f) / k,
                center.y - (s.y - pixels.y - pixels.h * 0.5f) / k};
    }
    // Whether a circle of `radius` pixels around screen point `p` touches the viewport.
    bool touches(Vec2 p, float radius) const {
        return p.x + radius >= pixels.x && p.x - radius <= pixels.x + pixels.w &&
               p.y + radius >= pixels.y && p.y - radius <= pixels.y + pixels.h;
    }
};

}  // namespace platform
