#include "platform/core/scheduler.h"

#include <algorithm>

namespace platform {
namespace {
// Accumulated frame times carry rounding; a wait of 0.5 s must end after 30 frames of 1/60 s.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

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
    handle.promise().task = &record->task;
    TaskRecord* raw = record.get();
    tasks_.push_back(std::move(record));
    ++workByOwner_[owner];
    resume(*raw);
    return raw->task.finished ? 0 : raw->id;
}

void Scheduler::resume(TaskRecord& record) {
    record.task.wait = WaitKind::None;
    ++running_;
    record.task.leaf.resume();
    --running_;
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
    record->due = (realTime ? clock.realTime : clock.gameTime) + std::max(0.0, delay);
    record->period = period;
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
    if (t.cancelled || t.finished || t.startedFrame >= clock.frame) return false;
    switch (t.wait) {
        case WaitKind::GameTime:
            return clock.gameTime + kTimeEpsilon >= t.wakeAt;
        case WaitKind::RealTime:
            return clock.realTime + kTimeEpsilon >= t.wakeAt;
        case WaitKind::NextFrame:
            return true;
        default:
            return false;
    }
}

void Scheduler::runFrame(const SequenceClock& clock) {
    // Index loops: sequences and calls may start new ones while they run.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        TaskRecord* r = tasks_[i].get();
        if (due(*r, clock)) resume(*r);
    }
    for (std::size_t i = 0; i < invokes_.size(); ++i) {
        InvokeRecord* r = invokes_[i].get();
        if (r->cancelled || r->createdFrame >= clock.frame) continue;
        double now = r->realTime ? clock.realTime : clock.gameTime;
        if (now + kTimeEpsilon < r->due) continue;
        if (r->period > 0) {
            r->due += r->period;
        } else {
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
    if (running_ > 0) return;
    auto releaseOwner = [this](const void* owner) {
        auto it = workByOwner_.find(owner);
        if (it != workByOwner_.end() && --it->second <= 0) workByOwner_.erase(it);
    };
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
