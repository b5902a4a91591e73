#pragma once
// Plain geometry of the widget layout. Canvas units have their origin at the bottom-left of
// the canvas and y up, like the game world; screen pixels have y down.
#include <algorithm>

#include "platform/core/math.h"

namespace platform {

struct UiBox {
    Vec2 min;
    Vec2 max;

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool operator==(const UiBox&) const = default;
};

// Maps a widget's own layout space into canvas units: p * scale + offset. Entity scales
// along the widget tree make it; rotation is not part of the widget layout.
struct UiSpace {
    Vec2 scale{1, 1};
    Vec2 offset;

    Vec2 apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    UiBox apply(const UiBox& b) const {
        Vec2 a = apply(b.min), c = apply(b.max);
        return {{std::min(a.x, c.x), std::min(a.y, c.y)}, {std::max(a.x, c.x), std::max(a.y, c.y)}};
    }
    // This space followed by the parent's.
    UiSpace then(const UiSpace& parent) const {
        return {{scale.x * parent.scale.x, scale.y * parent.scale.y}, parent.apply(offset)};
    }
};

// Where the anchors and the size put a rect inside its parent's rect (all in the parent's
// space): the anchors give a reference box in 0..1 of the parent, the pivot is placed at
// anchoredPosition from the pivot's point of that box, and sizeDelta is added to its size.
struct RectPlacement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
};

UiBox placeRect(const UiBox& parent, const RectPlacement& placement);
// The pivot point of a placed box.
Vec2 pivotPoint(const UiBox& box, Vec2 pivot);

}  // namespace platform
