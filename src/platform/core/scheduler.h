#pragma once
// Runs delayed sequences and scheduled calls for a world. Every sequence and call has an owner
// (a component); stopping the owner's work stops both, and a destroyed owner never runs again.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/sequence.h"
#include "platform/core/sequence_clock.h"

namespace platform {

using SequenceId = std::uint64_t;
using InvokeId = std::uint64_t;

class Scheduler {
  public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    ~Scheduler();

    // Runs the sequence at once up to its first wait; returns 0 when it finished right away.
    SequenceId start(Sequence sequence, const void* owner);
    void stop(SequenceId id);
    void stopAllOf(const void* owner);
    bool isRunning(SequenceId id) const;

    // A call after `delay` seconds of game time (or real time), then every `period` seconds
    // when period > 0, each one due `period` after the previous one was due (not after the
    // frame in which it was made), so a repeating call keeps its period on average.
    InvokeId invoke(double delay, double period, bool realTime, const void* owner,
                    std::function<void()> fn);
    void cancelInvoke(InvokeId id);
    void cancelInvokesOf(const void* owner);

    // Resumes the sequences whose waits have ended and makes the calls that are due.
    void runFrame(const SequenceClock& clock);
    // Resumes the sequences waiting for the end of a physics step.
    void runFixedStep(const SequenceClock& clock);
    // Frees finished and stopped sequences (never while one of them is running).
    void collect();

    std::size_t sequenceCount() const { return tasks_.size(); }
    std::size_t invokeCount() const { return invokes_.size(); }

  private:
    struct TaskRecord {
        SequenceId id = 0;
        const void* owner = nullptr;
        SequenceTask task;
    };
    struct InvokeRecord {
        InvokeId id = 0;
        const void* owner = nullptr;
        double due = 0;
        double slack = 0;  // how early `due` counts as reached
        double period = 0;
        bool realTime = false;
        std::int64_t createdFrame = 0;
        bool cancelled = false;
        std::function<void()> fn;
    };

    void resume(TaskRecord& record);
    bool due(const TaskRecord& record, const SequenceClock& clock) const;
    // Where a chain goes on from after a deadline that was met in this frame.
    double chainPoint(double deadline, bool realTime) const;

    std::vector<std::unique_ptr<TaskRecord>> tasks_;
    std::vector<std::unique_ptr<InvokeRecord>> invokes_;
    std::unordered_map<const void*, int> workByOwner_;
    SequenceClock thisFrame_;      // the clock of the frame being run
    SequenceClock previousFrame_;  // and of the frame before it
    SequenceId nextId_ = 1;
    int running_ = 0;
};

}  // namespace platform
