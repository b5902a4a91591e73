#pragma once
// The main camera: an orthographic view centred on its entity. `orthographicSize` is half the
// view's height in world units; the viewport is the part of the screen it draws into, in 0..1
// from the bottom-left. The camera tagged "MainCamera" (else the first one) is the one drawn.
#include <SDL2/SDL_rect.h>

#include "platform/core/component.h"
#include "platform/core/field_codec_fwd.h"
#include "platform/render/camera_view.h"
#include "platform/render/render_listed.h"

namespace platform {

struct ViewportRect {
    float x = 0;
    float y = 0;
    float width = 1;
    float height = 1;
    constexpr bool operator==(const ViewportRect&) const = default;
};

template <>
struct FieldCodec<ViewportRect> {
    static const char* typeName() { return "viewport rectangle"; }
    static void load(const nlohmann::json& v, ViewportRect& out, LoadContext& ctx);
    static nlohmann::json save(const ViewportRect& r);
};

class Camera : public RenderListed<Camera> {
  public:
    float orthographicSize = 5;
    ViewportRect viewport;
    Color backgroundColor{0.11f, 0.13f, 0.16f, 1};

    // The screen this camera draws on, in pixels (the drawing system's, else the resolution
    // the game asked for).
    Vec2 screenSize() const;
    // The viewport in screen pixels, from the top-left of the screen.
    SDL_FRect pixelRect() const;
    float pixelWidth() const { return pixelRect().w; }
    float pixelHeight() const { return pixelRect().h; }
    float aspect() const;
    CameraView view() const { return viewOn(screenSize()); }
    CameraView viewOn(Vec2 screen) const;
    Vec2 worldToScreen(Vec2 world) const { return view().worldToScreen(world); }
    Vec2 screenToWorld(Vec2 screen) const { return view().screenToWorld(screen); }
};

}  // namespace platform
