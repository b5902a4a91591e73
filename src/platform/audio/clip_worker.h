#pragma once
// The thread that makes clips which are not ready yet (sounds and tunes), so that the game's
// frames never wait for synthesis. The game thread asks for a clip (the clip loader does for a
// sound, the mixer when a source plays a tune) and goes on; the worker makes the clips in the
// order asked, sounds first, and marks each one ready, which
// the mixer sees with one atomic load per waiting voice and starts it from there. Nothing else
// is shared: the worker holds no lock while it makes a clip and never touches the mixer.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/audio/audio_clip.h"

namespace platform {

class ClipWorker {
  public:
    // The process's worker, started on first use.
    static ClipWorker& instance();
    ~ClipWorker();
    ClipWorker(const ClipWorker&) = delete;
    ClipWorker& operator=(const ClipWorker&) = delete;

    // Queues a clip that is not ready (once; later calls do nothing) and returns at once. Clips
    // whose job says `first` go before all the others.
    void request(const ClipPtr& clip);
    // Queues the clip if needed and blocks until it is ready: for headless runs, which start
    // a tune at a frame of their own rather than whenever the thread is done (audio_device.h).
    void wait(const ClipPtr& clip);

    // Clips made so far, for tests and benchmarks.
    std::size_t made() const;
    // Blocks until nothing is queued or being made (benchmarks, between rounds).
    void waitIdle();
    // Tests: a held worker takes nothing from its queue until let go; `observer` runs on the
    // worker after each clip is made.
    void holdForTesting(bool hold);
    void setObserverForTesting(std::function<void(const AudioClip&)> observer);

  private:
    ClipWorker();
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // something queued, let go, or stopping
    std::condition_variable finished_;  // a clip was made
    std::deque<ClipPtr> firstQueue_;
    std::deque<ClipPtr> queue_;
    bool busy_ = false;
    bool held_ = false;
    bool stopping_ = false;
    std::size_t made_ = 0;
    std::function<void(const AudioClip&)> observer_;
    std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace platform
