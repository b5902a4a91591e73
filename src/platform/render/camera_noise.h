#pragma once
// Shake of the virtual camera on the same entity: smooth pseudo-random offsets of the view.
// `amplitudeGain` scales their size (0: no offset at all), `frequencyGain` their speed; the
// profile gives the base size in world units and the base frequency in Hz.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class CameraNoise : public Component {
  public:
    float amplitudeGain = 0;
    float frequencyGain = 1;
    Vec2 positionAmplitude{0.3f, 0.3f};
    float frequency = 1;

    // Advances the noise clock by dt seconds (scaled by frequencyGain); returns the offset.
    Vec2 advance(double dt);
    // The offset at the current point of the noise clock.
    Vec2 offset() const;

  private:
    double phase_ = 0;
};

}  // namespace platform
