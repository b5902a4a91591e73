/*
 * Computes where widgets lie, from the root canvas down. layoutOf climbs to the root by recursion,
 * then childLayout places each rect within its parent's and combines the scales on the way back.
 * Nothing is cached, so a call costs a walk through the ancestors; a layout without a canvas is
 * passed down as empty.
 */
#include "platform/ui/ui_rect.h"

#include <cmath>

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_check.h"

namespace platform {

QUIMBY_COMPONENT(UiRect, t) {
    QUIMBY_FIELDS(t, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
}

namespace {

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Does an entity hold the root canvas of its tree (no canvas above it)?
bool isRootCanvas(const Entity& e) {
    if (!e.getComponent<Canvas>()) return false;
    for (const Entity* p = e.parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return false;
    return true;
}

}  // namespace

Vec2 UiRect::size() const {
    return layoutOf(entity()).local.size();
}

void UiRect::setSize(Vec2 size) {
    // A rect 300 wide from a span of 200 and a sizeDelta of 100, set to 250, ends with a sizeDelta
    // of 50.
    Vec2 current = this->size();
    sizeDelta += size - current;
}

void UiRect::awake() {
    if (!finite(anchorMin) || !finite(anchorMax) || !finite(pivot) || !finite(anchoredPosition) ||
        !finite(sizeDelta))
        failField(*this, "anchorMin", "every value of a UiRect must be a finite number");
}

UiLayout childLayout(const UiLayout& parent, const Entity& e) {
    if (!parent.canvas) return {};
    UiRect* rect = e.getComponent<UiRect>();
    if (!rect) return parent;
    UiLayout out;
    out.canvas = parent.canvas;
    out.local = placeRect(parent.local, rect->placement());
    Vec2 s = e.localScale();
    Vec2 pivot = pivotPoint(out.local, rect->pivot);
    // The offset keeps the pivot in place: with the pivot at 50 and scale 2 it is -50, and 50 * 2
    // - 50 is 50 again.
    UiSpace own{s, {pivot.x - pivot.x * s.x, pivot.y - pivot.y * s.y}};
    // Own scale first, then the ancestors'.
    out.space = own.then(parent.space);
    return out;
}

UiLayout rootLayout(Canvas& canvas) {
    return {&canvas, canvas.box(), {}};
}

UiLayout layoutOf(const Entity& entity) {
    if (isRootCanvas(entity)) return rootLayout(*entity.getComponent<Canvas>());
    if (!entity.parent()) return {};
    return childLayout(layoutOf(*entity.parent()), entity);
}

SDL_FRect screenRectOf(const Entity& entity) {
    UiLayout layout = layoutOf(entity);
    if (!layout.canvas) return {0, 0, 0, 0};
    UiBox box = layout.canvasBox();
    Vec2 a = layout.canvas->toScreen({box.min.x, box.max.y});
    Vec2 b = layout.canvas->toScreen({box.max.x, box.min.y});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

}  // namespace platform
