#pragma once
// On the main camera: each frame after late update the camera takes the position, size and
// shake of the live virtual camera (the active one of highest priority; the newest activated
// on a tie). `blendTime` eases between set-ups when the live one changes.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class VirtualCamera;

class CameraBrain : public Component {
  public:
    float blendTime = 0;  // seconds; 0 cuts at once

    VirtualCamera* liveCamera() const;
    // Moves the camera to the live virtual camera (the render system calls it each frame).
    void apply(float dt);

  private:
    const VirtualCamera* last_ = nullptr;
    Vec2 blendFrom_;
    float blendFromSize_ = 0;
    float blendLeft_ = 0;
};

}  // namespace platform
