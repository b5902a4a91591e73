/*
 * Enables the chosen actions at start and writes a log line for each of their events. One listener
 * on the shared event stream serves all actions and filters by name. It is registered with the
 * component as its owner, which is how onDestroy finds it again.
 */
#include "platform/input/input_logger.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"

namespace platform {

QUIMBY_COMPONENT(InputLogger, t) {
    t.field("actions", &InputLogger::actionNames);
}

namespace {

// %g drops trailing zeros, so 1.0f is logged as "1" and 0.5f as "0.5".
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

}  // namespace

void InputLogger::start() {
    InputSystem* system = InputSystem::find(world());
    if (!system) return;  // nothing to log in a world without input
    InputSystem& input = *system;
    for (InputAction* a : input.actions())
        if (actionNames.empty() ||
            std::find(actionNames.begin(), actionNames.end(), a->name()) != actionNames.end())
            a->enable();
    for (const std::string& name : actionNames)
        input.action(name);  // an unknown name is logged once
    input.addListener(*this, [this](const InputEvent& e) {
        // The stream carries the events of every action, including those enabled elsewhere, so the
        // name filter has to be applied here too.
        if (!actionNames.empty() &&
            std::find(actionNames.begin(), actionNames.end(), e.actionName) == actionNames.end())
            return;
        logLine("input: " + std::string(e.actionName) + " " + phaseName(e.phase) + " " +
                number(e.value.x) + "," + number(e.value.y) + " (" + deviceName(e.device) + ")");
    });
}

void InputLogger::onDestroy() {
    if (InputSystem* input = InputSystem::find(world())) input->removeListeners(*this);
}

}  // namespace platform
