/*
 * Maps between canvas units, which have y up, and screen pixels, which have y down. A screen
 * canvas goes through scale(), which takes the screen size from the UiSystem; a world canvas goes
 * through its entity's position and scale and then the camera. toScreen and fromScreen undo each
 * other, so a change to one needs the same change in the other. awake checks the sizes that the
 * conversions divide by, and enabling or disabling adds the canvas to the UiSystem's list or
 * removes it.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_check.h"
#include "platform/ui/ui_system.h"

namespace platform {

QUIMBY_COMPONENT(Canvas, t) {
    QUIMBY_FIELDS(t, renderMode, scaleMode, referenceResolution, matchWidthOrHeight, scaleFactor,
                  sortOrder, worldSize);
}

float Canvas::scaleFor(CanvasScaleMode mode, Vec2 reference, float match, float factor,
                       Vec2 screen) {
    if (mode == CanvasScaleMode::ConstantPixelSize) return factor > 0 ? factor : 1;
    // A zero or negative size has no usable logarithm, and callers divide by the result, so it
    // falls back to 1.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blending in log space keeps the scale symmetric: a screen twice as wide and half as
    // tall gives 1 at match 0.5.
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    // A 2560x720 screen with a 1280x720 reference gives logs 1 and 0; at match 0.5 the scale is
    // 2^0.5, about 1.41.
    return std::exp2(lerp(logWidth, logHeight, clamp01(match)));
}

float Canvas::scale() const {
    if (worldSpace()) return 1;
    Vec2 screen = world().system<UiSystem>() ? world().system<UiSystem>()->screenSize() : Vec2{};
    return scaleFor(scaleMode, referenceResolution, matchWidthOrHeight, scaleFactor, screen);
}

UiBox Canvas::box() const {
    if (worldSpace()) return {{0, 0}, referenceResolution};
    UiSystem* ui = world().system<UiSystem>();
    Vec2 screen = ui ? ui->screenSize() : referenceResolution;
    float s = scale();
    // Continuing that example, the box is about 1810 by 509 canvas units, so it need not equal the
    // reference resolution.
    return {{0, 0}, {screen.x / s, screen.y / s}};
}

Vec2 Canvas::toScreen(Vec2 p) const {
    if (!worldSpace()) {
        UiSystem* ui = world().system<UiSystem>();
        float h = ui ? ui->screenSize().y : referenceResolution.y;
        float s = scale();
        // With a height of 1080 and scale 1.5, canvas point (100, 0) lands at pixel (150, 1080),
        // the bottom edge.
        return {p.x * s, h - p.y * s};
    }
    // World units per canvas unit: 12.8 over 1280 is 0.01, so a point 100 units right of the
    // centre lies 1 world unit from the entity at scale 1.
    Vec2 units{worldSize.x / referenceResolution.x, worldSize.y / referenceResolution.y};
    Vec2 scaleOf = entity().lossyScale();
    Vec2 local{(p.x - referenceResolution.x * 0.5f) * units.x * scaleOf.x,
               (p.y - referenceResolution.y * 0.5f) * units.y * scaleOf.y};
    auto screen = worldToScreen(world(), entity().position() + local);
    return screen ? *screen : Vec2{-1e6f, -1e6f};
}

Vec2 Canvas::fromScreen(Vec2 pixels) const {
    if (!worldSpace()) {
        UiSystem* ui = world().system<UiSystem>();
        float h = ui ? ui->screenSize().y : referenceResolution.y;
        float s = scale();
        return {pixels.x / s, (h - pixels.y) / s};
    }
    auto w = screenToWorld(world(), pixels);
    if (!w) return {-1e6f, -1e6f};
    Vec2 units{worldSize.x / referenceResolution.x, worldSize.y / referenceResolution.y};
    Vec2 scaleOf = entity().lossyScale();
    Vec2 local = *w - entity().position();
    // An axis scaled to 0 cannot be inverted; it gives the canvas centre on that axis instead of
    // dividing by 0.
    auto safe = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safe(local.x, units.x * scaleOf.x) + referenceResolution.x * 0.5f,
            safe(local.y, units.y * scaleOf.y) + referenceResolution.y * 0.5f};
}

float Canvas::pixelsPerUnit() const {
    if (!worldSpace()) return scale();
    // Measured on the height alone, and without the sign so that a mirrored canvas still gives a
    // positive density.
    float units = worldSize.y / referenceResolution.y * std::fabs(entity().lossyScale().y);
    return units * pixelsPerWorldUnit(world());
}

Canvas* Canvas::of(const Entity& entity) {
    Canvas* found = nullptr;
    // Keeps climbing after a match, so a later, outer canvas replaces an inner one.
    for (const Entity* e = &entity; e; e = e->parent())
        if (Canvas* c = e->getComponent<Canvas>()) found = c;
    return found;
}

void Canvas::awake() {
    // The conditions are written as negations so that NaN, which fails every comparison, is
    // reported too.
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0))
        failField(*this, "referenceResolution", "both sizes must be above 0");
    if (!(matchWidthOrHeight >= 0 && matchWidthOrHeight <= 1))
        failField(*this, "matchWidthOrHeight", "must be from 0 (width) to 1 (height)");
    if (!(scaleFactor > 0)) failField(*this, "scaleFactor", "must be above 0");
    if (worldSpace() && !(worldSize.x > 0 && worldSize.y > 0))
        failField(*this, "worldSize", "both sizes must be above 0");
}

void Canvas::onEnable() {
    UiSystem::of(world()).add(this);
}
void Canvas::onDisable() {
    if (UiSystem* ui = world().system<UiSystem>()) ui->remove(this);
}

}  // namespace platform
