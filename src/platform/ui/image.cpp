/*
 * Registers the picture component's fields and its one callable operation, checks the two shape
 * lengths when it awakes, and sizes the rect from the sprite on request.
 */
#include "platform/ui/image.h"

#include <cmath>

#include "platform/core/registry.h"
#include "platform/ui/ui_check.h"
#include "platform/ui/ui_rect.h"

namespace platform {

QUIMBY_COMPONENT(Image, t) {
    QUIMBY_FIELDS(t, sprite, type, color, preserveAspect, raycastTarget, cornerRadius, outlineWidth,
                  outlineColor);
    QUIMBY_OPS(t, setNativeSize);
}

void Image::setNativeSize() {
    UiRect* rect = entity().getComponent<UiRect>();
    if (!rect || !sprite) return;
    const SpriteFrame* f = sprite.get();
    // A frame 64 pixels wide at 32 pixels per unit gives 100 / 32 = 3.125 and a width of 200;
    // without a positive pixelsPerUnit, one pixel counts as one canvas unit.
    float perPixel = f->pixelsPerUnit > 0 ? 100 / f->pixelsPerUnit : 1;
    rect->setSize({f->width * perPixel, f->height * perPixel});
}

void Image::awake() {
    if (!(std::isfinite(cornerRadius) && cornerRadius >= 0))
        failField(*this, "cornerRadius", "must be 0 or more");
    if (!(std::isfinite(outlineWidth) && outlineWidth >= 0))
        failField(*this, "outlineWidth", "must be 0 or more");
}

}  // namespace platform
