#pragma once
// The parameter names the trampoline's code gives its animator; the shipped controller
// declares each (a test reads it and checks).

namespace quimby::trampolineAnimation {

inline constexpr const char* kActiva = "activa";  // trigger: bounced on

}  // namespace quimby::trampolineAnimation
