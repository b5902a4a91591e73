#include "platform/core/sequence_deadline.h"

#include <charconv>
#include <cmath>

namespace platform {
namespace {
// Summed frame steps drift by far less than this over any run.
constexpr double kAbsoluteSlack = 1e-9;
// Single precision keeps about 7 digits; a millionth of the duration covers its round-off.
constexpr double kRelativeSlack = 1e-6;
}  // namespace

double waitSeconds(double requested) {
    if (!std::isfinite(requested)) return requested;
    const float single = static_cast<float>(requested);
    if (static_cast<double>(single) != requested) return requested;  // a double's own value
    char text[32];
    const auto printed = std::to_chars(text, text + sizeof text, single);
    double decimal = requested;
    std::from_chars(text, printed.ptr, decimal);
    return decimal;
}

double deadlineSlack(double seconds) {
    return kAbsoluteSlack + kRelativeSlack * std::fabs(seconds);
}

}  // namespace platform
