#pragma once
// A clip is mono float samples in -1..1, the only thing the mixer plays. Every sound and tune
// of the game is synthesized into one at load.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

inline constexpr int kAudioSampleRate = 44100;

struct AudioClip {
    std::string name;  // the file it came from, for messages and traces
    int sampleRate = kAudioSampleRate;
    std::vector<float> samples;
    // Where a looping playback jumps back to (a tune's loop point); 0 loops the whole clip.
    std::size_t loopStart = 0;

    double duration() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

// Clips are shared between the cache, the sources and the voices still playing them.
using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform
