/*
 * Computes the size and offsets of two bars for a target aspect ratio and writes them to the
 * interface. start picks the screen size, barsFor does the arithmetic without touching any state,
 * and each bar present is then updated on its own, so one missing bar does not stop the other.
 */
#include "camera/fixedAspectRatio.h"

#include "camera/sceneCameras.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_rect.h"

namespace quimby {

QUIMBY_COMPONENT(fixedAspectRatio, t) {
    QUIMBY_FIELDS(t, topBar, bottomBar, targetAspect);
}

fixedAspectRatio::Bars fixedAspectRatio::barsFor(platform::Vec2 screen, float targetAspect) {
    if (screen.y <= 0 || targetAspect <= 0) return {};
    // At 2560x1080 with a 16:9 target the picture is 1920 wide, leaving bars of about 320 with
    // offsets of -160 and 160.
    if (targetAspect < screen.x / screen.y) {
        // Wider than the target: bars left and right.
        const float b = (screen.x - targetAspect * screen.y) * 0.5f;
        return {{b, 0}, {-b / 2, 0}, {b / 2, 0}};
    }
    // At 1024x768 the picture is 576 high, so each bar is 96 with offsets of 48 and -48. A screen
    // at exactly the target ratio also comes here and gets bars of size 0.
    const float a = (screen.y - screen.x / targetAspect) * 0.5f;
    return {{0, a}, {0, a / 2}, {0, -a / 2}};
}

// Once only: a later change of resolution leaves the bars where they are.
void fixedAspectRatio::start() {
    platform::Vec2 screen;
    if (platform::Camera* camera = findMainCamera(world())) {
        screen = camera->screenSize();
    } else {
        // Without a main camera the size the application asked for stands in for the real one.
        const platform::Application& app = platform::application();
        screen = {static_cast<float>(app.requestedWidth), static_cast<float>(app.requestedHeight)};
    }
    const Bars bars = barsFor(screen, targetAspect);
    if (!topBar || !bottomBar)
        platform::logLine("fixedAspectRatio on '" + entity().name() +
                          "': topBar or bottomBar is empty");
    if (topBar) {
        topBar->sizeDelta = bars.size;
        topBar->anchoredPosition = bars.topPosition;
    }
    if (bottomBar) {
        bottomBar->sizeDelta = bars.size;
        bottomBar->anchoredPosition = bars.bottomPosition;
    }
}

}  // namespace quimby
