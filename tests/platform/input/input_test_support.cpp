/*
 * Builds the small input system that the input tests share, from JSON written inline, so changes
 * to the game's own bindings cannot affect those tests.
 */
#include "input_test_support.h"

#include <nlohmann/json.hpp>

namespace inputtest {

std::unique_ptr<platform::InputSystem> makeInput(platform::InputSystem::Mode mode) {
    auto input = std::make_unique<platform::InputSystem>(mode);
    // "test-input.json" is just a name for error messages; the document comes from the string.
    input->loadBindings(nlohmann::json::parse(R"({"actions": {
        "Fly": {"kind": "button", "bindings": [{"key": "Space"}, {"padButton": "a"}, {"touch": true}]},
        "Move": {"kind": "axis", "bindings": [{"keys": ["Left", "Right"]}, {"padAxis": "leftx", "deadZone": 0.2},
                                               {"dpad": "x"}, {"stick": "x"}]},
        "Up": {"kind": "axis", "bindings": [{"padAxis": "lefty"}]},
        "Nav": {"kind": "vector", "bindings": [{"keys": ["Up", "Down", "Left", "Right"]}, {"padStick": "right"}]}
    }})"),
                        "test-input.json");
    // Covers the actions loaded so far; a test that loads others must enable them itself.
    for (platform::InputAction* a : input->actions()) a->enable();
    return input;
}

}  // namespace inputtest
