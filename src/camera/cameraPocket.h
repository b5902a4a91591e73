#pragma once
// Keeps the camera's picture at a fixed aspect ratio by shrinking its viewport (bars above
// and below, or left and right).
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"

namespace quimby {

class cameraPocket : public platform::Component {
  public:
    float targetAspect = 1.7777778f;
    platform::Ref<platform::Camera> cam;

    void start() override;
    void update() override;

    // The viewport that shows `targetAspect` on a screen of `screen` pixels.
    static platform::ViewportRect viewportFor(platform::Vec2 screen, float targetAspect);

  private:
    void apply();
};

}  // namespace quimby
