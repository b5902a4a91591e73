#pragma once
// Reads the actions of input.json (the form is in docs/content-format.md, "Input bindings").
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/input_action.h"

namespace platform {

// Throws ContentError naming the file, the action, the binding field and the problem.
std::vector<std::unique_ptr<InputAction>> parseInputActions(const nlohmann::json& document,
                                                            const std::string& fileName);

}  // namespace platform
