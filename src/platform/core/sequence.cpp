/*
 * Implements how a coroutine suspends, enters a nested one and reports its end to the task record
 * that the scheduler polls. Awaiting a sequence hands the task pointer down and jumps into the
 * child; the child's end jumps back to its parent, or marks the task finished at the outermost
 * level.
 */
#include "platform/core/sequence.h"

#include <cstdio>
#include <exception>

#include "platform/core/sequence_clock.h"
#include "platform/core/sequence_deadline.h"

namespace platform {

// Returning a handle transfers control straight to that coroutine. The frame stays suspended at
// its end, so its owner must still destroy it.
std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) return p.continuation;
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
    // Game logic does not throw; an exception escaping a sequence is a programming error.
    std::fputs("fatal: exception escaped a delayed sequence\n", stderr);
    std::terminate();
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    handle_.promise().continuation = parent;
    handle_.promise().task = parent.promise().task;
    return handle_;
}

void WaitAwaiter::await_suspend(Sequence::Handle h) const noexcept {
    SequenceTask* task = h.promise().task;
    if (!task) return;  // a sequence that was never started stays suspended
    // The scheduler resumes this innermost coroutine, not the root.
    task->leaf = h;
    task->wait = kind;
    const SequenceClock& clock = currentSequenceClock();
    task->startedFrame = clock.frame;
    if (kind == WaitKind::GameTime || kind == WaitKind::RealTime) {
        const double now = kind == WaitKind::GameTime ? clock.gameTime : clock.realTime;
        // After a game-time wait due at 2.0 that ended at 2.01, wait(0.5) is due at 2.5; a
        // real-time wait there would count from now.
        const double from = task->chainedClock == kind ? task->chainedFrom : now;
        const double duration = waitSeconds(seconds);
        task->wakeAt = from + duration;
        task->slack = deadlineSlack(duration);
    }
    task->chainedClock = WaitKind::None;  // only the first wait after an ended one chains
}

WaitAwaiter wait(double gameSeconds) {
    return {WaitKind::GameTime, gameSeconds};
}
WaitAwaiter waitRealtime(double realSeconds) {
    return {WaitKind::RealTime, realSeconds};
}
WaitAwaiter nextFrame() {
    return {WaitKind::NextFrame, 0};
}
WaitAwaiter nextFixedStep() {
    return {WaitKind::NextFixedStep, 0};
}

}  // namespace platform
