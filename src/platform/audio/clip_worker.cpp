/*
 * Runs one background thread that takes clips from two queues, makes their samples and marks them
 * done. request() queues a clip and wakes the thread; wait() and waitIdle() sleep until it reports
 * a finished clip. The destructor lets the clip in hand finish and leaves queued ones unmade. One
 * mutex guards the queues and flags.
 */
#include "platform/audio/clip_worker.h"

#include <exception>

namespace platform {

ClipWorker& ClipWorker::instance() {
    static ClipWorker worker;
    return worker;
}

ClipWorker::ClipWorker() : thread_([this] { run(); }) {}

ClipWorker::~ClipWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ClipWorker::request(const ClipPtr& clip) {
    // The exchange lets one caller through even when two threads ask at once, and `queued` is
    // never reset, so a clip is made at most once.
    if (!clip || clip->ready() || clip->job->queued.exchange(true)) return;
    {
        std::lock_guard lock(mutex_);
        (clip->job->first ? firstQueue_ : queue_).push_back(clip);
    }
    wake_.notify_one();
}

void ClipWorker::wait(const ClipPtr& clip) {
    if (!clip || clip->ready()) return;
    request(clip);
    std::unique_lock lock(mutex_);
    // `done` is set outside the mutex, but the worker takes the mutex before it notifies, so a
    // clip finished between this check and the sleep still wakes the waiter.
    finished_.wait(lock, [&] { return clip->ready(); });
}

std::size_t ClipWorker::made() const {
    std::lock_guard lock(mutex_);
    return made_;
}

void ClipWorker::waitIdle() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return firstQueue_.empty() && queue_.empty() && !busy_; });
}

void ClipWorker::holdForTesting(bool hold) {
    {
        std::lock_guard lock(mutex_);
        held_ = hold;
    }
    wake_.notify_all();
}

void ClipWorker::setObserverForTesting(std::function<void(const AudioClip&)> observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

void ClipWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] {
            return stopping_ || (!held_ && !(firstQueue_.empty() && queue_.empty()));
        });
        if (stopping_) return;
        // Chosen anew for each clip: a sound requested while tunes are queued goes next, but does
        // not interrupt the tune being made.
        std::deque<ClipPtr>& from = firstQueue_.empty() ? queue_ : firstQueue_;
        ClipPtr clip = std::move(from.front());
        from.pop_front();
        busy_ = true;
        // Copied under the lock, so that the observer can be replaced while this one runs.
        auto observer = observer_;
        lock.unlock();
        try {
            clip->job->make(*clip);
        } catch (const std::exception&) {
            // Out of memory, the only way making a checked tune fails: the clip stays silent
            // rather than ending the game (the log belongs to the game thread).
            clip->samples.clear();
        }
        // Pairs with the acquire in ready(), so a thread that sees true also sees the samples. It
        // is set after a failure too, or wait() would block forever.
        clip->job->done.store(true, std::memory_order_release);
        if (observer) observer(*clip);
        lock.lock();
        busy_ = false;
        ++made_;
        finished_.notify_all();
    }
}

}  // namespace platform
