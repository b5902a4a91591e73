#pragma once
// The root of a widget tree. A screen canvas covers the whole screen in canvas units: with
// scaleWithScreenSize the reference resolution is scaled to the screen, keeping its width
// (match 0), its height (match 1) or a blend between them, as the matching factor says; with
// constantPixelSize one canvas unit is scaleFactor pixels. A world canvas lays the reference
// resolution over worldSize world units centred on its entity, seen through the main camera.
// Canvases draw by sortOrder, the highest on top; nested canvases are part of their parent.
#include <utility>
#include "platform/core/component.h"
#include "platform/core/field_codec_fwd.h"
#include "platform/ui/ui_geometry.h"

namespace platform {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <>
struct EnumNames<CanvasRenderMode> {
    static constexpr std::pair<const char*, CanvasRenderMode> entries[] = {
        {"screenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
        {"worldSpace", CanvasRenderMode::WorldSpace}};
};
template <>
struct EnumNames<CanvasScaleMode> {
    static constexpr std::pair<const char*, CanvasScaleMode> entries[] = {
        {"constantPixelSize", CanvasScaleMode::ConstantPixelSize},
        {"scaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}};
};

class Canvas : public Component {
  public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;  // 0: keep the width, 1: keep the height
    float scaleFactor = 1;            // constantPixelSize: pixels per canvas unit
    int sortOrder = 0;
    Vec2 worldSize{12.8f, 7.2f};  // worldSpace: world units the canvas covers

    // Pixels per canvas unit of a screen canvas on a screen of that size.
    static float scaleFor(CanvasScaleMode mode, Vec2 referenceResolution, float match,
                          float scaleFactor, Vec2 screen);
    bool worldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }
    float scale() const;  // on the current screen
    // The canvas in canvas units, from (0, 0).
    UiBox box() const;
    // Canvas units to screen pixels and back (y down on the screen). A world canvas needs the
    // main camera; without one its points are off screen.
    Vec2 toScreen(Vec2 canvasPoint) const;
    Vec2 fromScreen(Vec2 pixels) const;
    // Pixels per canvas unit on the screen now (for text sharpness).
    float pixelsPerUnit() const;
    // The canvas an entity's widgets belong to: the outermost canvas among it and its parents.
    static Canvas* of(const Entity& entity);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace platform
