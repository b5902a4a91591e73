#pragma once
// Keeps a sum of sounds below full scale without the harsh edge of hard clipping. Below the
// threshold nothing changes, so a quiet mix passes exactly as it is. Above it, a gain follows
// the peaks down within about a millisecond and lets go over a tenth of a second, and what
// gets through before the gain has caught up is rounded off by a soft knee that approaches
// the ceiling but never reaches it.
#include <cstddef>

namespace platform {

inline constexpr float kLimiterThreshold = 0.8f;  // where limiting starts
inline constexpr float kLimiterCeiling = 0.98f;   // the loudest value ever put out

// The knee alone, without memory: x up to the threshold, then a tanh curve towards the
// ceiling (continuous in value and slope). Odd and rising.
float softClip(float x);

class Limiter {
  public:
    explicit Limiter(int sampleRate);

    // Limits the samples in place; the gain carries over from one call to the next.
    void process(float* samples, std::size_t count);

    // 1 while nothing is being limited.
    float gain() const { return gain_; }

  private:
    float attack_;   // share of the way to a lower gain covered per sample
    float release_;  // per-sample decay of the peak follower
    float peak_ = 0;
    float gain_ = 1;
};

}  // namespace platform
