#pragma once
// How a wait's deadline is set and when a clock counts as having reached it.
//
// A duration that is exactly a float (content fields and tuning constants are floats) is read
// as the shortest decimal that float prints as: 0.1f waits 0.1 s, not 0.1000000015 s, so a
// chain of such waits stays on the decimal grid. A deadline is reached a hair early, within a
// slack that covers single-precision round-off of the duration and the rounding of summed
// frame steps, so that no round-off ever costs a whole frame.
namespace platform {

// The seconds to wait for a requested duration.
double waitSeconds(double requested);
// How far short of a deadline set by `seconds` a clock may read and still have reached it.
double deadlineSlack(double seconds);

inline bool deadlineReached(double now, double deadline, double slack) {
    return now + slack >= deadline;
}

}  // namespace platform
