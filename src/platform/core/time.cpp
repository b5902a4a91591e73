/*
 * Advances both clocks once a frame.
 */
#include "platform/core/time.h"

#include <algorithm>

namespace platform {

void Time::beginFrame(double realDelta) {
    unscaledDeltaTime_ = realDelta;
    realTime_ += realDelta;
    double scale = std::max(0.0, timeScale);
    // At scale 1, a 0.5 s frame counts as 1/3 s.
    deltaTime_ = std::min(realDelta * scale, kMaxFrameGameTime);
    gameTime_ += deltaTime_;
    ++frameCount_;
}

}  // namespace platform
