#include "platform/audio/limiter.h"

#include <cmath>

namespace platform {
namespace {

constexpr double kAttackSeconds = 0.001;
constexpr double kReleaseSeconds = 0.1;

}  // namespace

float softClip(float x) {
    const float a = std::fabs(x);
    if (!(a > kLimiterThreshold)) return x;
    constexpr float kRoom = kLimiterCeiling - kLimiterThreshold;
    // tanh(t) < 1 for every finite t in floats only up to t of about 9; beyond that it rounds
    // to 1 and the result is the ceiling itself, still below full scale.
    const float y = kLimiterThreshold + kRoom * std::tanh((a - kLimiterThreshold) / kRoom);
    return x < 0 ? -y : y;
}

Limiter::Limiter(int sampleRate) {
    const double rate = sampleRate > 0 ? sampleRate : 44100;
    attack_ = static_cast<float>(1 - std::exp(-1 / (kAttackSeconds * rate)));
    release_ = static_cast<float>(std::exp(-1 / (kReleaseSeconds * rate)));
}

void Limiter::process(float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const float x = samples[i];
        const float a = std::fabs(x);
        peak_ = a > peak_ ? a : peak_ * release_;
        // The gain that would bring the held peak down to the threshold: it is reached
        // smoothly going down (no click) and follows the peak's decay going up, back to
        // exactly 1 once the peak has fallen below the threshold.
        const float target = peak_ > kLimiterThreshold ? kLimiterThreshold / peak_ : 1.0f;
        gain_ = target < gain_ ? gain_ + (target - gain_) * attack_ : target;
        samples[i] = softClip(x * gain_);
    }
}

}  // namespace platform
