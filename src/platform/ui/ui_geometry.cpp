/*
 * Computes a rect's box from its parent, anchors, pivot and size.
 */
#include "platform/ui/ui_geometry.h"

namespace platform {

UiBox placeRect(const UiBox& parent, const RectPlacement& p) {
    Vec2 psize = parent.size();
    Vec2 lo{parent.min.x + p.anchorMin.x * psize.x, parent.min.y + p.anchorMin.y * psize.y};
    Vec2 hi{parent.min.x + p.anchorMax.x * psize.x, parent.min.y + p.anchorMax.y * psize.y};
    // With a parent from 0 to 800, anchors 0 and 1, pivot 0.5 and sizeDelta -20, the size is 780
    // and min is 400 - 390 = 10.
    Vec2 size = hi - lo + p.sizeDelta;
    Vec2 reference{lerp(lo.x, hi.x, p.pivot.x), lerp(lo.y, hi.y, p.pivot.y)};
    Vec2 pivotAt = reference + p.anchoredPosition;
    Vec2 min{pivotAt.x - size.x * p.pivot.x, pivotAt.y - size.y * p.pivot.y};
    return {min, min + size};
}

Vec2 pivotPoint(const UiBox& box, Vec2 pivot) {
    return {lerp(box.min.x, box.max.x, pivot.x), lerp(box.min.y, box.max.y, pivot.y)};
}

}  // namespace platform
