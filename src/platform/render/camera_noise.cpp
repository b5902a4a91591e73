#include "platform/render/camera_noise.h"

#include <cmath>

#include "platform/core/registry.h"

namespace platform {

namespace {
// Two sines per axis at unrelated frequencies: smooth, never repeating in practice, and the
// same on every run.
float wave(double p, double f1, double f2, double shift) {
    constexpr double kTau = 6.283185307179586;
    return static_cast<float>(
        0.5 * (std::sin(kTau * f1 * p + shift) + std::sin(kTau * f2 * p + 2.1 * shift)));
}
}  // namespace

Vec2 CameraNoise::offset() const {
    if (amplitudeGain == 0) return {};
    return {positionAmplitude.x * amplitudeGain * wave(phase_, 1.0, 1.618, 0.3),
            positionAmplitude.y * amplitudeGain * wave(phase_, 1.272, 0.781, 1.7)};
}

Vec2 CameraNoise::advance(double dt) {
    phase_ += dt * static_cast<double>(frequency * frequencyGain);
    if (phase_ > 1e6) phase_ = std::fmod(phase_, 1e6);
    return offset();
}

QUIMBY_COMPONENT(CameraNoise, t) {
    QUIMBY_FIELDS(t, amplitudeGain, frequencyGain, positionAmplitude, frequency);
}

}  // namespace platform
