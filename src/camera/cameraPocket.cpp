/*
 * Letterboxes or pillarboxes a camera through its viewport. start takes the Camera on the same
 * entity, and apply runs there and on every update, so a change of screen size is picked up on the
 * next frame.
 */
#include "camera/cameraPocket.h"

#include "platform/core/log.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace quimby {

QUIMBY_COMPONENT(cameraPocket, t) {
    QUIMBY_FIELDS(t, targetAspect, cam);
}

platform::ViewportRect cameraPocket::viewportFor(platform::Vec2 screen, float targetAspect) {
    if (screen.x <= 0 || screen.y <= 0 || targetAspect <= 0) return {};
    // r compares the screen's aspect with the target. For a 16:9 target, 1024x768 gives 0.75: full
    // width, height 0.75, y 0.125. A 2560x1080 screen gives about 1.33: width 0.75, x 0.125.
    const float r = (screen.x / screen.y) / targetAspect;
    if (r < 1) return {0, (1 - r) / 2, 1, r};  // bars above and below
    const float w = 1 / r;
    return {(1 - w) / 2, 0, w, 1};  // bars left and right
}

void cameraPocket::start() {
    cam = getComponent<platform::Camera>();
    if (!cam) {
        platform::logLine("cameraPocket on '" + entity().name() + "': no Camera on its entity");
        return;
    }
    if (targetAspect <= 0)
        platform::logLine("cameraPocket on '" + entity().name() +
                          "': targetAspect must be above 0; the viewport stays whole");
    apply();
}

void cameraPocket::update() {
    apply();
}

void cameraPocket::apply() {
    if (cam) cam->viewport = viewportFor(cam->screenSize(), targetAspect);
}

}  // namespace quimby
