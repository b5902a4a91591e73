/*
 * Keeps started coroutines and timed calls in two lists and moves them on with the clock it is
 * handed. A sequence runs to its first wait when started; runFrame or runFixedStep later resumes
 * its innermost coroutine once that wait has ended. Stopping and cancelling only set a flag, so no
 * record disappears while a list is being walked, and collect frees the flagged ones afterwards. A
 * count of records per owner lets the owner-wide stops return early.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/sequence_deadline.h"

namespace platform {

// Destroying the root is enough: a nested sequence is an object inside the frame that awaits it,
// so it goes down with that frame.
Scheduler::~Scheduler() {
    for (auto& t : tasks_)
        if (t->task.root) t->task.root.destroy();
}

SequenceId Scheduler::start(Sequence sequence, const void* owner) {
    if (!sequence.valid()) return 0;
    Sequence::Handle handle = sequence.release();
    auto record = std::make_unique<TaskRecord>();
    record->id = nextId_++;
    record->owner = owner;
    record->task.root = handle;
    record->task.leaf = handle;
    record->task.startedFrame = currentSequenceClock().frame;
    // Waits find their task through the promise, so this link must be in place before the first
    // resume.
    handle.promise().task = &record->task;
    // Stays valid even if the sequence starts others and tasks_ reallocates, since the vector
    // holds pointers to the records.
    TaskRecord* raw = record.get();
    tasks_.push_back(std::move(record));
    ++workByOwner_[owner];
    resume(*raw);
    return raw->task.finished ? 0 : raw->id;
}

void Scheduler::resume(TaskRecord& record) {
    SequenceTask& task = record.task;
    task.chainedClock = WaitKind::None;
    // The ended wait's deadline becomes the start of the next one. A deadline of 1.0 met at 1.016
    // makes a following wait(0.1) due at 1.1, not 1.116.
    if (task.wait == WaitKind::GameTime || task.wait == WaitKind::RealTime) {
        task.chainedClock = task.wait;
        task.chainedFrom = chainPoint(task.wakeAt, task.wait == WaitKind::RealTime);
    }
    // Cleared before resuming, because the coroutine sets it again if it reaches another wait.
    task.wait = WaitKind::None;
    ++running_;
    task.leaf.resume();
    --running_;
    task.chainedClock = WaitKind::None;
}

// With the previous frame at 10.0, a deadline of 10.01 is kept, while one of 9.5 is moved up to
// 10.0.
double Scheduler::chainPoint(double deadline, bool realTime) const {
    // One wait of a chain ends per frame at most, so waits shorter than a frame fall behind;
    // the chain never lags by more than the frame, or a later long wait would be swallowed.
    return std::max(deadline, realTime ? previousFrame_.realTime : previousFrame_.gameTime);
}

void Scheduler::stop(SequenceId id) {
    for (auto& t : tasks_)
        if (t->id == id) t->task.cancelled = true;
}

void Scheduler::stopAllOf(const void* owner) {
    auto it = workByOwner_.find(owner);
    if (it == workByOwner_.end() || it->second == 0) return;
    for (auto& t : tasks_)
        if (t->owner == owner) t->task.cancelled = true;
}

// Unknown ids give false, and so does the 0 that start returns, since ids begin at 1.
bool Scheduler::isRunning(SequenceId id) const {
    for (const auto& t : tasks_)
        if (t->id == id) return !t->task.cancelled && !t->task.finished;
    return false;
}

InvokeId Scheduler::invoke(double delay, double period, bool realTime, const void* owner,
                           std::function<void()> fn) {
    const SequenceClock& clock = currentSequenceClock();
    auto record = std::make_unique<InvokeRecord>();
    record->id = nextId_++;
    record->owner = owner;
    record->realTime = realTime;
    // A negative delay counts as zero; the call still waits for a later frame because of
    // createdFrame.
    const double wait = waitSeconds(std::max(0.0, delay));
    record->due = (realTime ? clock.realTime : clock.gameTime) + wait;
    record->slack = deadlineSlack(wait);
    record->period = waitSeconds(period);
    record->createdFrame = clock.frame;
    record->fn = std::move(fn);
    InvokeId id = record->id;
    invokes_.push_back(std::move(record));
    ++workByOwner_[owner];
    return id;
}

void Scheduler::cancelInvoke(InvokeId id) {
    for (auto& i : invokes_)
        if (i->id == id) i->cancelled = true;
}

void Scheduler::cancelInvokesOf(const void* owner) {
    auto it = workByOwner_.find(owner);
    if (it == workByOwner_.end() || it->second == 0) return;
    for (auto& i : invokes_)
        if (i->owner == owner) i->cancelled = true;
}

bool Scheduler::due(const TaskRecord& r, const SequenceClock& clock) const {
    const SequenceTask& t = r.task;
    // A wait begun in this frame is not due in it, even one of zero seconds.
    if (t.cancelled || t.finished || t.startedFrame >= clock.frame) return false;
    switch (t.wait) {
        case WaitKind::GameTime:
            return deadlineReached(clock.gameTime, t.wakeAt, t.slack);
        case WaitKind::RealTime:
            return deadlineReached(clock.realTime, t.wakeAt, t.slack);
        case WaitKind::NextFrame:
            return true;
        default:
            return false;
    }
}

void Scheduler::runFrame(const SequenceClock& clock) {
    // Shifted before anything runs, because chainPoint reads the previous frame's clock.
    previousFrame_ = thisFrame_;
    thisFrame_ = clock;
    // Index loops: sequences and calls may start new ones while they run.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        TaskRecord* r = tasks_[i].get();
        if (due(*r, clock)) resume(*r);
    }
    for (std::size_t i = 0; i < invokes_.size(); ++i) {
        InvokeRecord* r = invokes_[i].get();
        if (r->cancelled || r->createdFrame >= clock.frame) continue;
        double now = r->realTime ? clock.realTime : clock.gameTime;
        if (!deadlineReached(now, r->due, r->slack)) continue;
        if (r->period > 0) {
            // From the due time, not from now: a late call does not push the next one.
            r->due = chainPoint(r->due, r->realTime) + r->period;
            r->slack = deadlineSlack(r->period);
        } else {
            // A single call is flagged before it is made, and collect then removes it like a
            // cancelled one.
            r->cancelled = true;
        }
        auto fn = r->fn;  // the call may cancel or add calls
        fn();
    }
}

void Scheduler::runFixedStep(const SequenceClock& clock) {
    (void)clock;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        TaskRecord* r = tasks_[i].get();
        if (!r->task.cancelled && !r->task.finished && r->task.wait == WaitKind::NextFixedStep)
            resume(*r);
    }
}

void Scheduler::collect() {
    // Collecting from inside a running sequence could destroy the very frame that is executing.
    if (running_ > 0) return;
    auto releaseOwner = [this](const void* owner) {
        auto it = workByOwner_.find(owner);
        if (it != workByOwner_.end() && --it->second <= 0) workByOwner_.erase(it);
    };
    // The predicate also destroys the coroutine and lowers the owner's count; erase_if applies it
    // exactly once to each element, so neither happens twice.
    std::erase_if(tasks_, [&](const std::unique_ptr<TaskRecord>& t) {
        if (!t->task.finished && !t->task.cancelled) return false;
        t->task.root.destroy();
        releaseOwner(t->owner);
        return true;
    });
    std::erase_if(invokes_, [&](const std::unique_ptr<InvokeRecord>& i) {
        if (!i->cancelled) return false;
        releaseOwner(i->owner);
        return true;
    });
}

}  // namespace platform
