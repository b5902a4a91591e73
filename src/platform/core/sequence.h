#pragma once
// Delayed sequences: C++20 coroutines owned by a component.
//
//   platform::Sequence blink() {
//       co_await platform::wait(0.5);          // game time
//       co_await platform::waitRealtime(1.5);  // real time, also while the game is paused
//       co_await platform::nextFrame();
//       co_await otherSequence();              // runs another sequence to its end
//   }
//   startSequence(blink());
//
// Starting a sequence runs it at once up to its first wait. A wait never ends in the frame in
// which it began; a game-time wait ends at the first frame whose accumulated scaled time
// reaches it. Chained waits do not drift: a wait that a sequence starts as it runs on from a
// wait that just ended (also through nested sequences) counts from that wait's deadline, not
// from the later frame in which it ended; any other wait counts from now.
#include <coroutine>
#include <cstdint>
#include <utility>

namespace platform {

enum class WaitKind { None, GameTime, RealTime, NextFrame, NextFixedStep };

// Bookkeeping of one started sequence: which coroutine frame to resume, and when.
struct SequenceTask {
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;  // innermost suspended coroutine
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;              // on the clock named by `wait`
    double slack = 0;               // how early `wakeAt` counts as reached
    std::int64_t startedFrame = 0;  // frame in which the current wait began
    // While the sequence runs on from a timed wait that has just ended: that wait's clock and
    // the time the next wait on the same clock counts from.
    WaitKind chainedClock = WaitKind::None;
    double chainedFrom = 0;
    bool finished = false;
    bool cancelled = false;
};

class Sequence {
  public:
    struct promise_type {
        SequenceTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    // Awaiting a sequence inside another runs it as a nested part of the outer one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

  private:
    Handle handle_;
};

// The awaitable returned by the wait functions.
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

WaitAwaiter wait(double gameSeconds);
WaitAwaiter waitRealtime(double realSeconds);
WaitAwaiter nextFrame();
WaitAwaiter nextFixedStep();

}  // namespace platform
