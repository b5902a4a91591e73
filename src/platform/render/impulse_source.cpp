/*
 * Carries a kick from a source to a passing camera offset. The source scales the velocity and
 * hands it at once to the active listeners in its world; each listener stores it with its own
 * gain. Advancing a listener ages its kicks, sums their offsets afresh and drops the finished
 * ones.
 */
#include "platform/render/impulse_source.h"

#include <algorithm>
#include <cmath>

#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace platform {

void ImpulseSource::generateImpulse() {
    generateImpulse(defaultVelocity);
}

void ImpulseSource::generateImpulse(Vec2 velocity) {
    if (!isActiveAndEnabled()) return;
    for (ImpulseListener* l : world().findAll<ImpulseListener>())
        if (l->isActiveAndEnabled()) l->receive(velocity * amplitudeGain, duration);
}

void ImpulseSource::generateImpulseWithForce(float force) {
    generateImpulse(defaultVelocity * force);
}

void ImpulseListener::receive(Vec2 velocity, float duration) {
    // The negated test refuses a NaN duration too, as advance divides by it. With 32 kicks live,
    // further ones are dropped.
    if (!(duration > 0) || kicks_.size() >= 32) return;
    kicks_.push_back({velocity * gain, duration, 0});
}

Vec2 ImpulseListener::advance(double dt) {
    constexpr float kPi = 3.14159265f;
    offset_ = {};
    for (Kick& k : kicks_) {
        k.age += static_cast<float>(dt);
        float t = std::min(1.0f, k.age / k.duration);
        // A jolt along the kick that rings down to rest.
        float fade = (1 - t) * (1 - t);
        // At a third of the duration the cosine is -1 and fade 4/9, so the offset is about -0.044
        // times the velocity.
        offset_ += k.velocity * (0.1f * fade * std::cos(3 * kPi * t));
    }
    kicks_.erase(std::remove_if(kicks_.begin(), kicks_.end(),
                                [](const Kick& k) { return k.age >= k.duration; }),
                 kicks_.end());
    return offset_;
}

QUIMBY_COMPONENT(ImpulseSource, t) {
    QUIMBY_FIELDS(t, defaultVelocity, duration, amplitudeGain);
    t.op("generateImpulse",
         static_cast<void (ImpulseSource::*)()>(&ImpulseSource::generateImpulse));
    QUIMBY_OPS(t, generateImpulseWithForce);
}

QUIMBY_COMPONENT(ImpulseListener, t) {
    QUIMBY_FIELDS(t, gain);
}

}  // namespace platform
