#pragma once
// The argument an operation may be called with by name (animation events, buttons).
#include <string>
#include <variant>

namespace platform {

using OperationArgument = std::variant<std::monostate, bool, int, float, std::string>;

}  // namespace platform
