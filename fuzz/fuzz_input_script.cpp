// Feeds arbitrary text to the --input script reader. A script must either be refused with a
// std::runtime_error naming the file and line, or read into events whose values are in range.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/automation/input_script.h"

namespace {

bool inRange(float v, float low, float high) {
    return std::isfinite(v) && v >= low && v <= high;
}

// Every event passes the same checks the reader promises.
void check(const platform::ScriptedEvent& e) {
    if (!std::isfinite(e.t) || e.t < 0) std::abort();
    std::visit(
        [](const auto& ev) {
            using T = std::decay_t<decltype(ev)>;
            if constexpr (std::is_same_v<T, platform::KeyEvent>) {
                if (ev.key.empty()) std::abort();
            } else if constexpr (std::is_same_v<T, platform::PadAxisEvent>) {
                if (!inRange(ev.value, -1, 1)) std::abort();
            } else if constexpr (std::is_same_v<T, platform::TouchEvent>) {
                if (ev.finger < 0 || !inRange(ev.x, 0, 1) || !inRange(ev.y, 0, 1)) std::abort();
            } else if constexpr (std::is_same_v<T, platform::StickEvent>) {
                if (!inRange(ev.x, -1, 1) || !inRange(ev.y, -1, 1)) std::abort();
            }
        },
        e.event);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        platform::InputScript script = platform::InputScript::parse(text, "fuzz.jsonl");
        double last = 0;
        for (const platform::ScriptedEvent& e : script.events()) {
            check(e);
            if (e.t < last) std::abort();  // delivered in time order
            last = e.t;
        }
        script.deliverUntil(last, nullptr);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
