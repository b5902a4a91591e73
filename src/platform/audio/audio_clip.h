#pragma once
// A clip is mono float samples in -1..1, the only thing the mixer plays. Every sound of the
// game is synthesized into one at load; a tune is checked at load but rendered the first time
// it is played, because the start scene holds dozens of tunes and plays one at a time.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

inline constexpr int kAudioSampleRate = 44100;

struct AudioClip {
    std::string name;  // the file it came from, for messages and traces
    int sampleRate = kAudioSampleRate;
    // Filled by the time the clip is played (see ensureRendered).
    mutable std::vector<float> samples;
    // Where a looping playback jumps back to (a tune's loop point); 0 loops the whole clip.
    mutable std::size_t loopStart = 0;
    // Set for a clip whose samples are made on first use; run once, on the main thread,
    // before the clip reaches a voice (the audio thread only ever sees rendered clips).
    mutable std::function<void(const AudioClip&)> pendingRender;

    void ensureRendered() const {
        if (!pendingRender) return;
        auto render = std::move(pendingRender);
        pendingRender = nullptr;
        render(*this);
    }
    double duration() const {
        ensureRendered();
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

// Clips are shared between the cache, the sources and the voices still playing them.
using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform
