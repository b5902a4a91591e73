#pragma once
// A clip is mono float samples in -1..1, the only thing the mixer plays. Sounds and tunes are
// checked at load and synthesized on the clip worker's thread (clip_worker.h), so that no frame
// waits for synthesis: a sound effect from its load on, a tune when it is first played, because
// the start scene holds dozens of tunes, plays one at a time, and a tune takes tens of
// milliseconds to make.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

inline constexpr int kAudioSampleRate = 44100;

struct AudioClip;

// The making of a clip that is not ready yet. Only the clip worker runs `make`; it fills the
// clip's samples and loop start, then sets `done`, after which nothing writes the clip again.
struct ClipJob {
    std::function<void(const AudioClip&)> make;
    std::size_t length = 0;  // the samples it will have, known before they are made
    bool first = false;      // made before the clips without it (short sounds before tunes)
    std::atomic<bool> queued{false};
    std::atomic<bool> done{false};
};

struct AudioClip {
    std::string name;  // the file it came from, for messages and traces
    int sampleRate = kAudioSampleRate;
    // Written once: when the clip is made whole, or by the clip worker before `job->done`.
    // Read them only once ready() says so.
    mutable std::vector<float> samples;
    // Where a looping playback jumps back to (a tune's loop point); 0 loops the whole clip.
    mutable std::size_t loopStart = 0;
    // Set on a clip whose samples are made on first play; never taken away again, so that any
    // thread may look at it.
    std::shared_ptr<ClipJob> job;

    // True once the samples may be read (an acquire: it sees everything the worker wrote).
    bool ready() const { return !job || job->done.load(std::memory_order_acquire); }
    std::size_t length() const { return job ? job->length : samples.size(); }
    // Known before the samples are made.
    double duration() const {
        return sampleRate > 0 ? static_cast<double>(length()) / sampleRate : 0.0;
    }
};

// Clips are shared between the cache, the sources and the voices still playing them.
using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform
