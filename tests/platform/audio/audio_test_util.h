#pragma once
// Small helpers shared by the audio tests: clips made from literal samples and the left
// channel of a mix.
#include <memory>
#include <vector>

#include "platform/audio/mixer.h"

namespace audiotest {

inline platform::ClipPtr clipOf(std::vector<float> samples, std::size_t loopStart = 0) {
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = "test";
    clip->samples = std::move(samples);
    clip->loopStart = loopStart;
    return clip;
}

// A clip whose sample i is (i + 1) / 100, so every sample tells where it came from.
inline platform::ClipPtr rampClip(std::size_t n, std::size_t loopStart = 0) {
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<float>(i + 1) / 100.0f;
    return clipOf(std::move(s), loopStart);
}

inline std::vector<float> mixLeft(platform::Mixer& mixer, std::size_t frames) {
    std::vector<float> stereo(frames * 2);
    mixer.mix(stereo.data(), frames);
    std::vector<float> left(frames);
    for (std::size_t i = 0; i < frames; ++i) left[i] = stereo[2 * i];
    return left;
}

}  // namespace audiotest
