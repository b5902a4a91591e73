#pragma once
// Sizes two interface bars to cover the screen outside a fixed aspect ratio, once at start.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {
class UiRect;
}

namespace quimby {

class fixedAspectRatio : public platform::Component {
  public:
    platform::Ref<platform::UiRect> topBar;
    platform::Ref<platform::UiRect> bottomBar;
    float targetAspect = 1.7777778f;

    void start() override;

    struct Bars {
        platform::Vec2 size;
        platform::Vec2 topPosition;
        platform::Vec2 bottomPosition;
    };
    static Bars barsFor(platform::Vec2 screen, float targetAspect);
};

}  // namespace quimby
