/*
 * Reads and writes viewport rectangles and turns a camera's settings into a view of a given
 * screen. viewOn() does the real work; pixelRect() and aspect() derive from it, using the size
 * screenSize() finds. Viewports count from the bottom-left in fractions, pixels from the top-left,
 * so the vertical axis is flipped on the way.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/core/application.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"

namespace platform {

void FieldCodec<ViewportRect>::load(const nlohmann::json& v, ViewportRect& out, LoadContext& ctx) {
    // The order here matches both the array form and the names list below, which share its
    // indices.
    float* parts[4] = {&out.x, &out.y, &out.width, &out.height};
    if (v.is_array() && v.size() == 4) {
        for (std::size_t i = 0; i < 4; ++i) {
            if (!v[i].is_number()) ctx.fail("viewport values must be numbers from 0 to 1");
            *parts[i] = v[i].get<float>();
        }
        return;
    }
    if (v.is_object()) {
        const char* names[4] = {"x", "y", "width", "height"};
        // Keys left out keep the value already in out, so {"width": 0.5} changes the width alone.
        for (const auto& [key, value] : v.items()) {
            const std::string& wanted = key;  // clang 14 cannot capture a structured binding
            auto it = std::find_if(std::begin(names), std::end(names),
                                   [&](const char* n) { return wanted == n; });
            if (it == std::end(names))
                ctx.fail("unknown viewport key '" + key + "' (x, y, width, height)");
            if (!value.is_number()) ctx.fail("viewport '" + key + "' must be a number");
            *parts[it - std::begin(names)] = value.get<float>();
        }
        return;
    }
    ctx.fail("expected a viewport [x, y, width, height] or {\"x\":..}, found " +
             describeJsonType(v));
}

Vec2 Camera::screenSize() const {
    if (auto* rs = world().system<RenderSystem>()) return rs->screenSize();
    const Application& app = application();
    return {static_cast<float>(app.requestedWidth), static_cast<float>(app.requestedHeight)};
}

SDL_FRect Camera::pixelRect() const {
    return viewOn(screenSize()).pixels;
}

float Camera::aspect() const {
    SDL_FRect r = pixelRect();
    // A view without height reports 1 instead of dividing by zero.
    return r.h > 0 ? r.w / r.h : 1;
}

CameraView Camera::viewOn(Vec2 screen) const {
    CameraView v;
    v.center = entity().position();
    v.halfHeight = orthographicSize;
    float x0 = std::clamp(viewport.x, 0.0f, 1.0f);
    float y0 = std::clamp(viewport.y, 0.0f, 1.0f);
    // Edges are clamped rather than the size, so what lies off the screen is cut away: x = -0.25
    // with width 1 gives 0 to 0.75.
    float x1 = std::clamp(viewport.x + viewport.width, 0.0f, 1.0f);
    float y1 = std::clamp(viewport.y + viewport.height, 0.0f, 1.0f);
    // The top edge becomes the pixel y: the lower half (y 0, height 0.5) of a 720-pixel screen
    // starts at 360 and is 360 high. A negative size ends up as 0.
    v.pixels = {x0 * screen.x, (1 - y1) * screen.y, std::max(0.0f, x1 - x0) * screen.x,
                std::max(0.0f, y1 - y0) * screen.y};
    return v;
}

QUIMBY_COMPONENT(Camera, t) {
    QUIMBY_FIELDS(t, orthographicSize, viewport, backgroundColor);
}

nlohmann::json FieldCodec<ViewportRect>::save(const ViewportRect& r) {
    // Writes the object form, which load() accepts.
    return {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}

}  // namespace platform
