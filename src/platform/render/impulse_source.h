#pragma once
// Impulses: an ImpulseSource sends a kick (a velocity, or `force` times its default
// direction) that every ImpulseListener (on a virtual camera) turns into a decaying shake.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class ImpulseSource : public Component {
  public:
    Vec2 defaultVelocity{0, -1};
    float duration = 0.3f;  // seconds for the kick to fade
    float amplitudeGain = 1;

    void generateImpulse();
    void generateImpulse(Vec2 velocity);
    // The default velocity times `force`.
    void generateImpulse(float force) { generateImpulseWithForce(force); }
    void generateImpulseWithForce(float force);
};

class ImpulseListener : public Component {
  public:
    float gain = 1;

    // Adds a kick; the offset springs back over `duration` seconds.
    void receive(Vec2 velocity, float duration);
    // The offset now after advancing dt seconds of game time.
    Vec2 advance(double dt);
    Vec2 offset() const { return offset_; }

  private:
    struct Kick {
        Vec2 velocity;
        float duration;
        float age;
    };
    std::vector<Kick> kicks_;
    Vec2 offset_;
};

}  // namespace platform
